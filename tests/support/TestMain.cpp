#include <gtest/gtest.h>

// CTest counts an executable whose tests skipped (no display, no font, no AVX2) as skipped
// rather than passed (SKIP_RETURN_CODE in tilevo_tests); a failure still fails.
constexpr int kSkippedExitCode = 77;

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    if (result == 0 && run.skipped_test_count() > 0) return kSkippedExitCode;
    return result;
}

/*
 * Checks the time format, the bounded wait on a future and the answers to device questions on a
 * desktop. The fixture captures the log, since some of those answers are checked through what they
 * log.
 */
#include "src/toolkits/startup/Utils.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Locale.h"

namespace {

using Vantor::Toolkits::TimeoutError;
using Vantor::Toolkits::Utils;

class UtilsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetSink(log_); }
    void TearDown() override {
        // The sink and the locale overrides are static, so without this reset they would carry
        // over into other tests.
        engine::Log::ResetStatics();
        engine::Locale::ResetStatics();
    }
    std::shared_ptr<engine::CaptureLogSink> log_ = std::make_shared<engine::CaptureLogSink>();
};

TEST_F(UtilsTest, ToFormatTimeWritesMinutesAndSecondsWithTwoDigits) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Minutes are not folded into hours: 65 gives 01:05, and 6000 gives 100:00, where the minute
    // part grows to three digits.
    for (const Case& c : {Case{0, "00:00"}, Case{9, "00:09"}, Case{65, "01:05"}, Case{600, "10:00"},
                          Case{3599, "59:59"}, Case{6000, "100:00"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Utils::ToFormatTime(c.seconds), c.text);
    }
}

TEST_F(UtilsTest, WaitTimeoutPassesOnTheResultOrTheErrorOrTimesOut) {
    std::promise<int> done;
    done.set_value(7);
    auto ready = done.get_future();
    // A zero wait still returns a result that is already there; only an unready future times out.
    EXPECT_EQ(Utils::WaitTimeout(ready, std::chrono::seconds(0)), 7);

    std::promise<int> failed;
    failed.set_exception(std::make_exception_ptr(std::runtime_error("lookup failed")));
    auto broken = failed.get_future();
    EXPECT_THROW(Utils::WaitTimeout(broken, std::chrono::seconds(0)), std::runtime_error);

    // The promise stays alive during the wait; destroying it would make the future ready with a
    // broken-promise error instead of a time-out.
    std::promise<int> never;
    auto pending = never.get_future();
    try {
        Utils::WaitTimeout(pending, std::chrono::seconds(0));
        FAIL() << "no time-out";
    } catch (const TimeoutError& e) {
        EXPECT_STREQ(e.what(), "The operation has timed out.");
    }
}

TEST_F(UtilsTest, TheDesktopAnswersTheDeviceQuestionsSafely) {
    engine::Locale::SetCountryOverride("PY");
    engine::Locale::SetLanguageOverride("es");
    EXPECT_EQ(Utils::GetCountry(), "PY");
    EXPECT_EQ(Utils::GetLanguage(), "es");
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "systemLanguage:es"));
    // No vendor class: both pre-install checks log the failure and answer false.
    EXPECT_FALSE(Utils::IsPreinstalledPackage());
    EXPECT_FALSE(Utils::IsPreinstalledPAIPackage());
    EXPECT_EQ(log_->Count("miui.os.MiuiInit"), 2u);
    EXPECT_EQ(Utils::GetPackageChannel(), "GetApps");
    EXPECT_FALSE(Utils::CheckHaveApp("com.vantor.tilevo"));
}

}  // namespace

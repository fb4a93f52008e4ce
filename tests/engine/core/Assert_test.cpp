/*
 * Checks which misuses trip an assertion and which uses stay silent. The fixture swaps in a
 * handler that throws, and FailureOf turns that exception back into the message, so a failed
 * assertion can be compared like a return value. The handler is static state and is reset after
 * each test. The last test needs the default handler, which ends the process, and therefore runs
 * its failure as a death test.
 */
#include "engine/core/Assert.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineRunner.h"
#include "engine/host/TestHost.h"

using namespace engine;

namespace {

// Stops the caller the way a debugger break would, so the test sees each failure once.
struct AssertFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throwing leaves the asserting function at once, so the code behind the failed check, such as the
// null dereference, does not run.
void Throwing(const char*, const char* message, const char*, int) {
    throw AssertFailed(message);
}

class AssertTest : public ::testing::Test {
protected:
    void SetUp() override { Assert::SetHandler(&Throwing); }
    void TearDown() override { Assert::ResetStatics(); }

    template <class F>
    std::string FailureOf(F&& f) {
        try {
            f();
        } catch (const AssertFailed& e) {
            return e.what();
        }
        return "";
    }
    TestHost host;
};

class Marker : public Component {
public:
    int value = 7;
};

TEST_F(AssertTest, ExpiredWeakRefFiresWhenDereferencedNotWhenTested) {
    auto* go = GameObject::Create("holder");
    WeakRef<Marker> ref(go->AddComponent<Marker>());
    EXPECT_EQ(ref->value, 7);
    Destroy(go);
    // Destroy is a request that is carried out at the end of a frame, so the reference expires
    // during this step.
    host.Step();
    // Testing is always allowed; only a dereference is the programmer's error.
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_EQ(FailureOf([&] { (void)ref->value; }), "expired or empty WeakRef dereferenced");
    EXPECT_EQ(FailureOf([&] { (void)(*ref).value; }), "expired or empty WeakRef dereferenced");
    WeakRef<Marker> empty;
    EXPECT_EQ(FailureOf([&] { (void)empty->value; }), "expired or empty WeakRef dereferenced");
}

TEST_F(AssertTest, InvalidRoutineHandleFiresAndIssuedOnesDoNot) {
    EXPECT_EQ(FailureOf([] { RoutineRunner::Stop(0); }), "");  // "no routine"
    EXPECT_EQ(FailureOf([] { RoutineRunner::Stop(987654); }), "routine handle never issued");
}

TEST_F(AssertTest, DefaultHandlerComesBackAndLogsBeforeAborting) {
    Assert::SetHandler(nullptr);
    EXPECT_NE(Assert::handler(), &Throwing);
    // The statement runs in a child process, and the text is matched against what that process
    // wrote to stderr. The message must therefore be out before the abort.
    EXPECT_DEATH(TILEVO_ASSERT(1 + 1 == 3, "arithmetic broke"), "arithmetic broke");
}

}  // namespace

/*
 * Checks the app's identity, the opening of addresses by an outside program, the pause signal and
 * the display settings. For opening, a small shell script takes the place of the real opener and
 * writes its argument to a file, which the test waits for because the script runs beside it.
 * Application and Log keep static state, so the fixture resets both and sends log lines to a sink
 * the tests can search.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::ResetStatics();
        Log::SetSink(log_);
    }
    void TearDown() override {
        Application::ResetStatics();
        Log::ResetStatics();
    }

    // An opener that writes the address it was given to `record` and exits with `status`.
    std::string Recorder(int status) {
        // The status is part of the name, so openers with different results don't overwrite each
        // other.
        const fs::path script = folder_.Path() / ("opener" + std::to_string(status));
        // The script writes to a ".part" file and then renames it. WaitForRecord reads as soon as
        // the file exists, and the rename makes it appear complete; writing it directly could let
        // the test read half an address. printf '%s' adds no line end, so the text can be compared
        // as it is.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << Record().string()
                              << ".part\"\nmv \"" << Record().string() << ".part\" \""
                              << Record().string() << "\"\nexit " << status << "\n";
        ::chmod(script.c_str(), 0755);
        return script.string();
    }
    fs::path Record() const { return folder_.Path() / "opened.txt"; }
    // The opener runs on its own; wait for its record. The bound only keeps a broken build
    // from hanging: a loaded machine may take seconds to start a shell.
    std::optional<std::string> WaitForRecord() {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        // The steady clock is used because a change of the system time would shorten or stretch
        // the wait.
        while (!fs::exists(Record()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(2ms);
        // Looks for the file again instead of at the time, so a record that arrives just at the
        // deadline still counts.
        if (!fs::exists(Record())) return std::nullopt;
        std::ifstream in(Record());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testing::TempFolder folder_;
    std::shared_ptr<CaptureLogSink> log_ = std::make_shared<CaptureLogSink>();
};

TEST_F(ApplicationTest, IdentityOfTheApp) {
    EXPECT_EQ(Application::Version(), "0.1.0");
    EXPECT_EQ(Application::Identifier(), "com.vantor.tilevo");
    EXPECT_EQ(Application::PlatformName(), "Linux");
}

TEST_F(ApplicationTest, OpensAnAddressAsOneArgumentWithoutAShell) {
    Application::SetUrlOpener(Recorder(0));
    // Holds a command substitution, a semicolon, backticks, a space and both kinds of quote. A
    // shell would split or run parts of it, so it must arrive byte for byte.
    const std::string url = "https://example.test/a?b=1&c=$(touch pwned);rm -rf x `id` 'q\"";
    ASSERT_TRUE(Application::OpenURL(url));
    EXPECT_EQ(WaitForRecord(), url);
    // This is where the touch in the address would have left its file if it had been run.
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
    EXPECT_TRUE(log_->Contains(LogLevel::Info, "[Application] OpenURL: " + url));
}

TEST_F(ApplicationTest, RefusesEverythingButWebAndMailAddresses) {
    Application::SetUrlOpener(Recorder(0));
    // Besides other schemes, these try a leading dash that an opener could read as an option,
    // schemes with nothing after them, an empty text, and "https" that is not at the very start.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "-x https://a.test",
                            "ftp://a.test", "http://", "mailto:", "", "xhttps://a.test"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(Application::OpenURL(url));
    }
    // The scheme is matched without regard to case, but the address is passed on as written,
    // capitals included.
    for (const char* url : {"HTTP://A.TEST", "mailto:help@vantor.test", "http://a.test"}) {
        SCOPED_TRACE(url);
        // The record of the address before would otherwise end the wait at once with the wrong
        // text.
        fs::remove(Record());
        EXPECT_TRUE(Application::OpenURL(url));
        EXPECT_EQ(WaitForRecord(), url);
    }
    EXPECT_EQ(log_->Count("[Application] refused"), 8u);
}

TEST_F(ApplicationTest, OpenerFailuresAreLogged) {
    // A program that can't be started makes OpenURL itself return false. One that starts and then
    // fails, as below, has already returned true, so its status can be reported just in the log.
    Application::SetUrlOpener(folder_.Path() / "no-such-opener");
    EXPECT_FALSE(Application::OpenURL("https://a.test"));
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "[Application] cannot open https://a.test"));

    // An opener that starts but fails is reported once it has been collected.
    Application::SetUrlOpener(Recorder(3));
    ASSERT_TRUE(Application::OpenURL("https://b.test"));
    ASSERT_TRUE(WaitForRecord().has_value());
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!log_->Contains("failed with status 3") && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(2ms);
        // A further call gives Application the chance to collect the finished opener. The address
        // is one it refuses, so no new opener is started on each turn.
        Application::OpenURL("refused:");
    }
    EXPECT_TRUE(log_->Contains(LogLevel::Warning, "failed with status 3"));
}

TEST_F(ApplicationTest, PauseIsRaisedOnlyWhenItChanges) {
    std::vector<bool> raised;
    ScopedConnection c = Application::onPause.Connect([&](bool p) { raised.push_back(p); });
    EXPECT_FALSE(Application::IsPaused());
    for (bool p : {false, true, true, false, false, true}) Application::SetPaused(p);
    // Six calls raise three signals: the first false equals the starting state, and each repeated
    // value is silent.
    EXPECT_EQ(raised, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(Application::IsPaused());

    Application::ResetStatics();
    EXPECT_FALSE(Application::IsPaused());
    // The connection c is still alive here, so it is the reset that removed the listener. Code
    // that connects to onPause must connect again after a reset.
    EXPECT_TRUE(Application::onPause.Empty());
}

TEST_F(ApplicationTest, DisplaySettingsAreHeldForTheHost) {
    EXPECT_EQ(Application::TargetFrameRate(), Application::kDefaultFrameRate);
    EXPECT_EQ(Application::SleepTimeout(), Application::kSystemSetting);
    Application::SetTargetFrameRate(60);
    Application::SetSleepTimeout(Application::kNeverSleep);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_EQ(Application::SleepTimeout(), Application::kNeverSleep);
    // Both settings were moved off their defaults above, so the checks below show that the reset
    // restores them.
    Application::ResetStatics();
    EXPECT_EQ(Application::TargetFrameRate(), Application::kDefaultFrameRate);
    EXPECT_EQ(Application::SleepTimeout(), Application::kSystemSetting);
}

}  // namespace
}  // namespace engine

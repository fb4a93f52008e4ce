/*
 * Runs the analytics journal and the simulator's settings against a real folder under the system's
 * temporary path, named by process id. The fixture points the persistent data path there, clears
 * the static state the modules keep between tests and puts a capturing sink in the log. Tests log
 * through the appservices front end and read the records back with ReadAll, or put something at
 * the path of AnalyticsSimulator.json before the settings are first asked for. Answers to the
 * dependency check arrive when the main-thread queue is drained.
 */
#include "sdk/analyticsjournal/AnalyticsJournal.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Paths.h"
#include "sdk/analyticsjournal/AnalyticsSimulator.h"
#include "sdk/appservices/analytics/Analytics.h"
#include "sdk/appservices/analytics/AppServicesApp.h"

namespace {

using analyticsjournal::AnalyticsJournal;
using analyticsjournal::AnalyticsSimulator;

class AnalyticsJournalTest : public ::testing::Test {
protected:
    // The folder is removed but not created, so a test that puts its own file there first has to
    // call create_directories.
    AnalyticsJournalTest() {
        dir_ = std::filesystem::temp_directory_path() /
               ("tilevo-journal-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        engine::Paths::SetPersistentDataPath(dir_);
        AnalyticsSimulator::ResetStatics();
        appservices::Analytics::ResetStatics();
        engine::MainThread::ResetStatics();
        engine::Log::SetSink(log_);
    }
    ~AnalyticsJournalTest() override {
        AnalyticsSimulator::ResetStatics();
        AnalyticsJournal::ResetStatics();
        engine::Log::ResetStatics();
        engine::Paths::ResetStatics();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    std::shared_ptr<engine::CaptureLogSink> log_ = std::make_shared<engine::CaptureLogSink>();
};

TEST_F(AnalyticsJournalTest, EventsReadBackWithTypesAndBadLinesAreSkipped) {
    appservices::Analytics::LogEvent("lvl",
                                     {{"n", int64_t{3}}, {"v", 0.5}, {"s", std::string("x")}});
    { std::ofstream(AnalyticsJournal::FilePath(), std::ios::app) << "not json\n"; }
    // Written after the broken line, so finding this record shows that reading carries on past a
    // bad line instead of stopping there.
    appservices::Analytics::SetUserProperty("app_language", "English");
    auto lines = AnalyticsJournal::ReadAll();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["sink"], "appservices");
    EXPECT_EQ(lines[0]["parameters"][0]["type"], "long");
    EXPECT_EQ(lines[0]["parameters"][1]["value"], 0.5);
    EXPECT_EQ(lines[0]["parameters"][2]["type"], "string");
    EXPECT_EQ(lines[1]["kind"], "user_property");
    EXPECT_EQ(lines[1]["value"], "English");
    EXPECT_TRUE(lines[1]["time"].get<std::string>().ends_with("Z"));
}

TEST_F(AnalyticsJournalTest, DependencyCheckAnswersOnTheMainThreadFromTheSettingsFile) {
    std::filesystem::create_directories(dir_);
    {
        std::ofstream(dir_ / "AnalyticsSimulator.json")
            << R"({"dependencyStatus":"UnavailableUpdating"})";
    }
    std::optional<appservices::DependencyStatus> answer;
    appservices::App::CheckAndFixDependenciesAsync([&](auto s) { answer = s; });
    // The call itself must not answer; the callback waits in the queue until Drain, while
    // `answer`, captured by reference, is still alive.
    EXPECT_FALSE(answer);
    engine::MainThread::Drain();
    ASSERT_TRUE(answer);
    EXPECT_EQ(appservices::ToString(*answer), "UnavailableUpdating");
}

TEST_F(AnalyticsJournalTest, DependencyCheckIsAvailableByDefault) {
    std::optional<appservices::DependencyStatus> answer;
    appservices::App::CheckAndFixDependenciesAsync([&](auto s) { answer = s; });
    engine::MainThread::Drain();
    // An empty optional never equals a value, so this also fails when the callback did not run.
    EXPECT_EQ(answer, appservices::DependencyStatus::Available);
}

// A folder in the settings file's place, or one it cannot read, used to abort the start with an
// exception thrown outside any try.
TEST_F(AnalyticsJournalTest, ASettingsFileThatCannotBeReadGivesTheDefaultsWithOneLine) {
    for (const char* kind : {"directory", "not json", "wrong type", "deep"}) {
        // An earlier round may have left a directory at the file's path, which an ofstream could
        // not replace.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        const auto file = dir_ / "AnalyticsSimulator.json";
        const std::string k = kind;
        if (k == "directory") std::filesystem::create_directory(file);
        if (k == "not json") std::ofstream(file) << "{\"dependencyStatus\":";
        if (k == "wrong type") std::ofstream(file) << R"({"dependencyStatus": 5})";
        // The brackets balance, so this is well-formed JSON and only its depth of 5000 can be
        // refused.
        if (k == "deep") std::ofstream(file) << std::string(5000, '[') + std::string(5000, ']');
        // Drops the settings held from the round before, so that Settings() meets this round's
        // file.
        AnalyticsSimulator::ResetStatics();
        log_->Clear();
        EXPECT_EQ(AnalyticsSimulator::Settings().dependencyStatus, "Available") << kind;
        EXPECT_EQ(log_->Count("[AnalyticsSimulator]"), 1u) << kind;
    }
}

// A read-only data folder used to log the same error for every event of the run.
TEST_F(AnalyticsJournalTest, AJournalThatCannotBeWrittenIsReportedOnce) {
    // Makes a directory at the journal's own path, so opening it as a file for writing fails.
    std::filesystem::create_directories(AnalyticsJournal::FilePath());
    for (int i = 0; i < 14; ++i) appservices::Analytics::LogEvent("lvl", {});
    EXPECT_EQ(log_->Count("[AnalyticsJournal] cannot write"), 1u);
}

}  // namespace

/*
 * Drives the remote settings from Initialize to the synchronised AppSettings, with the source
 * being a file or a loopback HTTP server. A test sets remoteConfigSource, calls Initialize and
 * lets Http::Settle finish the work, then looks at three places: the typed getters, the entries in
 * AppSettings and the captured log. The modules keep static state, so the fixture resets them
 * around each test, and tests that loop over cases reset them in every round. A failed fetch has
 * to leave the settings at their defaults and the synchronisation count at zero.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/MainThread.h"
#include "engine/host/TestHost.h"
#include "engine/platform/BackgroundTask.h"
#include "engine/platform/Http.h"
#include "engine/platform/Paths.h"
#include "sdk/appservices/RemoteConfigStore.h"
#include "src/cloud/FirebaseRemoteConfig.h"
#include "src/settings/AppSettings.h"
#include "src/settings/ServiceAddresses.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/HttpTestServer.h"

namespace {

using namespace Vantor::Toolkits;
using AppServices::RemoteConfigStore;
using testsupport::HttpTestRequest;
using testsupport::HttpTestResponse;

// One log entry with a line break inside it, so it counts as a single element in Lines().
constexpr const char* kFailed = "FetchComplete was unsuccessful\nLastFetchStatus: Failure";

// The start-up sequence of the remote settings against a file or a loopback server.
class RemoteConfigFetchTest : public ::testing::Test {
protected:
    // The handler copies `answer` under the mutex that Serve takes, so a test can swap the
    // response between runs without a request seeing it half changed.
    RemoteConfigFetchTest() {
        engine::Paths::SetPersistentDataPath(folder.Path());
        ResetAll();
        FirebaseRemoteConfig::onSyncConfig = [this] { ++synced; };
        server.Handle("/config", [this](const HttpTestRequest&) {
            std::lock_guard lock(mutex);
            return answer;
        });
    }
    // The body runs before the members are destroyed, so the statics are reset while the server,
    // the folder and the host still exist.
    ~RemoteConfigFetchTest() override {
        ResetAll();
        engine::Paths::ResetStatics();
    }
    // Assigning a fresh AppSettings brings back the built-in entries; the tests rely on IS_LEVEL
    // being 6 and IS_TIME being 30 afterwards.
    static void ResetAll() {
        engine::Http::ResetStatics();
        RemoteConfigStore::ResetStatics();
        FirebaseRemoteConfig::ResetStatics();
        AppSettings::ResetStatics();
        AppSettings::Instance() = AppSettings{};
        ServiceAddresses::ResetStatics();
    }

    // A fresh start of the sequence within one test, counting its synchronisations afresh.
    void NewRun() {
        // The reset comes first because it covers the class that holds onSyncConfig; the callback
        // is set again after it. The log is cleared last, so Lines() begins with what the new run
        // writes.
        ResetAll();
        FirebaseRemoteConfig::onSyncConfig = [this] { ++synced; };
        synced = 0;
        host.log().Clear();
    }
    void Serve(HttpTestResponse response) {
        std::lock_guard lock(mutex);
        answer = std::move(response);
    }
    // Uses the same path on every call, so a second call replaces the first text. The temporary
    // stream closes at the end of its statement, and the file is complete before the path is
    // returned.
    std::string WriteFile(const std::string& text) {
        const auto path = folder.Path() / "remote.json";
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // The source must be in place before Initialize. If Settle fails, the ASSERT marks the test as
    // failed but returns only from this helper.
    void Run(const std::string& source) {
        AppSettings::Instance().remoteConfigSource = source;
        FirebaseRemoteConfig::Initialize();
        ASSERT_TRUE(engine::Http::Settle(5));
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const auto& line : host.log().Lines()) out.push_back(line.text);
        return out;
    }
    static double SettingsValue(const std::string& name) {
        for (const auto& entry : AppSettings::Instance().remoteConfigs)
            if (entry.configName == name) return entry.configValue;
        // Stands for a name with no entry; it cannot be mistaken for an accepted setting, since
        // those are 0 or more.
        return -1;
    }

    engine::TestHost host;
    engine::testing::TempFolder folder;
    testsupport::HttpTestServer server;
    std::mutex mutex;
    HttpTestResponse answer{200, "{}"};
    int synced = 0;
};

TEST_F(RemoteConfigFetchTest, AFetchedDocumentIsActivatedAndSynchronisedOnce) {
    const std::string document =
        R"({"IS_LEVEL": 9, "revive_limit": 3, "banner_enabled": true, "hard_mode_cfg": {"valueM": 2}})";
    Serve(HttpTestResponse{200, document, "application/json"});
    // Both sources carry the same document, so one set of expectations covers the file and the
    // HTTP path. The response set by Serve outlives NewRun, which does not touch `answer`.
    for (const std::string& source : {WriteFile(document), server.Url("/config")}) {
        SCOPED_TRACE(source);
        NewRun();
        AppSettings::Instance().remoteConfigSource = source;
        // Initialize and Settle are called apart here, not through Run, to look at the getters
        // before anything has arrived.
        FirebaseRemoteConfig::Initialize();
        int64_t n = 7;
        EXPECT_FALSE(FirebaseRemoteConfig::TryGetLongConfig("revive_limit", n));
        // Starting from 7 shows that a failed lookup writes 0 to the output and does not leave it
        // alone.
        EXPECT_EQ(n, 0);
        EXPECT_EQ(FirebaseRemoteConfig::GetDoubleConfig("IS_LEVEL", 2.5), 2.5);
        ASSERT_TRUE(engine::Http::Settle(5));

        EXPECT_EQ(synced, 1);
        EXPECT_EQ(SettingsValue("IS_LEVEL"), 9) << "the settings' entry took the server value";
        // The document does not name IS_TIME, so its default stays.
        EXPECT_EQ(SettingsValue("IS_TIME"), 30);
        EXPECT_TRUE(FirebaseRemoteConfig::TryGetLongConfig("revive_limit", n));
        EXPECT_EQ(n, 3);
        std::string text;
        EXPECT_TRUE(FirebaseRemoteConfig::TryGetStringConfig("hard_mode_cfg", text));
        // The text is written anew from the parsed value: the document's {"valueM": 2} comes back
        // without the space.
        EXPECT_EQ(text, R"({"valueM":2})");
        bool b = true;
        EXPECT_TRUE(FirebaseRemoteConfig::TryGetBoolConfig("not_on_the_server", b));
        EXPECT_FALSE(b);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "FirebaseRemoteConfig Initialize...");
        // The time differs from run to run, so only its first character is compared.
        EXPECT_TRUE(lines[1].starts_with("Remote data loaded and ready for use. Last fetch time 2"))
            << lines[1];
    }
}

TEST_F(RemoteConfigFetchTest, AFailedFetchLogsOneLineAndKeepsEverything) {
    struct Case {
        const char* name;
        HttpTestResponse response;  // served at /config
        std::string fileText;       // when set, the source is this file instead
    };
    // Two MiB of spaces before {} is still valid JSON, so only the size can be refused. A chunked
    // answer announces no length up front, so the limit has to hold while the body comes in.
    HttpTestResponse huge{200, std::string(2 * 1024 * 1024, ' ') + "{}"};
    huge.chunked = true;
    // The 500 answer carries a usable document, so it is the status that must stop it. In the last
    // case the response is unused, because fileText picks the file.
    const Case cases[] = {
        {"server error", {500, "{\"IS_LEVEL\": 9}"}, ""},
        {"not JSON", {200, "IS_LEVEL=9"}, ""},
        {"not an object", {200, "[1, 2]"}, ""},
        {"a value of null", {200, "{\"IS_LEVEL\": null}"}, ""},
        {"an answer over the size limit", huge, ""},
        {"a file that is not JSON", {}, "{\"IS_LEVEL\": 9"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        NewRun();
        Serve(test.response);
        Run(test.fileText.empty() ? server.Url("/config") : WriteFile(test.fileText));
        EXPECT_EQ(synced, 0);
        EXPECT_EQ(SettingsValue("IS_LEVEL"), 6);
        int64_t n = 5;
        // False even though the settings hold 6 for this name: a built-in entry does not count as
        // a fetched value.
        EXPECT_FALSE(FirebaseRemoteConfig::TryGetLongConfig("IS_LEVEL", n));
        EXPECT_EQ(Lines(),
                  (std::vector<std::string>{"FirebaseRemoteConfig Initialize...", kFailed}));
    }
}

TEST_F(RemoteConfigFetchTest, SourcesThatCannotBeReadFailTheFetch) {
    testsupport::ClosedLoopbackPort closed;
    // A path with no file, an ftp URL, a file URL and a closed port must all end the same way:
    // status Failure, an error text and the one failure entry.
    for (const std::string& source :
         {(folder.Path() / "missing.json").string(), std::string("ftp://127.0.0.1/remote.json"),
          std::string("file:///etc/hostname"), closed.Url("/config")}) {
        SCOPED_TRACE(source);
        ResetAll();
        host.log().Clear();
        Run(source);
        EXPECT_EQ(RemoteConfigStore::GetLastFetchStatus(), AppServices::LastFetchStatus::Failure);
        EXPECT_FALSE(RemoteConfigStore::LastFetchError().empty());
        EXPECT_TRUE(host.log().Contains(kFailed));
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(RemoteConfigFetchTest, ADebugBuildAlsoLogsWhyTheFetchFailed) {
    AppSettings::Instance().debugEnabled = true;
    Run((folder.Path() / "missing.json").string());
    // The reason is an entry of its own after the usual failure entry, which stays the same with
    // debugEnabled set.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"FirebaseRemoteConfig Initialize...", kFailed,
                                                 "[FirebaseRemoteConfig] cannot read " +
                                                     (folder.Path() / "missing.json").string() +
                                                     ": no such file"}));
}

TEST_F(RemoteConfigFetchTest, ADefaultOfTheWrongKindKeepsItsValueAndTheRestApplies) {
    // A string where a number belongs costs only that entry, and the fetch still synchronises. A
    // null value, by contrast, fails the whole document, as the failed-fetch cases above expect.
    Run(WriteFile(R"({"IS_LEVEL": "often", "IS_TIME": 12})"));
    EXPECT_EQ(synced, 1);
    EXPECT_EQ(SettingsValue("IS_LEVEL"), 6);
    EXPECT_EQ(SettingsValue("IS_TIME"), 12);
    EXPECT_TRUE(host.log().Contains(
        engine::LogLevel::Error,
        "[FirebaseRemoteConfig] IS_LEVEL = \"often\" is not a number of 0 or more, kept 6"));
}

// Whatever sits at the path, the read ends, refuses what a stored file may not be, and never
// holds up the main thread.
TEST_F(RemoteConfigFetchTest, AFileSourceIsReadWithTheLimitsOfEveryStoredFile) {
    // The same path WriteFile uses, so the nested case lands where the other cases put theirs.
    const auto path = folder.Path() / "remote.json";
    std::string nested;
    // Builds 100 objects one inside the other around a 1, all closed again, so the text is valid
    // JSON and only its depth can be refused.
    for (int i = 0; i < 100; ++i) nested += R"({"a":)";
    nested += "1" + std::string(100, '}');
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    // Each case is a function because all of them use one path, and each may be made only after
    // the one before has been removed.
    const Case cases[] = {
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a link to an endless device",
         [&] { std::filesystem::create_symlink("/dev/zero", path); }},
        {"a folder", [&] { std::filesystem::create_directory(path); }},
        {"a file over the size of an answer",
         [&] {
             // The padding sits inside the object, before its closing brace, so the document is
             // valid and only too long.
             std::ofstream(path, std::ios::binary)
                 << "{\"IS_LEVEL\": 9" << std::string(2 * 1024 * 1024, ' ') << "}";
         }},
        {"nesting deeper than a stored file may", [&] { WriteFile(nested); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        NewRun();
        // Removes a symbolic link itself and not what it points to, so /dev/zero is left alone.
        std::filesystem::remove_all(path);
        test.make();
        Run(path.string());
        EXPECT_EQ(synced, 0);
        EXPECT_EQ(SettingsValue("IS_LEVEL"), 6);
        EXPECT_EQ(RemoteConfigStore::GetLastFetchStatus(), AppServices::LastFetchStatus::Failure);
        EXPECT_TRUE(host.log().Contains(kFailed));
    }
    std::filesystem::remove_all(path);
}

TEST_F(RemoteConfigFetchTest, AFileIsReadOffTheMainThreadAndDeliveredThroughIt) {
    AppSettings::Instance().remoteConfigSource = WriteFile(R"({"IS_LEVEL": 9})");
    FirebaseRemoteConfig::Initialize();
    engine::MainThread::Drain();  // the defaults are set; the fetch starts
    EXPECT_EQ(engine::BackgroundTask::Pending(), 1);
    // Holds even if the background read has already finished, because its result is applied only
    // on a later drain, which Settle does.
    EXPECT_EQ(SettingsValue("IS_LEVEL"), 6) << "nothing arrives before the main thread drains";
    ASSERT_TRUE(engine::Http::Settle(5));
    EXPECT_EQ(SettingsValue("IS_LEVEL"), 9);
    EXPECT_EQ(synced, 1);
}

TEST_F(RemoteConfigFetchTest, WithoutASourceNothingIsFetched) {
    Run("");
    // Having no source is not a failure: the sequence ends ready but without data, and the log
    // holds no failure entry.
    EXPECT_TRUE(FirebaseRemoteConfig::_isReady);
    EXPECT_FALSE(FirebaseRemoteConfig::_hasGotData);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"FirebaseRemoteConfig Initialize..."}));
}

TEST_F(RemoteConfigFetchTest, ServicesJsonOverridesTheSource) {
    // WriteFile runs inside this expression and writes remote.json, whose path becomes the
    // remoteConfig value in services.json. Both files must exist before Initialize.
    std::ofstream(folder.Path() / "services.json")
        << R"({"remoteConfig": ")" << WriteFile(R"({"IS_LEVEL": 4})") << R"("})";
    AppSettings::Instance().remoteConfigSource = server.Url("/config");
    FirebaseRemoteConfig::Initialize();
    ASSERT_TRUE(engine::Http::Settle(5));
    // 4 can come only from the file: the server would answer with an empty object, leaving 6, and
    // it must not be asked at all.
    EXPECT_EQ(SettingsValue("IS_LEVEL"), 4);
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace

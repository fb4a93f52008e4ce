/*
 * Checks where the service addresses come from: the app settings supply them, and a services.json
 * in the data folder replaces single ones. The first test passes texts straight to WithOverrides
 * and counts the complaints in the log. The second goes through the file and Current(), which
 * reads it once and keeps the result until ResetStatics.
 */
#include "src/settings/ServiceAddresses.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/host/TestHost.h"
#include "engine/platform/Paths.h"
#include "src/settings/AppSettings.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using Vantor::Toolkits::AppSettings;
using Vantor::Toolkits::ServiceAddresses;

TEST(ServiceAddressesTest, OverridesReplaceOnlyWhatTheyNameAndBadPartsAreLogged) {
    const ServiceAddresses asset{"https://stage.example", "/srv/remote.json", ""};
    struct Case {
        const char* name;
        const char* text;
        ServiceAddresses expected;
        size_t lines;
    };
    // The trailing slash of a stage host is dropped. "stagehost" and the number 8080 give one log
    // line each and leave the asset's address standing, whereas the ftp host clears the address
    // instead of falling back to the asset's.
    const Case cases[] = {
        {"empty object", "{}", asset, 0},
        {"all three",
         R"({"stageHost": "http://127.0.0.1:8080/", "remoteConfig": "http://127.0.0.1:8080/rc.json",
             "notificationImages": "/tmp/pics"})",
         {"http://127.0.0.1:8080", "http://127.0.0.1:8080/rc.json", "/tmp/pics"},
         0},
        {"one key",
         R"({"remoteConfig": "/tmp/rc.json"})",
         {"https://stage.example", "/tmp/rc.json", ""},
         0},
        {"unknown key and a number", R"({"stagehost": "x", "stageHost": 8080})", asset, 2},
        {"a host that is no web address",
         R"({"stageHost": "ftp://127.0.0.1"})",
         {"", "/srv/remote.json", ""},
         1},
        {"not JSON", R"({"stageHost": )", asset, 1},
        {"not an object", R"(["http://127.0.0.1"])", asset, 1},
    };
    engine::TestHost host;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Makes the line count below that of this case alone.
        host.log().Clear();
        const auto got = ServiceAddresses::WithOverrides(asset, test.text);
        EXPECT_EQ(got.stageHost, test.expected.stageHost);
        EXPECT_EQ(got.remoteConfig, test.expected.remoteConfig);
        EXPECT_EQ(got.notificationImages, test.expected.notificationImages);
        EXPECT_EQ(host.log().Lines().size(), test.lines);
    }
}

TEST(ServiceAddressesTest, TheFileInTheDataFolderOverridesTheAppSettings) {
    engine::TestHost host;
    engine::testing::TempFolder folder;
    engine::Paths::SetPersistentDataPath(folder.Path());
    AppSettings::ResetStatics();
    ServiceAddresses::ResetStatics();
    // Changed in memory only, after the reset and before the first Current() call, which takes the
    // values over.
    AppSettings::Instance().stageHost = "https://stage.example";
    AppSettings::Instance().remoteConfigSource = "https://config.example/remote.json";
    EXPECT_EQ(ServiceAddresses::Current().stageHost, "https://stage.example");

    std::ofstream(folder.Path() / "services.json") << R"({"stageHost": "http://127.0.0.1:9"})";
    EXPECT_EQ(ServiceAddresses::Current().stageHost, "https://stage.example")
        << "read once per run";
    ServiceAddresses::ResetStatics();
    EXPECT_EQ(ServiceAddresses::Current().stageHost, "http://127.0.0.1:9");
    // The file does not name this address, so the one from the app settings stays.
    EXPECT_EQ(ServiceAddresses::Current().remoteConfig, "https://config.example/remote.json");

    // Keeps the edited settings and the path to this test's folder from reaching later tests.
    ServiceAddresses::ResetStatics();
    AppSettings::ResetStatics();
    engine::Paths::ResetStatics();
}

}  // namespace

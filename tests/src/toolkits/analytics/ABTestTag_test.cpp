/*
 * Checks how an A/B tag travels from the remote configuration to the user property "abtest_tag" in
 * the "appservices" and "kestra" sinks. StartFacade subscribes the analytics side, DeliverRemote
 * plays a fetch through RemoteConfigStore into CloudConfig, and TagValues reads back what each
 * sink recorded. The stages share static state, so it is reset around each test, and the facade
 * has to be started before a delivery for the tag to arrive.
 */
#include <map>
#include <string>

#include "sdk/appservices/RemoteConfigStore.h"
#include "src/cloud/FirebaseRemoteConfig.h"
#include "src/data/CloudConfig.h"
#include "tests/src/toolkits/analytics/AnalyticsFixture.h"

namespace analytics_test {
namespace {

// A remote refresh that brings an A/B tag sets the user property "abtest_tag" in both sinks.
class ABTestTagTest : public AnalyticsFixture {
protected:
    // The remote configuration lives in statics that outlast a test, so it is cleared on both
    // sides: no test inherits a tag or leaves one behind.
    ABTestTagTest() { ResetRemote(); }
    ~ABTestTagTest() override { ResetRemote(); }

    static void ResetRemote() {
        Tile::CloudConfig::ResetStatics();
        AppServices::RemoteConfigStore::ResetStatics();
        FirebaseRemoteConfig::ResetStatics();
    }
    void StartFacade() {
        AnalyticsHelper::Initialize();
        GameAnalytics::Initialize();
        host.StepFrames(3);
    }
    // What the remote configuration wrapper does when fresh data arrives.
    static void DeliverRemote(const std::map<std::string, std::string>& values) {
        // The order matters: the fetched values are activated and the wrapper marked ready with
        // data before UpdateConfig reads them.
        AppServices::RemoteConfigStore::SetFetched(values);
        AppServices::RemoteConfigStore::Activate();
        FirebaseRemoteConfig::_isReady = true;
        FirebaseRemoteConfig::_hasGotData = true;
        Tile::CloudConfig::UpdateConfig();
    }
    static std::vector<std::string> TagValues(std::string_view sink) {
        std::vector<std::string> values;
        // Keeps one element per time the property was set, so a double subscription would show up
        // as two equal values.
        for (auto& r : Records(sink, "user_property"))
            if (r["name"] == "abtest_tag") values.push_back(r["value"].get<std::string>());
        return values;
    }
};

TEST_F(ABTestTagTest, RemoteTagBecomesTheUserPropertyOfBothSinks) {
    StartFacade();
    // A second start must not subscribe twice.
    GameAnalytics::Initialize();
    DeliverRemote({{"ab_test_tag", "group_b"}, {"revive_limit", "4"}});
    EXPECT_EQ(TagValues("appservices"), std::vector<std::string>{"group_b"});
    EXPECT_EQ(TagValues("kestra"), std::vector<std::string>{"group_b"});
}

TEST_F(ABTestTagTest, AStoredTagIsSetAtTheRefreshUnlessTheFetchClearsIt) {
    StartFacade();
    // Loading the stored copy is not a refresh: nothing is set yet.
    engine::Preferences::SetString("CloudConfig", R"({"ab_test_tag":"old"})");
    Tile::CloudConfig::Load();
    EXPECT_TRUE(TagValues("appservices").empty());
    // A fetch that leaves the key out keeps the player's group.
    DeliverRemote({{"revive_limit", "4"}});
    EXPECT_EQ(Tile::CloudConfig::ABTestTag(), "old");
    EXPECT_EQ(TagValues("appservices"), std::vector<std::string>{"old"});
    EXPECT_EQ(TagValues("kestra"), std::vector<std::string>{"old"});
}

TEST_F(ABTestTagTest, AnEmptyFetchedTagClearsTheStoredOneAndSetsNothing) {
    StartFacade();
    engine::Preferences::SetString("CloudConfig", R"({"ab_test_tag":"old"})");
    Tile::CloudConfig::Load();
    // A key that arrives empty overwrites the stored tag, whereas a key left out of the fetch
    // keeps it.
    DeliverRemote({{"ab_test_tag", ""}});
    EXPECT_EQ(Tile::CloudConfig::ABTestTag(), "");
    EXPECT_TRUE(TagValues("appservices").empty());
    EXPECT_TRUE(TagValues("kestra").empty());
}

TEST_F(ABTestTagTest, ResetFacadeIsNotCalledBack) {
    StartFacade();
    GameAnalytics::ResetStatics();
    // The reset must take the facade's handler off the event, or the delivery below would still
    // call it.
    EXPECT_TRUE(Tile::CloudConfig::onABTestTag().Empty());
    DeliverRemote({{"ab_test_tag", "group_b"}});
    EXPECT_TRUE(TagValues("kestra").empty());
}

TEST_F(ABTestTagTest, WithAppServicesAnalyticsOffOnlyTheMakersSdkGetsTheTag) {
    // Changed before StartFacade, so the analytics start already sees the switch off.
    Settings().enableFirbaseAnalytics = false;
    StartFacade();
    DeliverRemote({{"ab_test_tag", "group_c"}});
    EXPECT_TRUE(TagValues("appservices").empty());
    EXPECT_EQ(TagValues("kestra"), std::vector<std::string>{"group_c"});
}

}  // namespace
}  // namespace analytics_test

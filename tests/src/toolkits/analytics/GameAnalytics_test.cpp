/*
 * Drives the analytics facade on a simulated host and checks what each backend receives, as
 * recorded in a journal. A typical test calls StartFacade, reports something through GameAnalytics
 * or one of its helpers, then reads the journal back with Records and Names and picks out one
 * value with Param. Some tests leave out the start on purpose, so that events land in the
 * FirebaseAnalytics cache or in the stored stage queue. Settings and simulator answers that shape
 * the start are put in place before StartFacade runs. A test that plays a second launch calls
 * Restart, and deletes the journal when it must see the later run's records alone.
 */
#include "src/toolkits/analytics/GameAnalytics.h"

#include "engine/core/GameObject.h"
#include "src/toolkits/analytics/DateText.h"
#include "tests/src/toolkits/analytics/AnalyticsFixture.h"

namespace analytics_test {
namespace {

// An enum of the game's own, used as an event value. It is expected to reach the journal as a
// string holding the text ToString gives.
enum class Mood { Calm, Busy };
std::string ToString(Mood m) {
    return m == Mood::Calm ? "Calm" : "Busy";
}

// Gives a copy of the first parameter with this name, or a JSON null when the record has none.
Json Param(const Json& record, std::string_view name) {
    for (auto& p : record["parameters"])
        if (p["name"] == name) return p;
    return nullptr;
}

class GameAnalyticsTest : public AnalyticsFixture {
protected:
    // Starts the facade and lets the dependency check and the maker's start report arrive.
    void StartFacade() {
        AnalyticsHelper::Initialize();
        GameAnalytics::Initialize();
        host.StepFrames(3);
    }
    std::vector<Json> UserProperties(std::string_view sink) {
        return Records(sink, "user_property");
    }
};

// The flat list alternates keys and values, so six entries become the pairs a=1, b=x and c=2.5 in
// the order given. An empty list is valid and gives no pairs.
TEST(ArgsToProperties, PairsKeysWithValues) {
    auto params = GameAnalytics::ArgsToProperties({"a", 1, "b", "x", "c", 2.5});
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[0].first, "a");
    EXPECT_EQ(params[1].second.ToText(), "x");
    EXPECT_EQ(params[2].second.ToText(), "2.5");
    EXPECT_TRUE(GameAnalytics::ArgsToProperties({}).empty());
}

// A malformed list is rejected whole: {"a", 1, "b"} gives nothing, although a=1 is a complete
// pair, and with a repeated key neither value wins.
TEST_F(GameAnalyticsTest, MalformedListsAreLoggedAndGiveNoParameters) {
    struct Case {
        const char* name;
        AnalyticsArgs args;
    };
    for (const auto& c : std::vector<Case>{{"odd length", {"a", 1, "b"}},
                                           {"key twice", {"a", 1, "a", 2}},
                                           {"null key", {nullptr, 1}}}) {
        // Without this, the error logged for an earlier case would satisfy the check for a later
        // one.
        host.log().Clear();
        EXPECT_TRUE(GameAnalytics::ArgsToProperties(c.args).empty()) << c.name;
        EXPECT_TRUE(host.log().Contains(engine::LogLevel::Error, "[GameAnalytics]")) << c.name;
    }
}

// Unlike a null or repeated key, a key that is a number costs only its own pair: 2="two" goes and
// a=1 stays.
TEST_F(GameAnalyticsTest, NonTextKeyIsDropped) {
    auto params = GameAnalytics::ArgsToProperties({"a", 1, 2, "two"});
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].first, "a");
    // Compares the argument itself rather than its text, so the value must still be the integer 1.
    EXPECT_EQ(params[0].second, AnalyticsArg(1));
}

// A malformed list costs the event its parameters, not its delivery.
TEST_F(GameAnalyticsTest, OddCustomEventStillReachesBothSinksWithoutParameters) {
    StartFacade();
    GameAnalytics::OnCustomEvent("odd_event", {"a", 1, "b"});
    for (const char* sink : {"appservices", "kestra"}) {
        // The start puts events of its own in the journal, so the one under test is the last.
        auto events = Records(sink, "event");
        ASSERT_FALSE(events.empty()) << sink;
        EXPECT_EQ(events.back()["name"], "odd_event");
        EXPECT_TRUE(events.back()["parameters"].empty()) << sink;
    }
    EXPECT_TRUE(host.log().Contains(engine::LogLevel::Error, "odd length"));
}

// Each type is checked against both sinks, including the one it must not reach. ThinkData adds
// neither of them: alone it sends nothing here, and Firebase_ThinkData reaches the same sink as
// Firebase.
TEST_F(GameAnalyticsTest, LogEventSendsToTheSinksOfItsType) {
    struct Case {
        AnalyticsType type;
        bool appServices;
        bool kestra;
    };
    StartFacade();
    for (const auto& c : std::vector<Case>{{AnalyticsType::None, false, false},
                                           {AnalyticsType::Firebase, true, false},
                                           {AnalyticsType::ThinkData, false, false},
                                           {AnalyticsType::Firebase_ThinkData, true, false},
                                           {AnalyticsType::Kestra, false, true},
                                           {AnalyticsType::Firebase_Kestra, true, true},
                                           {AnalyticsType::ThinkData_Kestra, false, true},
                                           {AnalyticsType::All, true, true}}) {
        // The journal keeps growing over the cases, so each event carries its type's number in its
        // name and can't be mistaken for one sent by another case.
        const std::string name = "typed_" + std::to_string(static_cast<int>(c.type));
        GameAnalytics::LogEvent(c.type, name, {"k", 1});
        auto sent = [&](const char* sink) {
            auto names = Names(Records(sink, "event"));
            return std::find(names.begin(), names.end(), name) != names.end();
        };
        EXPECT_EQ(sent("appservices"), c.appServices) << name;
        EXPECT_EQ(sent("kestra"), c.kestra) << name;
    }
}

TEST_F(GameAnalyticsTest, AppServicesSwitchOffKeepsTheMakersSdk) {
    // Set before the start, so that the start's own events and user properties are held back too.
    Settings().enableFirbaseAnalytics = false;
    StartFacade();
    GameAnalytics::LogEvent_Firebase("service_event");
    GameAnalytics::OnCustomEvent("game_event", {"level", 3});
    EXPECT_TRUE(Records("appservices").empty());
    // The cache must stay empty as well: with the service switched off, its events are dropped
    // instead of waiting for a start that won't come.
    EXPECT_TRUE(FirebaseAnalytics::cacheLogs().empty());
    auto kestra = Names(Records("kestra", "event"));
    EXPECT_NE(std::find(kestra.begin(), kestra.end(), "game_event"), kestra.end());
}

// The journal knows fewer types than C++: the int is recorded as "long", float and double as
// "double", and the enum as "string". The value 1 << 40 doesn't fit in 32 bits, so a narrowing on
// the way would show.
TEST_F(GameAnalyticsTest, ValuesKeepTheirTypesInTheJournal) {
    StartFacade();
    GameAnalytics::OnCustomEvent("typed", {"i", 3, "l", int64_t{1} << 40, "f", 0.5f, "d", 0.25, "s",
                                           "txt", "e", Mood::Busy});
    auto record = Records("appservices", "event").back();
    EXPECT_EQ(Param(record, "i")["type"], "long");
    EXPECT_EQ(Param(record, "l")["value"], int64_t{1} << 40);
    EXPECT_EQ(Param(record, "f")["type"], "double");
    EXPECT_EQ(Param(record, "s")["value"], "txt");
    EXPECT_EQ(Param(record, "e")["type"], "string");
    EXPECT_EQ(Param(record, "e")["value"], "Busy");
    auto kestra = Records("kestra", "event").back();
    EXPECT_EQ(Param(kestra, "e")["value"], "Busy");
    EXPECT_EQ(Param(kestra, "d")["type"], "double");
}

// The first run of an installation, on 2024-03-10. Names are compared as whole lists, so an extra,
// missing or reordered property fails the test.
TEST_F(GameAnalyticsTest, StartCreatesThePersistentObjectAndTheFirstRunProperties) {
    StartFacade();
    auto* object = host.Find("[GameAnalytics]");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(GameAnalytics::Instance(), object->GetComponent<GameAnalytics>());
    EXPECT_TRUE(host.log().Contains("GameAnalytics Initialize..."));
    EXPECT_TRUE(FirebaseAnalytics::initialized());

    auto names = Names(UserProperties("appservices"));
    EXPECT_EQ(names, (std::vector<std::string>{"channel", "app_language", "first_login_time",
                                               "first_login_app_version", "login_day_absolute",
                                               "login_day_relative"}));
    auto props = UserProperties("appservices");
    EXPECT_EQ(props[0]["value"], "GooglePlay");
    EXPECT_EQ(props[2]["value"], "2024-03-10");
    // On the first day the absolute login day is 0 and the relative one is 1.
    // NextDayReportsTheLoginDays shows how the two move apart.
    EXPECT_EQ(props[4]["value"], "0");
    EXPECT_EQ(props[5]["value"], "1");
    // The maker's SDK hears the same properties, except the channel.
    EXPECT_EQ(Names(UserProperties("kestra")).size(), 5u);

    auto kestraEvents = Names(Records("kestra", "event"));
    // first_login goes to the maker's SDK alone, while active_source goes to both sinks.
    EXPECT_EQ(kestraEvents, (std::vector<std::string>{"first_login", "active_source"}));
    auto active = Records("appservices", "event");
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0]["name"], "active_source");
    // Source 1 is a start with no push check set; LaterRunTheSameDaySetsNoLoginProperties gets 2
    // when the check returns true.
    EXPECT_EQ(Param(active[0], "source")["value"], 1);
}

TEST_F(GameAnalyticsTest, LaterRunTheSameDaySetsNoLoginProperties) {
    StartFacade();
    Restart();
    // Removes the first run's records only. The stored login data stays, which is why the second
    // start isn't taken for a first login.
    std::filesystem::remove(analyticsjournal::AnalyticsJournal::FilePath());
    now = At(2024, 3, 10, 18);
    // Must be set before StartFacade, because active_source is reported during the start.
    GameAnalytics::SetOpenedFromPushCheck([] { return true; });
    StartFacade();
    // Channel and language are sent again on a later run, but the login properties are not
    // repeated within the same day.
    EXPECT_EQ(Names(UserProperties("appservices")),
              (std::vector<std::string>{"channel", "app_language"}));
    auto kestra = Records("kestra", "event");
    ASSERT_EQ(Names(kestra), (std::vector<std::string>{"active_source"}));
    EXPECT_EQ(Param(kestra[0], "source")["value"], 2);
}

// The second start comes two days after the first, with no run on the day between. The absolute
// day counts from the first login, 12 - 10 = 2, while the relative day goes from 1 to 2 because
// this is the second day with a login.
TEST_F(GameAnalyticsTest, NextDayReportsTheLoginDays) {
    StartFacade();
    Restart();
    std::filesystem::remove(analyticsjournal::AnalyticsJournal::FilePath());
    now = At(2024, 3, 12, 8);
    StartFacade();
    auto props = UserProperties("appservices");
    ASSERT_EQ(Names(props), (std::vector<std::string>{"channel", "app_language",
                                                      "login_day_absolute", "login_day_relative"}));
    EXPECT_EQ(props[2]["value"], "2");
    EXPECT_EQ(props[3]["value"], "2");
}

// When the dependency check fails, the service is never initialized, so an event for it waits in
// the cache and doesn't reach the journal.
TEST_F(GameAnalyticsTest, FailedDependencyCheckLeavesEventsCached) {
    analyticsjournal::AnalyticsSimulator::SetSettings({"UnavailableMissing", true, ""});
    StartFacade();
    GameAnalytics::LogEvent_Firebase("waiting");
    EXPECT_TRUE(
        host.log().Contains(engine::LogLevel::Error,
                            "Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_FALSE(FirebaseAnalytics::initialized());
    EXPECT_TRUE(Records("appservices").empty());
    // The cache holds this event alone; the active_source of a normal start is not in it.
    ASSERT_EQ(FirebaseAnalytics::cacheLogs().size(), 1u);
    EXPECT_EQ(FirebaseAnalytics::cacheLogs()[0].EventName, "waiting");
}

// Events sent before the service is ready are cached up to eleven. The twelfth, n=11, is refused
// with one log line, so the oldest are kept, the reverse of the stage queue, which drops its
// oldest.
TEST_F(GameAnalyticsTest, StartUpCacheKeepsElevenEventsInOrder) {
    for (int i = 0; i < 12; ++i) GameAnalytics::LogEvent_Firebase("early", {"n", i});
    EXPECT_EQ(host.log().Count("FirebaseAnalytics 缓存已满!!!"), 1u);
    // User properties are not cached: this one is gone after the start, and only the channel,
    // which the start itself sets, is recorded.
    GameAnalytics::SetUserProperty("dropped", "x");
    // Initializes this service alone, without the facade, so the journal holds just the flushed
    // events and none that a full start would add.
    FirebaseAnalytics::Initialize();
    auto events = Records("appservices", "event");
    ASSERT_EQ(events.size(), 11u);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(Param(events[i], "n")["value"], i);
    EXPECT_EQ(Names(UserProperties("appservices")), (std::vector<std::string>{"channel"}));
    EXPECT_TRUE(FirebaseAnalytics::cacheLogs().empty());
}

// Before the service is ready an impression leaves only ad_impression in the cache, and its
// iaa_revenue is not sent later. Once ready, the same call sends both, so the three events come
// from two calls.
TEST_F(GameAnalyticsTest, AdImpressionIsCachedAloneThenSentWithRevenue) {
    GameAnalytics::OnImpressionSuccessEvent("max", "admob", "unit1", "inter", 0.002, "USD");
    EXPECT_TRUE(host.log().Contains("FirebaseAnalytics 还没准备好. Event:ad_impression"));
    FirebaseAnalytics::Initialize();
    EXPECT_EQ(Names(Records("appservices", "event")), (std::vector<std::string>{"ad_impression"}));
    GameAnalytics::OnImpressionSuccessEvent("max", "admob", "unit1", "inter", 0.002, "USD");
    auto names = Names(Records("appservices", "event"));
    EXPECT_EQ(names, (std::vector<std::string>{"ad_impression", "ad_impression", "iaa_revenue"}));
    auto revenue = Records("appservices", "event").back();
    EXPECT_EQ(Param(revenue, "value")["value"], 0.002);
    EXPECT_EQ(Param(revenue, "ad_network")["value"], "admob");
    // The maker's SDK gets both impressions, the early one included, but no iaa_revenue.
    EXPECT_EQ(Names(Records("kestra", "event")),
              (std::vector<std::string>{"ad_impression", "ad_impression"}));
}

TEST_F(GameAnalyticsTest, LevelReportsQueueForTheStageService) {
    AnalyticsHelper::Initialize();
    AnalyticsHelper::OnLevelStart(12, true);
    // The time between the helper's level start and level end becomes finish_time, hence the "40"
    // expected below.
    now += std::chrono::seconds(40);
    AnalyticsHelper::OnLevelEnd(12, true, false);
    GameAnalytics::Highmere_LevelStart(12, "journey", "t1");
    GameAnalytics::Highmere_LevelEnd(12, "journey", true, "t1");
    FrameWork::LocalData<MessageData>::ResetStatics();  // read back from the store
    const auto& queue = FrameWork::LocalData<MessageData>::Instance().S2SMessages;
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[0].action, "start");
    EXPECT_EQ(queue[1].action, "clear");
    EXPECT_EQ(queue[1].timeout, 30);
    // Copied into plain string pairs so that names, values and order are compared in one step.
    std::vector<std::pair<std::string, std::string>> params;
    for (auto& p : queue[1].paramData) params.emplace_back(p.valueX(), p.valueY());
    EXPECT_EQ(params, (std::vector<std::pair<std::string, std::string>>{{"stage_id", "12"},
                                                                        {"mode", "journey"},
                                                                        {"available", "1"},
                                                                        {"finish_time", "40"},
                                                                        {"tags", "t1"}}));
}

// Stages 0 to 50 make 51 reports. The limit is 50, so stage 0 is dropped and stage 1 is now at the
// front.
TEST_F(GameAnalyticsTest, StageQueueKeepsTheNewestFifty) {
    for (int i = 0; i < 51; ++i) GameAnalytics::Highmere_LevelEnd(i, "journey", false, "");
    const auto& queue = FrameWork::LocalData<MessageData>::Instance().S2SMessages;
    ASSERT_EQ(queue.size(), 50u);
    EXPECT_EQ(queue.front().paramData[0].valueY(), "1");
    EXPECT_EQ(queue.front().action, "failure");
}

// Events are looked up in the token map and recorded under their token, not their name.
TEST_F(GameAnalyticsTest, AttributionOnlySendsEventsWithATokenAfterItsStart) {
    AdjustSettings adjust{"apptoken", {{"interstitial_show", "tok1"}, {"st_iaa_revenue", "tok2"}}};
    Settings().adjustSettings = adjust;
    // Sent before the start, so it is lost rather than cached: only the two later events are
    // counted below.
    GameAnalytics::LogEvent_Adjust("interstitial_show", {{"scene", "game_over"}});
    EXPECT_TRUE(Records("attribution").empty());
    StartFacade();
    host.log().Clear();
    AdjustAnalytics_Game::OnInterstitialAdShow("game_over");
    AdjustAnalytics_Game::OnBannerClick();  // no token: not sent, nothing logged
    // An impression is sent as st_iaa_revenue, so it appears as tok2, with the amount in the
    // record's own revenue field instead of a parameter.
    AdjustAnalytics::AdImpressionEvent("max", "admob", "banner", 0.01, "USD");
    auto events = Records("attribution", "event");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "tok1");
    EXPECT_EQ(Param(events[0], "scene")["value"], "game_over");
    EXPECT_EQ(events[1]["name"], "tok2");
    EXPECT_EQ(events[1]["revenue"], 0.01);
    EXPECT_TRUE(host.log().Lines().empty());
}

// Two ways for the maker's SDK to fail: its start report carries an error message, or the start
// call itself returns false. Either way the facade keeps running and the failure shows up in the
// log.
TEST_F(GameAnalyticsTest, MakersLibraryFailuresAreLogged) {
    analyticsjournal::AnalyticsSimulator::SetSettings({"Available", true, R"({"message":"boom"})"});
    StartFacade();
    EXPECT_TRUE(host.log().Contains("[Kestra] Initialize failed. Err:boom"));
    // After a failed start not even first_login and active_source are recorded.
    EXPECT_TRUE(Names(Records("kestra", "event")).empty());

    Restart();
    analyticsjournal::AnalyticsSimulator::SetSettings({"Available", false, ""});
    host.log().Clear();
    Kestra::SDK::KestraApp::Instance();
    StartFacade();
    GameAnalytics::OnCustomEvent("lost");
    EXPECT_TRUE(host.log().Contains(engine::LogLevel::Warning, "KestraApp SDKInitialize failed."));
    EXPECT_TRUE(host.log().Contains("[Kestra] Initialize failed. Err:SDKInitialize failed"));
    // An event sent after the failed start is logged by name and lost; nothing is thrown to the
    // caller.
    EXPECT_TRUE(host.log().Contains("KestraApp SDKKestraAnalytics LogEvent failed (lost)."));
}

// A start report without text means success. It must not be logged as it stands, which would leave
// a blank line in the log.
TEST_F(GameAnalyticsTest, EmptyStartReportCountsAsSuccess) {
    StartFacade();
    EXPECT_TRUE(host.log().Contains("[Kestra] Initialized."));
    for (const engine::LogLine& line : host.log().Lines()) EXPECT_FALSE(line.text.empty());
    EXPECT_NE(host.Find("[KestraSDK]"), nullptr);
}

}  // namespace
}  // namespace analytics_test

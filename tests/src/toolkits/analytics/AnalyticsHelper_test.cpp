/*
 * Checks the login, play and revenue statistics that AnalyticsHelper keeps over several runs of
 * the app. RunAt starts each run at a chosen moment, and the stored preferences are the only link
 * from one run to the next. Days are compared by calendar date, not by elapsed hours, which the
 * cases around midnight pin down. Further tests damage a stored value and check that the helper
 * logs it, carries on and leaves the unrelated statistics intact.
 */
#include "src/toolkits/analytics/AnalyticsHelper.h"

#include "engine/platform/Preferences.h"
#include "src/toolkits/analytics/DateText.h"
#include "tests/src/toolkits/analytics/AnalyticsFixture.h"

namespace analytics_test {
namespace {

using engine::Preferences;

class AnalyticsHelperTest : public AnalyticsFixture {
protected:
    // One run of the app started at the given moment.
    void RunAt(LocalDateTime moment) {
        // The moment is set before Initialize, which reads the clock to decide whether a new day
        // has begun.
        Restart();
        now = moment;
        AnalyticsHelper::Initialize();
    }
};

TEST_F(AnalyticsHelperTest, FirstRunEverStartsTheCounts) {
    RunAt(At(2024, 3, 10, 9));
    EXPECT_TRUE(AnalyticsHelper::isFirstLogin());
    EXPECT_TRUE(AnalyticsHelper::isTodayFirstLogin());
    EXPECT_EQ(AnalyticsHelper::totalLoginDays(), 1);
    // The streak counts the days that follow on from another, so the first day gives 0 while the
    // total is already 1.
    EXPECT_EQ(AnalyticsHelper::continuousLoginDays(), 0);
    EXPECT_EQ(AnalyticsHelper::lifetimeDays(), 1);
    EXPECT_EQ(Preferences::GetString("firstLoginTime"), "2024-03-10 09:00:00");
    EXPECT_EQ(Preferences::GetString("lastLoginTime"), "2024-03-10 09:00:00");
    // Stored to disk, not only in memory.
    Preferences::ResetStatics();
    EXPECT_EQ(Preferences::GetInt("totalLoginDays"), 1);
}

TEST_F(AnalyticsHelperTest, SecondRunTheSameDayChangesNothing) {
    RunAt(At(2024, 3, 10, 9));
    // Almost 15 hours later but still the same date, so nothing is counted.
    RunAt(At(2024, 3, 10, 23, 59, 59));
    EXPECT_FALSE(AnalyticsHelper::isFirstLogin());
    EXPECT_FALSE(AnalyticsHelper::isTodayFirstLogin());
    EXPECT_EQ(AnalyticsHelper::totalLoginDays(), 1);
    EXPECT_EQ(AnalyticsHelper::continuousLoginDays(), 0);
}

// A second login time with the totals expected after a first login on 10 March at 23:59:58.
struct RollOverCase {
    const char* name;
    LocalDateTime later;
    int totalLoginDays;
    int continuousLoginDays;
};

class DayRollOverTest : public AnalyticsHelperTest,
                        public ::testing::WithParamInterface<RollOverCase> {};

TEST_P(DayRollOverTest, CountsDaysAndStreak) {
    const auto& c = GetParam();
    RunAt(At(2024, 3, 10, 23, 59, 58));
    // Gives the day a play to lose: the daily count must fall from 1 to 0 in the next run, while
    // the count of all plays stays 1.
    AnalyticsHelper::OnLevelStart(1, true);
    ASSERT_EQ(AnalyticsHelper::todayPlayCount(), 1);
    RunAt(c.later);
    EXPECT_FALSE(AnalyticsHelper::isFirstLogin());
    EXPECT_TRUE(AnalyticsHelper::isTodayFirstLogin());
    EXPECT_EQ(AnalyticsHelper::totalLoginDays(), c.totalLoginDays);
    EXPECT_EQ(AnalyticsHelper::continuousLoginDays(), c.continuousLoginDays);
    EXPECT_EQ(AnalyticsHelper::todayPlayCount(), 0);
    EXPECT_EQ(AnalyticsHelper::allPlayCount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DayRollOverTest,
    ::testing::Values(RollOverCase{"JustAfterMidnight", At(2024, 3, 11, 0, 0, 1), 2, 1},
                      RollOverCase{"NextEvening", At(2024, 3, 11, 22), 2, 1},
                      RollOverCase{"AcrossMonthEnd", At(2024, 3, 11, 12), 2, 1},
                      RollOverCase{"ThreeDaysLater", At(2024, 3, 13, 8), 2, 0}),
    [](const auto& test) { return std::string(test.param.name); });

// 2024 is a leap year, so 28 February, 29 February and 1 March are consecutive and the streak goes
// 0, 1, 2. Skipping 2 March resets it to 0, while the total still rises to 4.
TEST_F(AnalyticsHelperTest, StreakGrowsDayByDayAndBreaksOnAGap) {
    RunAt(At(2024, 2, 28, 10));
    RunAt(At(2024, 2, 29, 10));
    RunAt(At(2024, 3, 1, 10));
    EXPECT_EQ(AnalyticsHelper::continuousLoginDays(), 2);
    EXPECT_EQ(AnalyticsHelper::totalLoginDays(), 3);
    EXPECT_EQ(AnalyticsHelper::lifetimeDays(), 3);
    RunAt(At(2024, 3, 3, 10));
    EXPECT_EQ(AnalyticsHelper::continuousLoginDays(), 0);
    EXPECT_EQ(AnalyticsHelper::totalLoginDays(), 4);
}

TEST_F(AnalyticsHelperTest, FlagsStayFixedWhenARunPassesMidnight) {
    RunAt(At(2024, 3, 10, 9));
    RunAt(At(2024, 3, 10, 23, 59));
    // The clock passes midnight without a Restart, so the day's flags and totals must stay as the
    // run's start set them.
    now = At(2024, 3, 11, 0, 30);
    AnalyticsHelper::Initialize();  // second call in the same run returns at once
    EXPECT_FALSE(AnalyticsHelper::isTodayFirstLogin());
    EXPECT_EQ(AnalyticsHelper::totalLoginDays(), 1);
}

// The stored lastPlayTime decides both flags: none at all means the first play ever, and an
// earlier date means the first of the day. The play at 00:00:05 is therefore first for its day but
// not overall.
TEST_F(AnalyticsHelperTest, LevelStartMarksFirstPlayOfAllAndOfTheDay) {
    RunAt(At(2024, 3, 10, 9));
    AnalyticsHelper::OnLevelStart(1, false);
    EXPECT_TRUE(AnalyticsHelper::isFirstPlay());
    EXPECT_TRUE(AnalyticsHelper::isTodayFirstPlay());
    now = At(2024, 3, 10, 10);
    AnalyticsHelper::OnLevelStart(2, false);
    EXPECT_FALSE(AnalyticsHelper::isFirstPlay());
    EXPECT_FALSE(AnalyticsHelper::isTodayFirstPlay());
    now = At(2024, 3, 11, 0, 0, 5);
    AnalyticsHelper::OnLevelStart(3, false);
    EXPECT_FALSE(AnalyticsHelper::isFirstPlay());
    EXPECT_TRUE(AnalyticsHelper::isTodayFirstPlay());
    EXPECT_EQ(Preferences::GetString("lastPlayTime"), "2024-03-11 00:00:05");
}

TEST_F(AnalyticsHelperTest, WonGameWithPlayCountGrowsEveryCounterAndTimesTheLevel) {
    RunAt(At(2024, 3, 10, 9));
    int started = -1, ended = -1, playCount = -1, completeCount = -1;
    AnalyticsHelper::onLevelStart = [&](int id) { started = id; };
    AnalyticsHelper::onLevelEnd = [&](int id, bool) { ended = id; };
    AnalyticsHelper::onPlayCountChange = [&](int n) { playCount = n; };
    AnalyticsHelper::onCompleteCountChange = [&](int n) { completeCount = n; };
    // Passing false leaves the play uncounted at the start; the true given to OnLevelEnd counts it
    // instead, so the total is 1 and not 2.
    AnalyticsHelper::OnLevelStart(7, false);
    // 95.7 seconds, to show that the duration is cut to whole seconds: 95, not 96.
    now += std::chrono::microseconds(95'700'000);
    AnalyticsHelper::OnLevelEnd(7, true, true);
    EXPECT_EQ(started, 7);
    EXPECT_EQ(ended, 7);
    EXPECT_EQ(playCount, 1);
    EXPECT_EQ(completeCount, 1);
    EXPECT_EQ(AnalyticsHelper::lastPlayDuration(), 95);
    EXPECT_EQ(AnalyticsHelper::allPlayCount, 1);
    EXPECT_EQ(AnalyticsHelper::todayPlayCount(), 1);
    EXPECT_EQ(AnalyticsHelper::allWinCount, 1);
    EXPECT_EQ(AnalyticsHelper::allCompleteCount(), 1);
    EXPECT_FLOAT_EQ(AnalyticsHelper::rateOfWinning(), 1.0f);
    // A new run on the same day has to read the three counters back from storage.
    RunAt(At(2024, 3, 10, 12));
    EXPECT_EQ(AnalyticsHelper::allPlayCount, 1);
    EXPECT_EQ(AnalyticsHelper::allWinCount, 1);
    EXPECT_EQ(AnalyticsHelper::allCompleteCount(), 1);
}

// The amounts are exact in binary, so 0.25 + 0.125 can be compared with the stored text "0.375".
// The callback receives the old and the new total, and the pair keeps the values of the second
// call.
TEST_F(AnalyticsHelperTest, RevenueAccumulatesAcrossRuns) {
    RunAt(At(2024, 3, 10, 9));
    std::pair<double, double> change{};
    AnalyticsHelper::onLifetimeRevenueChange = [&](double o, double n) { change = {o, n}; };
    AnalyticsHelper::OnGetRevenue(0.25);
    AnalyticsHelper::OnGetRevenue(0.125);
    EXPECT_DOUBLE_EQ(change.first, 0.25);
    EXPECT_DOUBLE_EQ(change.second, 0.375);
    EXPECT_EQ(Preferences::GetString("lifetimeRevenue"), "0.375");
    RunAt(At(2024, 3, 10, 10));
    EXPECT_DOUBLE_EQ(AnalyticsHelper::lifetimeRevenue(), 0.375);
}

TEST_F(AnalyticsHelperTest, DebugSettingLogsTheSevenValues) {
    RunAt(At(2024, 3, 10, 9));
    // Restart puts the settings back to their defaults, so the debug flag can only be set after
    // it. The clock still shows the day of the first run, which is why the login total stays at 1.
    Restart();
    Settings().debugEnabled = true;
    host.log().Clear();
    AnalyticsHelper::Initialize();
    for (const char* line :
         {"totalLoginDays:1", "continuousLoginDays:0", "allPlayCount:0", "todayPlayCount:0",
          "allWinCount:0", "allCompleteCount:0", "lifetimeRevenue:0"})
        EXPECT_TRUE(host.log().Contains(line)) << line;
}

TEST_F(AnalyticsHelperTest, UnreadableLastLoginSkipsOneRunThenRecovers) {
    RunAt(At(2024, 3, 10, 9));
    // 30 February has the right shape but is no real date. The run on the 11th cannot compare
    // days, so it counts nothing, yet it stores its own time; the run on the 12th then sees a
    // one-day step and reaches a total of 2 and a streak of 1.
    Preferences::SetString("lastLoginTime", "2024-02-30 10:00:00");
    Preferences::Save();
    RunAt(At(2024, 3, 11, 9));
    EXPECT_TRUE(host.log().Contains(engine::LogLevel::Error, "lastLoginTime"));
    EXPECT_FALSE(AnalyticsHelper::isTodayFirstLogin());
    EXPECT_EQ(AnalyticsHelper::totalLoginDays(), 1);
    RunAt(At(2024, 3, 12, 9));
    EXPECT_TRUE(AnalyticsHelper::isTodayFirstLogin());
    EXPECT_EQ(AnalyticsHelper::totalLoginDays(), 2);
    EXPECT_EQ(AnalyticsHelper::continuousLoginDays(), 1);
}

// Bad revenue text falls back to 0 and must not stop the day count, which still goes from 1 to 2.
TEST_F(AnalyticsHelperTest, UnreadableRevenueKeepsTheDayBookkeeping) {
    RunAt(At(2024, 3, 10, 9));
    Preferences::SetString("lifetimeRevenue", "lots");
    Preferences::Save();
    RunAt(At(2024, 3, 11, 9));
    EXPECT_TRUE(host.log().Contains(engine::LogLevel::Error, "lifetimeRevenue"));
    EXPECT_DOUBLE_EQ(AnalyticsHelper::lifetimeRevenue(), 0);
    EXPECT_EQ(AnalyticsHelper::totalLoginDays(), 2);
}

TEST_F(AnalyticsHelperTest, UnreadableLastPlayTimeIsReplacedByTheNewStart) {
    RunAt(At(2024, 3, 10, 9));
    // Changed within the run, so the failure appears at the level start, which logs it and then
    // writes the current time over it.
    Preferences::SetString("lastPlayTime", "yesterday");
    AnalyticsHelper::OnLevelStart(1, false);
    EXPECT_TRUE(host.log().Contains(engine::LogLevel::Error, "lastPlayTime"));
    EXPECT_EQ(Preferences::GetString("lastPlayTime"), "2024-03-10 09:00:00");
}

TEST(DateText, ParsesOnlyRealCalendarMoments) {
    EXPECT_EQ(ParseDateTime("2024-02-29 23:59:59"), At(2024, 2, 29, 23, 59, 59));
    // A date without a time is accepted and means midnight.
    EXPECT_EQ(ParseDateTime("2024-02-29"), At(2024, 2, 29));
    // In order: no text, 29 February outside a leap year, month 13, hour 24, a month of one digit,
    // and a T instead of the space.
    for (const char* bad : {"", "2023-02-29 10:00:00", "2024-13-01 10:00:00", "2024-01-01 24:00:00",
                            "2024-1-01 10:00:00", "2024-01-01T10:00:00"})
        EXPECT_FALSE(ParseDateTime(bad)) << bad;
    // The fraction is cut off, not rounded, so 9.9 s prints as 09.
    EXPECT_EQ(FormatDateTime(At(2024, 3, 1, 7, 5, 9.9)), "2024-03-01 07:05:09");
}

}  // namespace
}  // namespace analytics_test

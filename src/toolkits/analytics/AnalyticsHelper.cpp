/*
 * Keeps the login, play, win and revenue statistics in static fields and mirrors them in the
 * preference store. Initialize loads the stored counters, then compares the stored last login with
 * the current date to decide whether a new day has begun. Level events and revenue reports later
 * change the fields, write the affected keys, save, and call whichever callbacks are set.
 * Initialize has to come before them: they write out the totals held in memory, which are 0 until
 * the stored ones are loaded.
 */
#include "src/toolkits/analytics/AnalyticsHelper.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Preferences.h"
#include "src/settings/AppSettings.h"
#include "src/toolkits/analytics/DateText.h"

namespace Vantor::Toolkits {

using engine::Log;
using engine::Preferences;
using engine::SaturatingIncrement;

namespace {

// These names are the link to values already stored on players' devices. Renaming one makes the
// old value unreachable, and the statistic starts again from its default.
constexpr const char* kFirstLoginTime = "firstLoginTime";
constexpr const char* kLastLoginTime = "lastLoginTime";
constexpr const char* kLastPlayTime = "lastPlayTime";
constexpr const char* kTotalLoginDays = "totalLoginDays";
constexpr const char* kContinuousLoginDays = "continuousLoginDays";
constexpr const char* kAllPlayCount = "allPlayCount";
constexpr const char* kTodayPlayCount = "todayPlayCount";
constexpr const char* kAllWinCount = "allWinCount";
constexpr const char* kAllCompleteCount = "allCompleteCount";
constexpr const char* kLifetimeRevenue = "lifetimeRevenue";

// A stored date that does not parse is logged and read as none.
std::optional<LocalDateTime> ReadStoredDate(const char* key, const std::string& text) {
    auto moment = ParseDateTime(text);
    if (!moment)
        Log::Error(
            fmt::format("[AnalyticsHelper] stored {0} \"{1}\" is not a valid date", key, text));
    return moment;
}

std::optional<double> ParseRevenue(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars ignores the locale but does not skip blanks, hence the trimming above. The
    // end check refuses partly numeric text: "1.5x" gives nothing rather than 1.5. Empty text is
    // an error too.
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// Takes a single clock reading, so the last login, this login and the last play start out equal.
// Later calls return at once until ResetStatics clears the flag.
void AnalyticsHelper::EnsureMoments() {
    if (momentsSet_) return;
    momentsSet_ = true;
    const auto now = AnalyticsClock::Now();
    // Stands for "not known yet" until RollOverDay puts in the stored first login or, on a first
    // run, the current moment.
    firstLoginTime_ = MaxDateTime();
    lastLoginTime_ = now;
    nowLoginTime_ = now;
    lastPlayTime_ = now;
}

LocalDateTime AnalyticsHelper::firstLoginTime() {
    EnsureMoments();
    return firstLoginTime_;
}

LocalDateTime AnalyticsHelper::lastLoginTime() {
    EnsureMoments();
    return lastLoginTime_;
}

LocalDateTime AnalyticsHelper::nowLoginTime() {
    EnsureMoments();
    return nowLoginTime_;
}

LocalDateTime AnalyticsHelper::lastPlayTime() {
    EnsureMoments();
    return lastPlayTime_;
}

int AnalyticsHelper::lifetimeDays() {
    // Compares dates, not hours: a first login on the 1st, seen from the 3rd, gives 2 + 1 = 3.
    return DaysBetweenDates(firstLoginTime(), AnalyticsClock::Now()) + 1;
}

float AnalyticsHelper::rateOfWinning() {
    // Both counts are converted before dividing, so 3 wins in 4 plays give 0.75 instead of an
    // integer 0. With no plays yet the result is not a number.
    return static_cast<float>(allWinCount) / static_cast<float>(allPlayCount);
}

// The order matters. EnsureMoments goes first because it would overwrite the login dates
// RollOverDay reads from the store, and LoadCounters precedes RollOverDay because the latter
// increments the loaded day counts. One Save at the end covers what they wrote. Repeated calls do
// nothing.
void AnalyticsHelper::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    EnsureMoments();
    LoadCounters();
    RollOverDay(AnalyticsClock::Now());
    Preferences::Save();
    if (AppSettings::Instance().debugEnabled) LogValues();
}

void AnalyticsHelper::LoadCounters() {
    // A count is never negative; a stored one below 0 (its negation overflows) reads as 0.
    const auto count = [](const char* key) {
        const int stored = Preferences::GetInt(key, 0);
        if (stored >= 0) return stored;
        Log::Warning(
            fmt::format("[AnalyticsHelper] stored {0} {1} is negative; using 0", key, stored));
        return 0;
    };
    totalLoginDays_ = count(kTotalLoginDays);
    continuousLoginDays_ = count(kContinuousLoginDays);
    allPlayCount = count(kAllPlayCount);
    todayPlayCount_ = count(kTodayPlayCount);
    allWinCount = count(kAllWinCount);
    allCompleteCount_ = count(kAllCompleteCount);
    // The default "0" lets a new install parse like any other. A text that fails to parse leaves
    // the field as it was, and the load goes on.
    const std::string revenueText = Preferences::GetString(kLifetimeRevenue, "0");
    if (auto revenue = ParseRevenue(revenueText)) {
        lifetimeRevenue_ = *revenue;
    } else {
        // The total is unreadable either way; losing the day roll-over too would only add to it.
        Log::Error(fmt::format("[AnalyticsHelper] stored lifetimeRevenue \"{0}\" is not a number",
                               revenueText));
    }
}

// Decides by calendar date whether this login opens a new day. A last login at 23:50 followed by
// one at 00:10 counts as a new day, though only 20 minutes passed; a clock set back gives a
// negative difference and does not.
void AnalyticsHelper::RollOverDay(LocalDateTime now) {
    isFirstLogin_ = false;
    isTodayFirstLogin_ = false;
    const std::string lastLogin = Preferences::GetString(kLastLoginTime, "");
    if (lastLogin.empty()) {
        isFirstLogin_ = true;
        isTodayFirstLogin_ = true;
        firstLoginTime_ = now;
        Preferences::SetString(kFirstLoginTime, FormatDateTime(now));
    } else {
        auto parsed = ReadStoredDate(kLastLoginTime, lastLogin);
        if (!parsed) {
            // This run skips the day's bookkeeping; storing now lets the next run count again.
            Preferences::SetString(kLastLoginTime, FormatDateTime(now));
            return;
        }
        lastLoginTime_ = *parsed;
        const std::string firstLogin = Preferences::GetString(kFirstLoginTime, "");
        if (!firstLogin.empty()) {
            // When this text is missing or unreadable, the value from EnsureMoments stays in
            // place.
            if (auto first = ReadStoredDate(kFirstLoginTime, firstLogin)) firstLoginTime_ = *first;
        }
        if (DaysBetweenDates(lastLoginTime_, now) > 0) {
            isTodayFirstLogin_ = true;
            todayPlayCount_ = 0;
        }
    }
    // Only the store moves on to now. lastLoginTime_ keeps the previous login, which the streak
    // test below still has to compare with.
    Preferences::SetString(kLastLoginTime, FormatDateTime(now));
    if (isTodayFirstLogin_) {
        totalLoginDays_ = SaturatingIncrement(totalLoginDays_);
        Preferences::SetInt(kTotalLoginDays, totalLoginDays_);
        // The streak grows only when the previous login was exactly one date earlier: 4 becomes 5
        // after a gap of 1 and falls to 0 after a gap of 3. On a first run lastLoginTime_ is this
        // run's own start, so the gap is normally 0 and the streak starts at 0; a login on the
        // next day makes it 1.
        continuousLoginDays_ = DaysBetweenDates(lastLoginTime_, now) == 1
                                   ? SaturatingIncrement(continuousLoginDays_)
                                   : 0;
        Preferences::SetInt(kContinuousLoginDays, continuousLoginDays_);
    }
}

void AnalyticsHelper::LogValues() {
    Log::Info(fmt::format("totalLoginDays:{0}", totalLoginDays_));
    Log::Info(fmt::format("continuousLoginDays:{0}", continuousLoginDays_));
    Log::Info(fmt::format("allPlayCount:{0}", allPlayCount));
    Log::Info(fmt::format("todayPlayCount:{0}", todayPlayCount_));
    Log::Info(fmt::format("allWinCount:{0}", allWinCount));
    Log::Info(fmt::format("allCompleteCount:{0}", allCompleteCount_));
    Log::Info(fmt::format("lifetimeRevenue:{0}", lifetimeRevenue_));
}

// Writes both counts but does not save. OnLevelStart and OnLevelEnd save after calling it; a
// direct caller gets no Save from here.
void AnalyticsHelper::AddPlayCount() {
    allPlayCount = SaturatingIncrement(allPlayCount);
    todayPlayCount_ = SaturatingIncrement(todayPlayCount_);
    Preferences::SetInt(kAllPlayCount, allPlayCount);
    Preferences::SetInt(kTodayPlayCount, todayPlayCount_);
    if (onPlayCountChange) onPlayCountChange(allPlayCount);
}

// Initialize runs first so that the comparison uses the stored count and not the initial 0. With
// 120 committed and 118 known, 2 games are missed, and today's count and the completed count each
// rise by 2. The win count stays, since a number of games does not tell their results, and no
// callbacks run. A repeat with the same number returns early.
void AnalyticsHelper::CatchUpPlayCount(int committedPlayCount) {
    Initialize();
    if (committedPlayCount <= allPlayCount) return;
    const int missed = committedPlayCount - allPlayCount;
    Log::Warning(fmt::format(
        "[AnalyticsHelper] save.dat counts {0} games, the preferences {1}; counting the {2} "
        "missed game end(s)",
        committedPlayCount, allPlayCount, missed));
    allPlayCount = committedPlayCount;
    // The test subtracts from the maximum because the sum itself could overflow int. Games that
    // were missed all go to today's count.
    todayPlayCount_ = todayPlayCount_ > std::numeric_limits<int>::max() - missed
                          ? std::numeric_limits<int>::max()
                          : todayPlayCount_ + missed;
    allCompleteCount_ = allCompleteCount_ > std::numeric_limits<int>::max() - missed
                            ? std::numeric_limits<int>::max()
                            : allCompleteCount_ + missed;
    Preferences::SetInt(kAllPlayCount, allPlayCount);
    Preferences::SetInt(kTodayPlayCount, todayPlayCount_);
    Preferences::SetInt(kAllCompleteCount, allCompleteCount_);
    Preferences::Save();
}

// Pass addPlayCount as true at either the start or the end of a level, not both, or the game is
// counted twice.
void AnalyticsHelper::OnLevelStart(int levelId, bool addPlayCount) {
    EnsureMoments();
    if (addPlayCount) AddPlayCount();
    const auto now = AnalyticsClock::Now();
    // These flags describe the level now starting, so they are cleared each time. If the stored
    // date is unreadable, both stay false.
    isFirstPlay_ = false;
    isTodayFirstPlay_ = false;
    const std::string lastPlay = Preferences::GetString(kLastPlayTime, "");
    if (lastPlay.empty()) {
        isFirstPlay_ = true;
        isTodayFirstPlay_ = true;
    } else if (auto parsed = ReadStoredDate(kLastPlayTime, lastPlay)) {
        lastPlayTime_ = *parsed;
        isTodayFirstPlay_ = DaysBetweenDates(lastPlayTime_, now) > 0;
    }
    // Stored even after a bad text, so one bad value does not break every later level.
    lastPlayTime_ = now;
    Preferences::SetString(kLastPlayTime, FormatDateTime(now));
    Preferences::Save();
    if (onLevelStart) onLevelStart(levelId);
}

void AnalyticsHelper::OnLevelEnd(int levelId, bool isWin, bool addPlayCount) {
    EnsureMoments();
    if (addPlayCount) AddPlayCount();
    if (isWin) {
        allWinCount = SaturatingIncrement(allWinCount);
        Preferences::SetInt(kAllWinCount, allWinCount);
    }
    // Losses count as completed too; only the win count above depends on the result.
    allCompleteCount_ = SaturatingIncrement(allCompleteCount_);
    Preferences::SetInt(kAllCompleteCount, allCompleteCount_);
    if (onCompleteCountChange) onCompleteCountChange(allCompleteCount_);
    Preferences::Save();
    // Whole seconds since the last OnLevelStart, with the fraction dropped: 90.7 s gives 90. It is
    // set before onLevelEnd is called, so the callback can already read lastPlayDuration().
    const auto elapsed = AnalyticsClock::Now() - lastPlayTime_;
    lastPlayDuration_ =
        static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
    if (onLevelEnd) onLevelEnd(levelId, isWin);
}

void AnalyticsHelper::OnGetRevenue(double revenue) {
    const double old = lifetimeRevenue_;
    lifetimeRevenue_ += revenue;
    // The "{}" format writes the shortest text that reads back as the same double, so ParseRevenue
    // recovers the exact total in the next run.
    Preferences::SetString(kLifetimeRevenue, fmt::format("{}", lifetimeRevenue_));
    Preferences::Save();
    if (onLifetimeRevenueChange) onLifetimeRevenueChange(old, lifetimeRevenue_);
}

// Clears memory only; the preference store keeps its values, and the next Initialize reads them
// again. The four moments need no clearing, because with momentsSet_ false EnsureMoments
// overwrites them at their next use.
void AnalyticsHelper::ResetStatics() {
    allPlayCount = 0;
    allWinCount = 0;
    onLevelStart = nullptr;
    onLevelEnd = nullptr;
    onPlayCountChange = nullptr;
    onCompleteCountChange = nullptr;
    onLifetimeRevenueChange = nullptr;
    initialized_ = false;
    momentsSet_ = false;
    isFirstLogin_ = false;
    isTodayFirstLogin_ = false;
    isFirstPlay_ = false;
    isTodayFirstPlay_ = false;
    lastPlayDuration_ = 0;
    totalLoginDays_ = 0;
    continuousLoginDays_ = 0;
    todayPlayCount_ = 0;
    allCompleteCount_ = 0;
    lifetimeRevenue_ = 0;
}

}  // namespace Vantor::Toolkits

TILEVO_REGISTER_RESET(Vantor::Toolkits::AnalyticsHelper);

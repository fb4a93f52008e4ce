#pragma once

#include <functional>

#include "src/toolkits/analytics/AnalyticsClock.h"

namespace Vantor::Toolkits {

// The player's lifetime and daily statistics, kept in the preference store. Whether this run
// is the first after install, or the first of the day, is decided once by Initialize.
class AnalyticsHelper {
public:
    static bool isFirstLogin() { return isFirstLogin_; }
    static bool isTodayFirstLogin() { return isTodayFirstLogin_; }
    static bool isFirstPlay() { return isFirstPlay_; }
    static bool isTodayFirstPlay() { return isTodayFirstPlay_; }
    static LocalDateTime firstLoginTime();
    static LocalDateTime lastLoginTime();
    static LocalDateTime nowLoginTime();
    static LocalDateTime lastPlayTime();
    static int lastPlayDuration() { return lastPlayDuration_; }
    static int totalLoginDays() { return totalLoginDays_; }
    static int continuousLoginDays() { return continuousLoginDays_; }
    static int todayPlayCount() { return todayPlayCount_; }
    static int allCompleteCount() { return allCompleteCount_; }
    static double lifetimeRevenue() { return lifetimeRevenue_; }

    static inline int allPlayCount = 0;
    static inline int allWinCount = 0;

    // Whole days from the first login's date to today, the first day counting as 1.
    static int lifetimeDays();
    static float rateOfWinning();

    static inline std::function<void(int)> onLevelStart;
    static inline std::function<void(int, bool)> onLevelEnd;
    static inline std::function<void(int)> onPlayCountChange;
    static inline std::function<void(int)> onCompleteCountChange;
    static inline std::function<void(double, double)> onLifetimeRevenueChange;

    static void Initialize();
    static void OnLevelStart(int levelId, bool addPlayCount);
    static void OnLevelEnd(int levelId, bool isWin, bool addPlayCount);
    static void AddPlayCount();
    // A game end reaches save.dat before the preferences; after a kill between the two,
    // brings the lifetime counts up to save.dat's play count.
    static void CatchUpPlayCount(int committedPlayCount);
    static void OnGetRevenue(double revenue);

    static void ResetStatics();

private:
    static void LoadCounters();
    static void RollOverDay(LocalDateTime now);
    static void LogValues();
    // The moments that start as "now" take it when the class is first used in a run.
    static void EnsureMoments();

    static inline bool initialized_ = false;
    static inline bool momentsSet_ = false;
    static inline bool isFirstLogin_ = false;
    static inline bool isTodayFirstLogin_ = false;
    static inline bool isFirstPlay_ = false;
    static inline bool isTodayFirstPlay_ = false;
    static inline LocalDateTime firstLoginTime_{};
    static inline LocalDateTime lastLoginTime_{};
    static inline LocalDateTime nowLoginTime_{};
    static inline LocalDateTime lastPlayTime_{};
    static inline int lastPlayDuration_ = 0;
    static inline int totalLoginDays_ = 0;
    static inline int continuousLoginDays_ = 0;
    static inline int todayPlayCount_ = 0;
    static inline int allCompleteCount_ = 0;
    static inline double lifetimeRevenue_ = 0;
};

}  // namespace Vantor::Toolkits

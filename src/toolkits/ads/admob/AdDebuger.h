#pragma once

#include <string_view>

#include "src/toolkits/ads/admob/AdClass.h"

namespace Vantor::Ad {

// The log gate of the ad slots: "[" + class name + "] " + text, per level when switched on.
class AdDebuger {
public:
    static inline bool logEnabled = true;
    static inline bool warningEnabled = true;
    static inline bool errorEnabled = true;

    static void Log(const AdClass& source, std::string_view text);
    static void LogWarning(const AdClass& source, std::string_view text);
    static void LogError(const AdClass& source, std::string_view text);
    static void ResetStatics();
};

}  // namespace Vantor::Ad

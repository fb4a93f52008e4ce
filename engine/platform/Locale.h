#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The device locale. The desktop reads it from the environment the way the C library does
// (LC_ALL, then LC_MESSAGES, then LANG, the first one set and not empty); "de_DE.UTF-8" gives
// the language "de" and the country "DE". A value that does not name a language and a country
// ("C", "POSIX", "english") falls back to "en" and "US". Tests and the script runner override
// either part, with any text, to stand for a device that reports it.
class Locale {
public:
    struct Parts {
        std::string language;
        std::string country;
    };
    // "ll_CC[.codeset][@modifier]" with two or three letters each; nullopt otherwise.
    static std::optional<Parts> Parse(std::string_view value);

    static std::string Country();
    static std::string Language();
    static void SetCountryOverride(std::optional<std::string> country);
    static void SetLanguageOverride(std::optional<std::string> language);

    static constexpr const char* kFallbackCountry = "US";
    static constexpr const char* kFallbackLanguage = "en";

    static void ResetStatics();
};

}  // namespace engine

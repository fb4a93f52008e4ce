/*
 * Answers language and country separately: an override wins, otherwise the environment is read
 * again on each call, so a changed variable shows at once. The parser accepts or rejects a value
 * as a whole, so the fallback replaces both parts together.
 */
#include "engine/platform/Locale.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/StaticResets.h"

namespace engine {

namespace {

std::optional<std::string> g_country;
std::optional<std::string> g_language;

bool Letters(std::string_view s, bool upper) {
    if (s.size() < 2 || s.size() > 3) return false;
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        // The cast matters: the character tests are undefined for a negative char, which a
        // non-ASCII byte can be.
        if (!std::isalpha(u) || (upper ? !std::isupper(u) : !std::islower(u))) return false;
    }
    return true;
}

Locale::Parts FromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        // With LC_ALL=C and LANG=de_DE.UTF-8 the result is "en" and "US", since LANG is not
        // reached.
        if (auto parts = Locale::Parse(value)) return *parts;
        break;  // the C library stops at the first variable that is set
    }
    return {Locale::kFallbackLanguage, Locale::kFallbackCountry};
}

}  // namespace

std::optional<Locale::Parts> Locale::Parse(std::string_view value) {
    value = value.substr(0, value.find_first_of(".@"));
    const size_t sep = value.find('_');
    if (sep == std::string_view::npos) return std::nullopt;
    const std::string_view language = value.substr(0, sep);
    const std::string_view country = value.substr(sep + 1);
    // Case counts: "de_DE" passes, "de_de" and "DE_de" do not.
    if (!Letters(language, false) || !Letters(country, true)) return std::nullopt;
    return Parts{std::string(language), std::string(country)};
}

std::string Locale::Country() {
    // An override is returned unchecked, even empty; only nullopt goes back to the environment.
    return g_country ? *g_country : FromEnvironment().country;
}

std::string Locale::Language() {
    return g_language ? *g_language : FromEnvironment().language;
}

void Locale::SetCountryOverride(std::optional<std::string> country) {
    g_country = std::move(country);
}

void Locale::SetLanguageOverride(std::optional<std::string> language) {
    g_language = std::move(language);
}

void Locale::ResetStatics() {
    g_country.reset();
    g_language.reset();
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::Locale);

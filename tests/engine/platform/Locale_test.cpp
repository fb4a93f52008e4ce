/*
 * Checks how language and country are taken from the locale environment variables, and what an
 * override changes. The fixture saves and clears the three variables and resets Locale before each
 * case, then undoes both, so the locale of the machine has no effect. Cases change the environment
 * and read again without a reset in between, so Locale has to look at the variables anew instead
 * of keeping its first answer.
 */
#include "engine/platform/Locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Puts the three locale variables back as they were.
class LocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            // The text is copied before unsetenv, which may invalidate the pointer from getenv.
            // nullopt keeps a variable that was unset apart from one that was set but empty.
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            ::unsetenv(name);
        }
        Locale::ResetStatics();
    }
    void TearDown() override {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (saved_[i])
                ::setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                ::unsetenv(kNames[i]);
        }
        Locale::ResetStatics();
    }
    // In order of precedence. TearDown pairs these with saved_ by index, so both must keep the
    // same order.
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleTest, ParsesLanguageAndCountryAndRejectsTheRest) {
    struct Case {
        const char* value;
        const char* language;  // null: not a locale with a country
        const char* country;
    };
    // The accepted values have two or three small letters, an underscore and two capitals, and
    // then at most a part that starts with a dot or an at sign. A language alone, such as "en", is
    // refused.
    for (const Case& c : {Case{"de_DE.UTF-8", "de", "DE"}, Case{"pt_BR", "pt", "BR"},
                          Case{"fr_CA@euro", "fr", "CA"}, Case{"ast_ES.UTF-8", "ast", "ES"},
                          Case{"C", nullptr, nullptr}, Case{"C.UTF-8", nullptr, nullptr},
                          Case{"POSIX", nullptr, nullptr}, Case{"english", nullptr, nullptr},
                          Case{"en", nullptr, nullptr}, Case{"en_us", nullptr, nullptr},
                          Case{"EN_US", nullptr, nullptr}, Case{"e_US", nullptr, nullptr},
                          Case{"en_U1", nullptr, nullptr}, Case{"", nullptr, nullptr}}) {
        SCOPED_TRACE(c.value);
        auto parts = Locale::Parse(c.value);
        if (!c.language) {
            EXPECT_FALSE(parts.has_value());
            continue;
        }
        // Stops the case here if nothing was parsed, since the next lines dereference the result.
        ASSERT_TRUE(parts.has_value());
        EXPECT_EQ(parts->language, c.language);
        EXPECT_EQ(parts->country, c.country);
    }
}

TEST_F(LocaleTest, ReadsTheFirstVariableThatIsSetAndFallsBackToUsEnglish) {
    EXPECT_EQ(Locale::Country(), "US");
    EXPECT_EQ(Locale::Language(), "en");
    ::setenv("LANG", "it_IT.UTF-8", 1);
    EXPECT_EQ(Locale::Country(), "IT");
    ::setenv("LC_MESSAGES", "", 1);  // empty counts as unset
    EXPECT_EQ(Locale::Country(), "IT");
    ::setenv("LC_MESSAGES", "sv_SE", 1);
    EXPECT_EQ(Locale::Country(), "SE");
    ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Locale::Country(), "JP");
    EXPECT_EQ(Locale::Language(), "ja");
    // The first variable set decides, even when it names no country.
    ::setenv("LC_ALL", "C.UTF-8", 1);
    // LC_MESSAGES still says sv_SE and LANG it_IT, but neither is asked once LC_ALL is set, so the
    // built-in default applies.
    EXPECT_EQ(Locale::Country(), "US");
    EXPECT_EQ(Locale::Language(), "en");
}

TEST_F(LocaleTest, OverridesStandForADeviceAndTakeAnyText) {
    ::setenv("LANG", "it_IT.UTF-8", 1);
    Locale::SetCountryOverride("de");
    // The override replaces the country alone and keeps its small letters; the language still
    // comes from LANG.
    EXPECT_EQ(Locale::Country(), "de");
    EXPECT_EQ(Locale::Language(), "it");
    // An empty text is an override like any other. Only nullopt takes the override away.
    Locale::SetCountryOverride("");
    EXPECT_EQ(Locale::Country(), "");
    Locale::SetCountryOverride(std::nullopt);
    EXPECT_EQ(Locale::Country(), "IT");
}

}  // namespace
}  // namespace engine

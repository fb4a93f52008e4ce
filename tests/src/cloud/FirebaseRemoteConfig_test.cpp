/*
 * Checks typed reads of remote settings without a real fetch: values go straight into the static
 * store and the reader's two flags are set by hand. A read passes two stages: the flags decide
 * whether there is an answer at all, then the store supplies a fetched, default or static value
 * that is converted to the requested type. Fetched values count once they are activated. The store
 * is static, so it is reset around each test.
 */
#include "src/cloud/FirebaseRemoteConfig.h"

#include <gtest/gtest.h>

#include "sdk/appservices/RemoteConfigStore.h"

using namespace Vantor::Toolkits;
using AppServices::RemoteConfigStore;
using AppServices::ValueSource;

namespace {

class FirebaseRemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoteConfigStore::ResetStatics();
        FirebaseRemoteConfig::ResetStatics();
        RemoteConfigStore::SetDefaults({{"IS_LEVEL", "6"}});
    }
    void TearDown() override {
        RemoteConfigStore::ResetStatics();
        FirebaseRemoteConfig::ResetStatics();
    }
    // Stands in for a finished fetch: store the values, activate them, then raise both flags. An
    // empty map must activate too. A failed ASSERT leaves just this helper, with the flags still
    // down, and the calling test goes on.
    void Activate(std::map<std::string, std::string> values) {
        RemoteConfigStore::SetFetched(values);
        ASSERT_TRUE(RemoteConfigStore::Activate());
        FirebaseRemoteConfig::_isReady = true;
        FirebaseRemoteConfig::_hasGotData = true;
    }
};

TEST_F(FirebaseRemoteConfigTest, AnswersFalseAndZeroUntilDataIsAvailable) {
    RemoteConfigStore::SetFetched({{"revive_limit", "3"}});
    // The non-zero starting values prove that a refused read overwrites its output with zero,
    // false or empty text.
    int64_t n = 9;
    double d = 9;
    bool b = true;
    std::string s = "x";
    EXPECT_FALSE(FirebaseRemoteConfig::TryGetLongConfig("revive_limit", n));
    EXPECT_FALSE(FirebaseRemoteConfig::TryGetDoubleConfig("revive_limit", d));
    EXPECT_FALSE(FirebaseRemoteConfig::TryGetBoolConfig("revive_limit", b));
    EXPECT_FALSE(FirebaseRemoteConfig::TryGetStringConfig("revive_limit", s));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(d, 0);
    EXPECT_FALSE(b);
    EXPECT_EQ(s, "");
    // Here the caller's own default comes back, whereas the TryGet calls above replaced the value
    // with zero.
    EXPECT_EQ(FirebaseRemoteConfig::GetDoubleConfig("revive_limit", 2.5), 2.5);
    // Ready without a fetch is still not available.
    FirebaseRemoteConfig::_isReady = true;
    // The store does hold a default of 6 for this key, yet the read is refused while _hasGotData
    // is false.
    EXPECT_FALSE(FirebaseRemoteConfig::TryGetLongConfig("IS_LEVEL", n));
}

TEST_F(FirebaseRemoteConfigTest, ReadsActivatedValuesByType) {
    Activate({{"revive_limit", "3"},
              {"diff_rate_classic", "1.25"},
              {"banner_enabled", "true"},
              {"random_rule_cfg", "{\"roleType\":1}"}});
    int64_t n = 0;
    double d = 0;
    bool b = false;
    std::string s;
    EXPECT_TRUE(FirebaseRemoteConfig::TryGetLongConfig("revive_limit", n));
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(FirebaseRemoteConfig::TryGetDoubleConfig("diff_rate_classic", d));
    EXPECT_DOUBLE_EQ(d, 1.25);
    EXPECT_TRUE(FirebaseRemoteConfig::TryGetBoolConfig("banner_enabled", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(FirebaseRemoteConfig::TryGetStringConfig("random_rule_cfg", s));
    EXPECT_EQ(s, "{\"roleType\":1}");
    EXPECT_EQ(FirebaseRemoteConfig::GetStringConfig("revive_limit", "d"), "3");
}

TEST_F(FirebaseRemoteConfigTest, UnknownKeysAnswerTrueWithTheStaticValue) {
    Activate({});
    int64_t n = 5;
    bool b = true;
    std::string s = "x";
    // True means that data is available, not that the key exists, so a caller cannot tell an
    // unknown key from a stored false or zero.
    EXPECT_TRUE(FirebaseRemoteConfig::TryGetBoolConfig("nope", b));
    EXPECT_FALSE(b);
    EXPECT_TRUE(FirebaseRemoteConfig::TryGetLongConfig("nope", n));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(FirebaseRemoteConfig::TryGetStringConfig("nope", s));
    EXPECT_EQ(s, "");
    // A key with only a default answers the default.
    EXPECT_TRUE(FirebaseRemoteConfig::TryGetLongConfig("IS_LEVEL", n));
    EXPECT_EQ(n, 6);
}

TEST(RemoteConfigStoreTest, ValuesCarryTheirSourceAndConvertLikeTheService) {
    RemoteConfigStore::ResetStatics();
    RemoteConfigStore::SetDefaults({{"a", "1"}});
    EXPECT_FALSE(RemoteConfigStore::Activate());
    EXPECT_EQ(RemoteConfigStore::GetValue("a").source, ValueSource::Default);
    EXPECT_EQ(RemoteConfigStore::GetValue("zz").source, ValueSource::Static);
    RemoteConfigStore::SetFetched({{"a", "2.9"}, {"b", "off"}});
    // The fetched 2.9 is held back until Activate, so the default still answers.
    EXPECT_EQ(RemoteConfigStore::GetValue("a").source, ValueSource::Default);
    EXPECT_TRUE(RemoteConfigStore::Activate());
    EXPECT_EQ(RemoteConfigStore::GetValue("a").source, ValueSource::Remote);
    // The fraction is cut off, not rounded: 2.9 gives 2. Text that is no number, such as "off",
    // reads as 0 below.
    EXPECT_EQ(RemoteConfigStore::GetValue("a").LongValue(), 2);
    EXPECT_FALSE(RemoteConfigStore::GetValue("b").BooleanValue());
    EXPECT_EQ(RemoteConfigStore::GetValue("b").DoubleValue(), 0);
    EXPECT_EQ(RemoteConfigStore::Keys(), (std::vector<std::string>{"a", "b"}));
    RemoteConfigStore::ResetStatics();
}

}  // namespace

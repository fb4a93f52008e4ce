/*
 * Feeds short JSON texts to UIConfig::Parse, checks which entries survive and with what values,
 * then checks the three possible results of UIInfo::CompareTo. The parsing tests keep a TestHost
 * alive because they look for warnings and errors in its log afterwards.
 */
#include "src/ui/framework/UIConfig.h"

#include <gtest/gtest.h>

#include "engine/host/TestHost.h"

namespace uitest {

using UIFrame::UIConfig;
using UIFrame::UIInfo;

TEST(UIConfigAsset, ReadsEntriesInFileOrderAndSkipsBadOnes) {
    engine::TestHost host;
    UIConfig config = UIConfig::Parse(R"({"UIs": [
        {"ClassName": "DlgSettings", "order": 3},
        {"order": 4},
        7,
        {"ClassName": "DlgSettings", "order": 9},
        {"ClassName": "UIGameOver", "order": "high"}]})");
    // Of five array items, the one without a ClassName and the bare 7 are dropped; the duplicate
    // and the entry with a bad order stay, which leaves 3.
    ASSERT_EQ(config.UIs.size(), 3u);
    EXPECT_EQ(config.Find("DlgSettings")->order, 3);  // the first match
    EXPECT_EQ(config.Find("UIGameOver")->order, -1);  // bad value: default kept
    EXPECT_EQ(config.Find("dlgsettings"), nullptr);
    EXPECT_TRUE(host.log().Contains(engine::LogLevel::Warning, "Entry without ClassName"));
    EXPECT_TRUE(host.log().Contains(engine::LogLevel::Warning, "\"order\" ignored"));
}

TEST(UIConfigAsset, MalformedTextGivesAnEmptyCatalogue) {
    engine::TestHost host;
    EXPECT_TRUE(UIConfig::Parse("{ not json").UIs.empty());
    // This is valid JSON, but its root is an array, so it must end the same way as broken text.
    EXPECT_TRUE(UIConfig::Parse("[1, 2]").UIs.empty());
    EXPECT_TRUE(host.log().Contains(engine::LogLevel::Error, "[UIConfig] Not a JSON object"));
}

TEST(UIConfigAsset, CompareToOrdersByOrder) {
    UIInfo low{"a", 1}, high{"b", 5}, same{"c", 1};
    EXPECT_EQ(low.CompareTo(high), -1);
    EXPECT_EQ(high.CompareTo(low), 1);
    EXPECT_EQ(low.CompareTo(same), 0);
}

}  // namespace uitest

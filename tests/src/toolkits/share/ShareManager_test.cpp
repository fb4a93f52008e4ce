/*
 * Tests where a share ends up: on the clipboard when a backend is set, in the analytics journal
 * when none is. Each test picks the route through Clipboard::SetBackend, calls
 * ShareManager::Share, then reads back the text, the toasts and the callback's outcome. The hooks
 * it installs are process-wide statics, so they are reset after each test.
 */
#include "src/toolkits/share/ShareManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Toast.h"
#include "sdk/analyticsjournal/AnalyticsJournal.h"
#include "sdk/nativeshare/NativeShare.h"
#include "src/settings/AppSettings.h"
#include "src/toolkits/startup/SDKConst.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using FrameWork::ShareManager;

// What the callback last reported. The fixture keeps it in an optional, so a callback that never
// ran differs from one that reported false.
struct Outcome {
    bool shared = false;
    std::string target;
};

class ShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetPersistentDataPath(folder_.Path());
        engine::Log::SetSink(log_);
        engine::Toast::SetPresenter([this](const std::string& text) { toasts_.push_back(text); });
    }
    void TearDown() override {
        // The backends capture locals of the test body by reference and the toast presenter
        // captures the fixture, so neither may outlive the test.
        engine::Clipboard::ResetStatics();
        engine::Toast::ResetStatics();
        engine::Log::ResetStatics();
        engine::Paths::ResetStatics();
        Vantor::Toolkits::AppSettings::ResetStatics();
    }
    ShareManager::Callback Record() {
        return [this](bool shared, const std::string& target) {
            outcome_ = Outcome{shared, target};
        };
    }

    engine::testing::TempFolder folder_;
    std::shared_ptr<engine::CaptureLogSink> log_ = std::make_shared<engine::CaptureLogSink>();
    std::vector<std::string> toasts_;
    std::optional<Outcome> outcome_;
};

TEST_F(ShareTest, TheDesktopCopiesTextAndLinkToTheClipboardAndSaysSo) {
    std::string clipboard;
    engine::Clipboard::SetBackend([&](const std::string& text) {
        clipboard = text;
        return true;
    });
    using Vantor::Toolkits::SDKConst;
    ShareManager::Share(SDKConst::ShareText, SDKConst::GetGameUrl(), SDKConst::ShareTitle,
                        Record());
    // Text and link are joined with nothing between them; the space before the URL belongs to the
    // text.
    EXPECT_EQ(clipboard, std::string("Download and Play Tilevo ") +
                             Vantor::Toolkits::AppSettings::Instance().storePageURL);
    EXPECT_EQ(toasts_, std::vector<std::string>{nativeshare::NativeShare::kCopiedToast});
    ASSERT_TRUE(outcome_);
    EXPECT_TRUE(outcome_->shared);
    EXPECT_EQ(outcome_->target, "clipboard");
}

TEST_F(ShareTest, AClipboardThatRefusesReportsNotSharedAndShowsNothing) {
    engine::Clipboard::SetBackend([](const std::string&) { return false; });
    ShareManager::Share("a", "b", "t", Record());
    ASSERT_TRUE(outcome_);
    EXPECT_FALSE(outcome_->shared);
    // A refusal still names the clipboard as its target; the share is not passed on to the
    // journal.
    EXPECT_EQ(outcome_->target, "clipboard");
    EXPECT_TRUE(toasts_.empty());
    // Without a callback a failed share is just logged.
    ShareManager::Share(nullptr);
    EXPECT_TRUE(log_->Contains("not shared"));
}

TEST_F(ShareTest, WithoutAClipboardTheShareGoesToTheJournal) {
    ShareManager::Share("Try ", "https://a.test/x", "Title", Record());
    ASSERT_TRUE(outcome_);
    EXPECT_TRUE(outcome_->shared);
    EXPECT_EQ(outcome_->target, "journal");
    const auto lines = analyticsjournal::AnalyticsJournal::ReadAll();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["sink"], "nativeshare");
    EXPECT_EQ(lines[0]["kind"], "share");
    EXPECT_EQ(lines[0]["text"], "Try https://a.test/x");
    EXPECT_EQ(lines[0]["title"], "Title");
}

TEST_F(ShareTest, TheSettingsShareDrawsEachOfItsThreeTexts) {
    std::vector<std::string> seen;
    engine::Clipboard::SetBackend([&](const std::string& text) {
        seen.push_back(text);
        return true;
    });
    // With even, independent draws, the chance that one given text is missing after 60 shares is
    // (2/3)^60, about 3 in 100 billion.
    for (int i = 0; i < 60; ++i) ShareManager::Share(nullptr);
    const std::string link = Vantor::Toolkits::SDKConst::GetGameUrl();
    for (const char* text : ShareManager::kShareTexts) {
        SCOPED_TRACE(text);
        EXPECT_NE(std::find(seen.begin(), seen.end(), text + link), seen.end());
    }
    for (const std::string& s : seen) EXPECT_TRUE(s.ends_with(link));
}

}  // namespace

/*
 * Checks on a test host that ten named panels have a config entry with a prefab, and that the demo
 * scene stacks a screen and a dialog over its home panel. The fixture clears the tween, prefab and
 * UI statics before each test body, so a test has to register the templates or the scene it needs
 * itself, before it loads the config or the scene.
 */
#include "src/scenes/UiDemoScene.h"

#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/host/TestHost.h"
#include "engine/tween/TweenManager.h"
#include "src/scenes/CatalogueTemplates.h"
#include "src/ui/framework/UIConfig.h"
#include "src/ui/framework/UIDialog.h"
#include "src/ui/framework/UIFullPanel.h"
#include "src/ui/framework/UISystem.h"

namespace {

struct SceneFixture : ::testing::Test {
    engine::TestHost host;
    void SetUp() override {
        engine::TweenManager::ResetStatics();
        engine::PrefabRegistry::ResetStatics();
        UIFrame::UISystem::ResetStatics();
    }
};

TEST_F(SceneFixture, EveryCataloguePanelHasAnEntryAndATemplate) {
    Tile::Scenes::RegisterCatalogueTemplates();
    UIFrame::UIConfig config = UIFrame::UIConfig::Load();
    for (const char* name :
         {"UIBestScore", "UIGameOver", "DlgJourneyEnd", "DlgJourneyFailed", "DlgRevive",
          "DlgGetProp", "DlgSettings", "DlgMoreSettings", "DlgGMTools", "UIPuzzleImages"}) {
        const UIFrame::UIInfo* info = config.Find(name);
        // Fatal on a missing entry, because the next check reads through the pointer.
        ASSERT_NE(info, nullptr) << name;
        EXPECT_NE(info->prefab(), nullptr) << name;
    }
    EXPECT_FALSE(host.log().Contains(engine::LogLevel::Warning, "[UIConfig]"));
}

TEST_F(SceneFixture, DemoStacksAScreenOverHomeAndPopsADialog) {
    Tile::Scenes::RegisterUiDemoScene();
    engine::SceneManager::LoadScene(Tile::Scenes::kUiDemoScene);
    host.Step();
    auto* ui = UIFrame::UISystem::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->FullPanels().size(), 1u);
    auto* home = ui->FullPanels().front();
    EXPECT_EQ(home->name(), "DemoHome");

    auto* gallery = ui->ShowPanel<Tile::Scenes::DemoGallery>();
    ASSERT_NE(gallery, nullptr);
    EXPECT_FALSE(home->IsShowing());
    auto* dialog = ui->ShowPanel<Tile::Scenes::DemoDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->gameObject().parent()->name(), "DlgCanvas");
    // The dialog has 0.3 s to reach full scale, and after Close the same time to stop showing.
    host.Advance(0.3);
    EXPECT_FLOAT_EQ(dialog->transDlg->localScale().x, 1);
    dialog->Close();
    host.Advance(0.3);
    EXPECT_FALSE(dialog->IsShowing());
    // Hiding the gallery is enough to bring home back; nothing shows home a second time.
    gallery->Hide();
    EXPECT_TRUE(home->IsShowing());
}

}  // namespace

/*
 * Tests how dialogs and the click panel show, hide and report back. The animated dialog is loaded
 * through the UI system and the host's clock is advanced by hand, so scale, mask alpha and
 * IsShowing can be read in the middle of a tween. The generic dialogs and the click panel are put
 * straight on a canvas and driven by Close or pointer events; they hide at once and then hand
 * their answer to the callback given to Show.
 */
#include "src/ui/framework/UIDialog.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ui/framework/UIClickPanel.h"
#include "src/ui/framework/UIDialogAnim.h"
#include "src/ui/framework/UIDialogNormal.h"
#include "src/ui/framework/UIDialogSelect.h"
#include "src/ui/framework/UIDialogYesOrNo.h"
#include "src/ui/framework/UIDlgAsk.h"
#include "tests/src/ui/framework/support/UiTestScene.h"

namespace uitest {

// Gives LoadUI and FindUI a type of their own to look for; the entry in Build is registered under
// the same name.
class AnimDlg : public UIFrame::UIDialog {};

// The pointers are null until Build and belong to the scene, so they must not be used once the
// panel is removed.
struct DialogAnimTest : ::testing::Test {
    UiTestScene scene;
    AnimDlg* dlg = nullptr;
    UIFrame::UIDialogAnim* anim = nullptr;
    engine::RectTransform* body = nullptr;
    engine::Image* mask = nullptr;

    void Build(bool hasHideAnim) {
        // The builder runs later, inside LoadUI, so it captures the flag by value.
        scene.AddEntry("AnimDlg", 0, [hasHideAnim](engine::GameObject& root) {
            auto* maskImg =
                engine::GameObject::Create("mask", &root)->AddComponent<engine::Image>();
            auto* bodyObj = engine::GameObject::Create("body", &root);
            auto* d = root.AddComponent<AnimDlg>();
            d->transDlg = &bodyObj->transform();
            auto* a = root.AddComponent<UIFrame::UIDialogAnim>();
            a->imgBlendMask = maskImg;
            a->hasHideAnim = hasHideAnim;
        });
        dlg = scene.system->LoadUI<AnimDlg>();
        ASSERT_NE(dlg, nullptr);
        anim = dlg->GetComponent<UIFrame::UIDialogAnim>();
        body = dlg->transDlg;
        mask = dlg->gameObject().Find("mask")->GetComponent<engine::Image>();
    }
};

TEST_F(DialogAnimTest, ShowPopsTheBodyInWithOvershootAndDimsTheMask) {
    Build(false);
    // Build sets only transDlg on the dialog; the animation takes its target from there.
    EXPECT_EQ(anim->trans, body);
    dlg->Show();
    // Before the first frame the body is already at scale 0 and the mask clear, so the dialog
    // never flashes at full size.
    EXPECT_FLOAT_EQ(body->localScale().x, 0);
    EXPECT_FLOAT_EQ(mask->alpha(), 0);
    float peak = 0;
    for (int i = 0; i < 12; ++i) {
        scene.host().Step();
        // Sampled on every step because the overshoot is gone again by the end, when the scale is
        // exactly 1.
        peak = std::max(peak, body->localScale().x);
    }
    EXPECT_GT(peak, 1.0f);  // OutBack overshoots
    EXPECT_FLOAT_EQ(body->localScale().x, 1);
    EXPECT_FLOAT_EQ(mask->alpha(), 0.5f);
}

TEST_F(DialogAnimTest, WithoutHideAnimationTheDialogHidesAtOnce) {
    Build(false);
    int hides = 0;
    // Declared after the counter it captures, so it disconnects before the counter goes away.
    engine::ScopedConnection c65 = dlg->onHide.Connect([&] { ++hides; });
    dlg->Show();
    dlg->Hide();
    EXPECT_FALSE(dlg->IsShowing());
    EXPECT_EQ(hides, 1);
    dlg->Hide();  // already hidden: nothing
    EXPECT_EQ(hides, 1);
}

TEST_F(DialogAnimTest, HideAnimationKeepsTheDialogActiveForItsDuration) {
    Build(true);
    dlg->Show();
    scene.host().Advance(0.3);
    dlg->Hide();
    EXPECT_TRUE(dlg->IsShowing());
    // Brackets the length of the hide animation: still showing after 0.15 s, gone by 0.25 s.
    scene.host().Advance(0.15);
    EXPECT_TRUE(dlg->IsShowing());
    EXPECT_LT(body->localScale().x, 1);
    scene.host().Advance(0.1);
    EXPECT_FALSE(dlg->IsShowing());
    EXPECT_FLOAT_EQ(mask->alpha(), 0);
}

TEST_F(DialogAnimTest, ShowDuringTheHideAnimationWins) {
    Build(true);
    dlg->Show();
    scene.host().Advance(0.3);
    dlg->Hide();
    scene.host().Advance(0.1);
    dlg->Show();
    // Longer than the whole hide animation takes, so if the interrupted hide were still pending it
    // would close the dialog within this time.
    scene.host().Advance(0.5);
    EXPECT_TRUE(dlg->IsShowing());
    EXPECT_FLOAT_EQ(body->localScale().x, 1);
}

TEST_F(DialogAnimTest, ADialogRemovedMidTweenIsNeverTouched) {
    Build(true);
    dlg->Show();
    scene.host().Advance(0.3);
    dlg->Hide();
    scene.system->RemovePanel(dlg);
    // Runs past the time the hide tween would have ended. From here on dlg is not used; the check
    // asks the system instead.
    scene.host().Advance(0.5);  // must not crash under the sanitizer
    EXPECT_EQ(scene.system->FindUI<AnimDlg>(), nullptr);
}

class NormalDlg : public UIFrame::UIDialogNormal {};
class YesNoDlg : public UIFrame::UIDialogYesOrNo {};
class SelectDlg : public UIFrame::UIDialogSelect {};

TEST(GenericDialogs, CloseHidesThenReportsAndKeepsTheCallback) {
    UiTestScene scene;
    // The argument is a typed null pointer that serves only to pick T and is never dereferenced.
    auto make = [&](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        auto* go = engine::GameObject::Create("dlg", &scene.dlgCanvas->gameObject());
        return go->AddComponent<T>();
    };
    auto* normal = make(static_cast<NormalDlg*>(nullptr));
    auto* yesNo = make(static_cast<YesNoDlg*>(nullptr));
    auto* select = make(static_cast<SelectDlg*>(nullptr));
    EXPECT_FALSE(normal->IsShowing());

    int closed = 0;
    std::vector<bool> answers;
    std::vector<int> picks;
    normal->Show([&] { ++closed; });
    yesNo->Show([&](bool yes) { answers.push_back(yes); });
    select->Show([&](int i) { picks.push_back(i); });
    EXPECT_TRUE(normal->IsShowing());

    normal->Close();
    yesNo->Close(false);
    select->Close(2);
    EXPECT_FALSE(normal->IsShowing());
    EXPECT_FALSE(yesNo->IsShowing());
    // Closed again without a new Show: the callback is still held and runs a second time, so
    // closed ends at 2 and the answers are false, then true.
    normal->Close();
    yesNo->Close(true);
    select->Close(0);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(picks, (std::vector<int>{2, 0}));
}

TEST(GenericDialogs, AskBoxBindsItsButtonsAndTexts) {
    UiTestScene scene;
    auto* go = engine::GameObject::Create("ask", &scene.dlgCanvas->gameObject());
    // Kept inactive until texts and buttons are assigned, so that activation finds them ready to
    // bind.
    go->SetActive(false);
    auto* ask = go->AddComponent<UIFrame::UIDlgAsk>();
    auto text = [&](const char* name) {
        return engine::GameObject::Create(name, go)->AddComponent<engine::Text>();
    };
    ask->txtInfo = text("info");
    ask->txtYes = text("yes");
    ask->txtNo = text("no");
    ask->btnYes = engine::GameObject::Create("btnYes", go)->AddComponent<engine::Button>();
    ask->btnNo = engine::GameObject::Create("btnNo", go)->AddComponent<engine::Button>();
    go->SetActive(true);
    // An active object alone is not a shown dialog; that takes a call to Show.
    EXPECT_FALSE(ask->IsShowing());

    std::vector<bool> answers;
    ask->Show("Quit?", "Sure", "Stay", [&](bool yes) { answers.push_back(yes); });
    EXPECT_EQ(ask->txtInfo->text(), "Quit?");
    EXPECT_EQ(ask->txtYes->text(), "Sure");
    EXPECT_EQ(ask->txtNo->text(), "Stay");
    engine::PointerEventData click;
    ask->btnNo->OnPointerClick(click);
    EXPECT_FALSE(ask->IsShowing());
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    // The new callback replaces the first one. If both ran on the next click, answers would hold
    // three entries, not two.
    ask->Show("Again?", [&](bool yes) { answers.push_back(yes); });
    ask->btnYes->OnPointerClick(click);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST(ClickPanel, AutoHideRunsTheHandlerOnceAndForgetsIt) {
    UiTestScene scene;
    auto* go = engine::GameObject::Create("click", &scene.mainCanvas->gameObject());
    auto* panel = go->AddComponent<UIFrame::UIClickPanel>();
    EXPECT_FALSE(panel->IsShowing());
    // With autoHide a press hides the panel and drops the handler, unlike the dialogs above, which
    // keep theirs.
    panel->autoHide = true;
    int clicks = 0;
    panel->Show([&] { ++clicks; });
    engine::PointerEventData press;
    panel->OnPointerDown(press);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(panel->IsShowing());
    // A press on the hidden panel finds no handler, so the count stays at 1.
    panel->OnPointerDown(press);
    EXPECT_EQ(clicks, 1);
}

}  // namespace uitest

/*
 * Checks how UISystem creates panels from catalogue entries, registers and sorts them, keeps a
 * stack of full-screen panels, and shows, hides or removes them, at once or after a delay. The
 * base fixture fills the catalogue; the tests then open panels by type or by name, or place them
 * by hand, and read back the registry, the stack and the order of siblings. Destruction and
 * delayed calls take effect only when the host steps or advances, so several tests check the state
 * both before and after.
 */
#include "src/ui/framework/UISystem.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "src/ui/framework/UIDialog.h"
#include "src/ui/framework/UIFullPanel.h"
#include "tests/src/ui/framework/support/UiTestScene.h"

namespace uitest {

class PanelA : public UIFrame::UIPanel {};
// Left out of the fixture's catalogue on purpose: it serves both as the class with no entry and as
// the panel that tests place by hand.
class PanelB : public UIFrame::UIPanel {};
// Exists so that a lookup by base class could wrongly find it; see the exact-type test.
class PanelASub : public PanelA {};
class HomeScreen : public UIFrame::UIFullPanel {};
class Gallery : public UIFrame::UIFullPanel {};
class Shop : public UIFrame::UIFullPanel {};
class SettingsDlg : public UIFrame::UIDialog {
public:
    // Counts calls rather than changes of state, because showing an open dialog again cannot be
    // seen through IsShowing.
    int shows = 0;
    void Show() override {
        ++shows;
        UIDialog::Show();
    }
};

using UIFrame::UISystem;

struct UISystemTest : ::testing::Test {
    UiTestScene scene;
    // Refers into scene, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    UISystem& ui = *scene.system;
    // Adds catalogue entries only. No live panel exists until a test loads or shows one, so the
    // registry starts empty.
    void SetUp() override {
        scene.AddPanel<PanelA>("PanelA", 1);
        scene.AddPanel<PanelASub>("PanelASub", 2);
        scene.AddPanel<HomeScreen>("HomeScreen", -1);
        scene.AddPanel<Gallery>("Gallery", -1);
        scene.AddPanel<Shop>("Shop", -1);
        scene.AddPanel<SettingsDlg>("SettingsDlg", 5);
    }
};

TEST_F(UISystemTest, OneInstancePerClassAndDialogsLiveOnTheDialogCanvas) {
    auto* first = ui.ShowPanel<SettingsDlg>();
    ASSERT_NE(first, nullptr);
    auto* second = ui.ShowPanel<SettingsDlg>();
    EXPECT_EQ(first, second);
    // The second call returns the same instance but still runs Show on it.
    EXPECT_EQ(first->shows, 2);
    EXPECT_EQ(first->gameObject().parent(), &scene.dlgCanvas->gameObject());
    EXPECT_EQ(ui.Panels().size(), 1u);
    EXPECT_TRUE(ui.CheckUIShow<SettingsDlg>());
    EXPECT_TRUE(ui.Contains(std::type_index(typeid(SettingsDlg))));
    // Lookup by string here uses the namespace-qualified type name with a dot; the bare class
    // name, which is also the catalogue name, is not accepted.
    EXPECT_TRUE(ui.Contains("uitest.SettingsDlg"));
    EXPECT_FALSE(ui.Contains("SettingsDlg"));
}

TEST_F(UISystemTest, LoadUIAloneLeavesTheDialogHidden) {
    auto* dlg = ui.LoadUI<SettingsDlg>();
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(dlg->IsShowing());
    // The order comes from the catalogue entry and is already applied on loading, before any Show.
    EXPECT_EQ(dlg->SortOrder(), 5);
    auto* panel = ui.LoadUI<PanelA>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gameObject().parent(), &scene.mainCanvas->gameObject());
}

TEST_F(UISystemTest, FindUIMatchesTheExactTypeOnly) {
    // The subclass is loaded first: a lookup that accepted derived types would return it for
    // PanelA and make the next check fail.
    ui.LoadUI<PanelASub>();
    EXPECT_EQ(ui.FindUI<PanelA>(), nullptr);
    EXPECT_NE(ui.FindUI<PanelASub>(), nullptr);
    // The catalogue entry of PanelA is a separate instance.
    auto* a = ui.LoadUI<PanelA>();
    EXPECT_NE(static_cast<UIFrame::UIPanel*>(a), ui.FindUI<PanelASub>());
}

TEST_F(UISystemTest, MissingEntryOrComponentWarnsAndReturnsNothing) {
    EXPECT_EQ(ui.ShowPanel<PanelB>(), nullptr);
    EXPECT_TRUE(scene.host().log().Contains(engine::LogLevel::Warning, "找不到UI：PanelB"));

    // Now the entry exists but its template carries no script, which takes the second failure
    // path: the object is created and then has to be thrown away.
    scene.AddEntry("PanelB", 0, [](engine::GameObject&) {});
    EXPECT_EQ(ui.LoadUI<PanelB>(), nullptr);
    EXPECT_TRUE(
        scene.host().log().Contains(engine::LogLevel::Warning, "加载后找不到对应的脚本：PanelB"));
    EXPECT_TRUE(ui.Panels().empty());
    // Destruction is deferred, so a step is needed before the canvas can be checked for leftovers.
    scene.host().Step();
    EXPECT_EQ(scene.mainCanvas->gameObject().Find("PanelB"), nullptr);
}

TEST_F(UISystemTest, LoadByNameReportsMissingEntriesAndForeignTemplates) {
    int finished = 0;
    // A missing entry returns false and never runs the completion callback.
    EXPECT_FALSE(ui.LoadUI("Nothing", [&] { ++finished; }));
    EXPECT_EQ(finished, 0);

    scene.AddEntry("Plain", 0, [](engine::GameObject&) {});
    // The object was created, so this counts as loaded: the call returns true and the callback
    // runs once, although the error is logged because the object has no UIPanel.
    EXPECT_TRUE(ui.LoadUI("Plain", [&] { ++finished; }));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(
        scene.host().log().Contains(engine::LogLevel::Error, "Plain(Plain)不是继承自UIPanel!!!"));

    // A null callback is allowed, and loading by name must choose the dialog canvas just as
    // loading by type does.
    EXPECT_TRUE(ui.LoadUI("SettingsDlg", nullptr));
    ASSERT_NE(ui.FindUI<SettingsDlg>(), nullptr);
    EXPECT_EQ(ui.FindUI<SettingsDlg>()->gameObject().parent(), &scene.dlgCanvas->gameObject());
}

// Opening by catalogue name finds the entry's live panel whatever class its template carries:
// a placeholder (a plain dialog) or the real class, and whichever of the two calls came first.
TEST_F(UISystemTest, OneCatalogueEntryGivesOneLivePanelByNameOrByType) {
    scene.AddEntry("DlgPlaceholder", 7,
                   [](engine::GameObject& root) { root.AddComponent<UIFrame::UIDialog>(); });
    UIFrame::UIPanel* placeholder = ui.LoadUI("DlgPlaceholder");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(ui.LoadUI("DlgPlaceholder"), placeholder);
    // The overload with a callback returns bool instead of the panel, so the registry is asked
    // separately whether the panel is still the same.
    EXPECT_TRUE(ui.LoadUI("DlgPlaceholder", nullptr));
    EXPECT_EQ(ui.FindUI("DlgPlaceholder"), placeholder);
    EXPECT_EQ(placeholder->SortOrder(), 7);
    EXPECT_EQ(placeholder->gameObject().parent(), &scene.dlgCanvas->gameObject());

    // By name first and then by type here, the other way round for PanelA below; both orders must
    // reach one instance.
    UIFrame::UIPanel* byName = ui.LoadUI("SettingsDlg");
    EXPECT_EQ(byName, ui.LoadUI<SettingsDlg>());
    auto* byType = ui.LoadUI<PanelA>();
    EXPECT_EQ(ui.LoadUI("PanelA"), byType);
    // Placeholder, SettingsDlg and PanelA: the repeated calls added nothing.
    EXPECT_EQ(ui.Panels().size(), 3u);

    // A panel the scene placed itself counts for the entry of its class name.
    ui.RemovePanel(byType);
    // Lets the removed PanelA really disappear before another one is placed by hand.
    scene.host().Step();
    auto* placed = engine::GameObject::Create("placedA", &scene.mainCanvas->gameObject())
                       ->AddComponent<PanelA>();
    ui.AddUI(placed, 1);
    EXPECT_EQ(ui.LoadUI("PanelA"), placed);
    // The hand-placed panel took the place of the removed one. A fourth entry would mean that the
    // load by name had built a new instance from the catalogue.
    EXPECT_EQ(ui.Panels().size(), 3u);
}

// Each panel is placed by hand and registered with the given order.
struct Registration {
    const char* name;
    int order;
};

TEST_F(UISystemTest, RegistryKeepsOrderAndInsertionOrderForTies) {
    // Every tie is registered with other orders in between: p5b arrives two places after p5 and
    // must still come after it, and the same goes for p1 and p1b.
    const Registration table[] = {{"p5", 5},   {"p1", 1}, {"p5b", 5},
                                  {"neg", -1}, {"p3", 3}, {"p1b", 1}};
    const char* expected[] = {"neg", "p1", "p1b", "p3", "p5", "p5b"};
    std::vector<UIFrame::UIPanel*> panels;
    for (auto& r : table) {
        auto* go = engine::GameObject::Create(r.name, &scene.mainCanvas->gameObject());
        auto* panel = go->AddComponent<PanelB>();
        ui.AddUI(panel, r.order);
        // If this call counted, 99 would replace the first order: the list would keep its
        // insertion order and SortOrder would no longer be 5.
        ui.AddUI(panel, 99);  // already registered: ignored
        panels.push_back(panel);
    }
    auto list = ui.Panels();
    // Fatal on purpose, because the loop below indexes expected by the size of the list.
    ASSERT_EQ(list.size(), std::size(expected));
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->name(), expected[i]) << i;
    EXPECT_EQ(panels[0]->SortOrder(), 5);
}

TEST_F(UISystemTest, SortAllAppliesOrdersAndNeverMovesNegativeOnes) {
    auto& canvas = scene.mainCanvas->gameObject();
    auto* fixed = engine::GameObject::Create("fixed", &canvas)->AddComponent<PanelB>();
    auto* filler = engine::GameObject::Create("filler", &canvas);
    auto* ordered = engine::GameObject::Create("ordered", &canvas)->AddComponent<PanelB>();
    ui.AddUI(fixed, -1);
    ui.AddUI(ordered, 0);
    // The siblings start as fixed 0, filler 1, ordered 2. Sorting puts ordered at index 0, which
    // pushes the other two back by one. The panel with order -1 is displaced but never placed, and
    // it keeps its position relative to the unregistered filler.
    ui.SortAll();
    EXPECT_EQ(ordered->gameObject().GetSiblingIndex(), 0);
    EXPECT_EQ(fixed->gameObject().GetSiblingIndex(), 1);
    EXPECT_EQ(filler->GetSiblingIndex(), 2);
    // The next Show of any panel sorts again.
    ordered->gameObject().SetAsLastSibling();
    // The panel being shown has a negative order itself, so the sort it triggers must cover all
    // registered panels and not just this one.
    fixed->Show();
    EXPECT_EQ(ordered->gameObject().GetSiblingIndex(), 0);
}

TEST_F(UISystemTest, DefaultShownPanelRegistersAtItsFirstShow) {
    auto* go = engine::GameObject::Create("hud", &scene.mainCanvas->gameObject());
    // Kept inactive until defaultShow is set, so that the component sees the flag when it wakes.
    go->SetActive(false);
    auto* hud = go->AddComponent<PanelB>();
    hud->defaultShow = true;
    go->SetActive(true);
    // Activation alone registers nothing; the first Show does.
    EXPECT_TRUE(ui.Panels().empty());
    hud->Show();
    ASSERT_EQ(ui.Panels().size(), 1u);
    EXPECT_EQ(ui.FindUI<PanelB>(), hud);
}

struct FullStackTest : UISystemTest {
    HomeScreen* home = nullptr;
    Gallery* gallery = nullptr;
    // The base SetUp must run first, since ShowPanel needs the catalogue. Afterwards the stack is
    // home, gallery from bottom to top, with home hidden beneath.
    void SetUp() override {
        UISystemTest::SetUp();
        home = ui.ShowPanel<HomeScreen>();
        gallery = ui.ShowPanel<Gallery>();
    }
    std::vector<UIFrame::UIFullPanel*> Stack() const { return ui.FullPanels(); }
};

TEST_F(FullStackTest, OnlyTheTopFullPanelShows) {
    EXPECT_EQ(Stack(), (std::vector<UIFrame::UIFullPanel*>{home, gallery}));
    EXPECT_FALSE(home->IsShowing());
    EXPECT_TRUE(gallery->IsShowing());
    // The top screen must be the last sibling, so that it is drawn over everything else on the
    // canvas.
    EXPECT_EQ(gallery->gameObject().GetSiblingIndex(),
              static_cast<int>(scene.mainCanvas->gameObject().childCount()) - 1);

    gallery->Hide();
    EXPECT_EQ(Stack(), (std::vector<UIFrame::UIFullPanel*>{home}));
    EXPECT_TRUE(home->IsShowing());
    EXPECT_FALSE(gallery->IsShowing());
    EXPECT_TRUE(ui.haveFullPanel());
}

// A pop brings back the screen right below, not the bottom one.
TEST_F(FullStackTest, APopShowsThePanelJustBelowTheTop) {
    auto* shop = ui.ShowPanel<Shop>();
    EXPECT_EQ(Stack(), (std::vector<UIFrame::UIFullPanel*>{home, gallery, shop}));
    EXPECT_FALSE(gallery->IsShowing());
    shop->Hide();
    EXPECT_TRUE(gallery->IsShowing());
    EXPECT_FALSE(home->IsShowing());
    gallery->Hide();
    EXPECT_TRUE(home->IsShowing());
}

TEST_F(FullStackTest, ShowingAPanelAlreadyInTheStackChangesNothing) {
    // The panel is already in the stack, so it is neither pushed again nor moved to the top. Its
    // own Show still makes it active, and for once two full panels are visible together.
    home->Show();
    EXPECT_EQ(Stack(), (std::vector<UIFrame::UIFullPanel*>{home, gallery}));
    EXPECT_TRUE(home->IsShowing());
    EXPECT_TRUE(gallery->IsShowing());
}

TEST_F(FullStackTest, HidingTwicePopsTwiceAndReportsTheWrongTop) {
    gallery->Hide();
    EXPECT_FALSE(scene.host().log().Contains("Pop FullPanel Type Error"));
    // A pop takes whatever is on top. Gallery has already left, so this one removes home and logs
    // the name of the panel that asked, not of the one removed.
    gallery->Hide();
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(scene.host().log().Contains(engine::LogLevel::Warning,
                                            "[UISystem] Pop FullPanel Type Error. uitest.Gallery"));
    EXPECT_FALSE(ui.haveFullPanel());
    gallery->Hide();  // empty stack: nothing
    EXPECT_EQ(scene.host().log().Count("Pop FullPanel Type Error"), 1u);
}

TEST_F(FullStackTest, RemovingAShowingFullPanelPopsItFirst) {
    // The panel is still visible and on top of the stack. It has to be popped before it goes, or
    // home would stay hidden under a screen that no longer exists.
    ui.RemovePanel<Gallery>();
    EXPECT_EQ(Stack(), (std::vector<UIFrame::UIFullPanel*>{home}));
    EXPECT_TRUE(home->IsShowing());
    EXPECT_TRUE(scene.host().log().Contains(
        engine::LogLevel::Warning,
        "[UISystem] FullPanel IsShowing On RemovePanel. uitest.Gallery"));
    // The registry forgets the panel at once, before the step that destroys the object.
    EXPECT_EQ(ui.FindUI<Gallery>(), nullptr);
    // Taken while the object is still alive; after the step only a weak reference can tell that it
    // is gone.
    const engine::WeakRef<Gallery> removed = gallery;
    scene.host().Step();
    EXPECT_FALSE(removed);
    // A new one comes from the catalogue (the old address may be reused: compare liveness).
    const engine::WeakRef<Gallery> again = ui.LoadUI<Gallery>();
    ASSERT_TRUE(again);
    EXPECT_EQ(ui.FindUI<Gallery>(), again.get());
    EXPECT_FALSE(again->IsShowing());
}

TEST_F(FullStackTest, ADefaultShownScreenPushesItselfAtStart) {
    auto* go = engine::GameObject::Create("placed", &scene.mainCanvas->gameObject());
    go->SetActive(false);
    auto* placed = go->AddComponent<HomeScreen>();
    placed->defaultShow = true;
    go->SetActive(true);
    // The push happens in the component's start, which needs a step. The new screen is a second
    // HomeScreen beside home, so the stack compares instances and not classes.
    scene.host().Step();
    EXPECT_EQ(Stack().back(), placed);
    EXPECT_FALSE(gallery->IsShowing());
}

TEST_F(UISystemTest, DelayedShowCreatesAtOnceAndShowsOnRealTime) {
    // With game time stopped, a delay counted in game time would never end.
    engine::Time::SetTimeScale(0);  // real time, not game time
    ui.ShowPanel<SettingsDlg>(0.5f);
    auto* dlg = ui.FindUI<SettingsDlg>();
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(dlg->IsShowing());
    scene.host().Advance(0.2);
    ui.ShowPanel<SettingsDlg>();  // earlier plain show
    EXPECT_TRUE(dlg->IsShowing());
    EXPECT_EQ(dlg->shows, 1);
    // 0.2 + 0.25 = 0.45 seconds, still short of the 0.5 delay; the next advance reaches 0.55 and
    // passes it.
    scene.host().Advance(0.25);
    EXPECT_EQ(dlg->shows, 1);
    scene.host().Advance(0.1);
    EXPECT_EQ(dlg->shows, 2);  // the delayed step shows it again
}

TEST_F(UISystemTest, DelayedStepsUseThePanelFoundAtCallTime) {
    // Must come before the show: the panel is looked up when the call is made, not when the delay
    // ends.
    ui.HidePanel<SettingsDlg>(0.3f);  // nothing registered yet: nothing to hide later
    ui.ShowPanel<SettingsDlg>(0.1f);
    auto* dlg = ui.FindUI<SettingsDlg>();
    scene.host().Advance(0.2);
    EXPECT_TRUE(dlg->IsShowing());
    // Now at 0.4 seconds, past the 0.3 of the early hide, and the dialog is still open because
    // that call found no panel.
    scene.host().Advance(0.2);
    EXPECT_TRUE(dlg->IsShowing());

    ui.HidePanel<SettingsDlg>(0.3f);
    // The hide is pending when its target goes away, so the advance runs through the moment at
    // which it would have acted.
    ui.RemovePanel<SettingsDlg>();
    scene.host().Advance(0.5);  // the removed panel is gone; nothing is touched
    EXPECT_EQ(ui.FindUI<SettingsDlg>(), nullptr);
}

TEST_F(UISystemTest, PanelsWithoutAManagerStillShowAndHide) {
    engine::Destroy(&ui.gameObject());
    // Destroy takes effect on the step; only then does the system report that no instance exists.
    scene.host().Step();
    ASSERT_FALSE(UISystem::haveInstance());
    auto* go = engine::GameObject::Create("alone", &scene.mainCanvas->gameObject());
    auto* full = go->AddComponent<HomeScreen>();
    // A full panel normally goes through the stack. With no manager it must fall back to switching
    // its own object on and off, and the attempt to reach the manager leaves a warning.
    full->Show();
    EXPECT_TRUE(full->IsShowing());
    full->Hide();
    EXPECT_FALSE(full->IsShowing());
    EXPECT_TRUE(scene.host().log().Contains(engine::LogLevel::Warning, "no instance of"));
}

}  // namespace uitest

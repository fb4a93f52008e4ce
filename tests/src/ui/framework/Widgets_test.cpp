/*
 * Exercises the UI widgets through the handlers that input would call. The tests build a small
 * object tree by hand, wire the widgets' public fields, send pointer events straight to the
 * widgets or set values from code, and advance the host's clock where an animation has to finish.
 * Results are read from transforms, images, texts and selection state, while counters and vectors
 * record how often and in what order callbacks came. Some trees stay inactive until their wiring
 * is complete, so that activation finds every field set. The text spacing tests instead pass in a
 * mesh made by hand and compare vertex positions.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ui/framework/TextSpacing.h"
#include "src/ui/framework/UICheckButton.h"
#include "src/ui/framework/UIOnOffButton.h"
#include "src/ui/framework/UIOptions.h"
#include "src/ui/framework/UIProgressBar.h"
#include "src/ui/framework/UIScrollLoop.h"
#include "src/ui/framework/UIScrollPages.h"
#include "src/ui/framework/UIScrollRect.h"
#include "src/ui/framework/UITabBtnGroup.h"
#include "src/ui/framework/UITabButton.h"
#include "src/ui/framework/UITabPage.h"
#include "src/ui/framework/UIUrlObject.h"
#include "tests/src/ui/framework/support/UiTestScene.h"

namespace uitest {

using engine::PointerEventData;
using engine::Vector2;

// A pager with three pages of 1000 by 1500 and a vertical list inside the middle page. The scene
// is the first member, so it exists before SetUp builds objects in it and is destroyed after the
// other members.
struct PagerTest : ::testing::Test {
    UiTestScene scene;
    UIFrame::UIScrollPages* pager = nullptr;
    UIFrame::UIScrollRect* list = nullptr;
    int completed = 0;

    void SetUp() override {
        auto* root = engine::GameObject::Create("pager", &scene.mainCanvas->gameObject());
        // Kept inactive while the strip, pages and list are put together. The pager takes its page
        // size from the pages when it starts, so they must be sized and listed before the
        // activation and the step at the end.
        root->SetActive(false);
        auto* strip = engine::GameObject::Create("strip", root);
        pager = root->AddComponent<UIFrame::UIScrollPages>();
        pager->content = &strip->transform();
        for (int i = 0; i < 3; ++i) {
            auto* page = engine::GameObject::Create("page" + std::to_string(i), strip);
            page->transform().SetSizeDelta({1000, 1500});
            pager->pages.push_back(&page->transform());
        }
        auto* listObj = engine::GameObject::Create("list", &pager->pages[1]->gameObject());
        list = listObj->AddComponent<UIFrame::UIScrollRect>();
        list->horizontal = false;
        list->vertical = true;
        list->SetContent(&engine::GameObject::Create("content", listObj)->transform());
        // Counts every settled drag, whether the page turned or sprang back.
        pager->onScollComplete = [this] { ++completed; };
        root->SetActive(true);
        scene.host().Step();
    }
    // One drag in steps of dx canvas units (the test canvas has scale 1).
    void Drag(float total, int steps = 5) {
        // The total is split evenly, so Drag(-299) sends five deltas of -59.8. The end event still
        // carries the last delta, and no time passes between the calls, so callers must advance
        // the clock to see the animation.
        PointerEventData e;
        pager->OnBeginDrag(e);
        for (int i = 0; i < steps; ++i) {
            e.delta = {total / steps, 0};
            pager->OnDrag(e);
        }
        pager->OnEndDrag(e);
    }
    // Compares each page's own active flag with whether it is the wanted page, so it fails both
    // when that page is hidden and when a second one is left showing.
    bool OnlyPageActive(int index) const {
        for (int i = 0; i < 3; ++i)
            if (pager->pages[i]->gameObject().activeSelf() != (i == index)) return false;
        return true;
    }
};

TEST_F(PagerTest, StartTakesThePageSizeAndShowsOnePage) {
    // Drags in these tests are given in canvas units. With another scale the same deltas would
    // move the strip by other distances and the thresholds below would not hold, hence an
    // assertion that stops the test.
    ASSERT_FLOAT_EQ(engine::Canvas::Main()->scaleFactor(), 1);
    EXPECT_EQ(pager->pageSize, (Vector2{1000, 1500}));
    // Thirty percent of the page width: 0.3 * 1000 = 300. The drag lengths in the next tests are
    // chosen around this value.
    EXPECT_FLOAT_EQ(pager->backDistance, 300);
    EXPECT_TRUE(OnlyPageActive(0));
    // The list found the pager above it by itself; SetUp never sets this field.
    EXPECT_EQ(list->parentScroll, &pager->gameObject());
}

TEST_F(PagerTest, ADragBeyondThirtyPercentTurnsThePageAndReportsOnceSettled) {
    // 299 is one unit short of the 300 needed, and 301 below is one unit past it.
    Drag(-299);
    scene.host().Advance(0.6);
    EXPECT_EQ(pager->nowShowPageIndex(), 0);  // sprang back
    EXPECT_EQ(completed, 1);

    Drag(-301);
    // The index changes as soon as the drag ends, before the strip has moved into place.
    // Completion is reported only when the movement settles, here between 0.45 and 0.55 seconds
    // later.
    EXPECT_EQ(pager->nowShowPageIndex(), 1);
    scene.host().Advance(0.45);
    EXPECT_EQ(completed, 1);
    scene.host().Advance(0.1);
    EXPECT_EQ(completed, 2);
    EXPECT_FLOAT_EQ(pager->content->anchoredPosition().x, -1000);
    EXPECT_TRUE(OnlyPageActive(1));
}

TEST_F(PagerTest, OnTheLastPageALeftDragSpringsBackAndARightOneTurns) {
    // Without animation the strip is in place at once: page 2 sits at -2 * 1000.
    pager->SetNowShowPage(2, false);
    EXPECT_FLOAT_EQ(pager->content->anchoredPosition().x, -2000);
    pager->SetNowShowPage(5, true);  // out of range: nothing
    EXPECT_EQ(pager->nowShowPageIndex(), 2);
    // 800 is far beyond the 300 that turns a page, so only the missing next page can keep the
    // index at 2.
    Drag(-800);
    EXPECT_FLOAT_EQ(pager->content->anchoredPosition().x, -2000);  // the strip never moved
    scene.host().Advance(0.6);
    EXPECT_EQ(pager->nowShowPageIndex(), 2);
    // The same threshold holds to the right: 400 exceeds 300, so the pager goes back one page.
    Drag(400);
    scene.host().Advance(0.6);
    EXPECT_EQ(pager->nowShowPageIndex(), 1);
    EXPECT_FLOAT_EQ(pager->content->anchoredPosition().x, -1000);
}

TEST_F(PagerTest, AMostlyHorizontalDragInAVerticalListTurnsThePager) {
    // The list sits on page 1, which is inactive while page 0 shows. It has to be shown and the
    // host stepped before the list can start and pass drags on.
    pager->SetNowShowPage(1, false);
    pager->UpdateView();
    scene.host().Step();  // the list starts
    PointerEventData e;
    // The horizontal part, 40 against 10, decides that the vertical list hands the drag to its
    // pager. Ten such steps add up to -400, past the 300 needed to turn from page 1 to page 2.
    e.delta = {-40, 10};
    list->OnBeginDrag(e);
    for (int i = 0; i < 10; ++i) list->OnDrag(e);
    list->OnEndDrag(e);
    EXPECT_EQ(pager->nowShowPageIndex(), 2);
}

// The switch starts on, so the first click turns it off. The second comes while that animation is
// still running; the end of the earlier change must not hide the fill or leave the width and knob
// at their off values.
TEST(OnOffButton, OffThenOnWithinTheAnimationEndsOnWithTheFillShown) {
    UiTestScene scene;
    auto* root = engine::GameObject::Create("switch", &scene.mainCanvas->gameObject());
    auto* sw = root->AddComponent<UIFrame::UIOnOffButton>();
    auto* fill = engine::GameObject::Create("fill", root);
    sw->rectFill = &fill->transform();
    sw->imageFill = fill->AddComponent<engine::Image>();
    sw->rectHandle = &engine::GameObject::Create("knob", root)->transform();
    sw->fillSizeXOn = 200;
    sw->fillSizeXOff = 40;
    sw->buttonPosXOn = 60;
    sw->buttonPosXOff = -60;
    std::vector<bool> clicks;
    sw->onButtonClick = [&](bool on) { clicks.push_back(on); };

    PointerEventData e;
    sw->OnPointerClick(e);
    // Long enough to be under way, too short to finish: the off animation is interrupted here.
    scene.host().Advance(0.2);
    sw->OnPointerClick(e);
    scene.host().Advance(0.6);
    EXPECT_TRUE(sw->IsOn());
    EXPECT_TRUE(fill->activeSelf());
    EXPECT_FLOAT_EQ(sw->imageFill->fillAmount(), 1);
    EXPECT_FLOAT_EQ(sw->rectFill->sizeDelta().x, 200);
    EXPECT_FLOAT_EQ(sw->rectHandle->anchoredPosition().x, 60);
    EXPECT_EQ(clicks, (std::vector<bool>{false, true}));

    sw->SetIsOn(false);  // from code: no report
    scene.host().Advance(0.6);
    // The fill object is hidden once the off animation has run, and the click list still holds
    // just the two earlier entries.
    EXPECT_FALSE(fill->activeSelf());
    EXPECT_EQ(clicks.size(), 2u);
}

// A check box: its background and icons follow the state, a left click toggles it and reports,
// code may set it quietly, and setting the state it has does nothing.
struct CheckButtonTest : ::testing::Test {
    // Returns the registry's pointer instead of the address of the local sprite, which is gone
    // after the return. The tests compare sprites by this pointer.
    static const engine::Sprite* Named(const char* name) {
        engine::Sprite sprite;
        sprite.name = name;
        return engine::SpriteRegistry::Add(std::move(sprite));
    }

    UiTestScene scene;
    UIFrame::UICheckButton* box = nullptr;
    // Members initialise in the order declared, so both sprites are registered after the scene has
    // been set up.
    const engine::Sprite* normal = Named("check_normal");
    const engine::Sprite* selected = Named("check_selected");
    std::vector<bool> sent;
    engine::ScopedConnection connection;

    void SetUp() override {
        auto* root = engine::GameObject::Create("check", &scene.mainCanvas->gameObject());
        box = root->AddComponent<UIFrame::UICheckButton>();
        box->imgBg = root->AddComponent<engine::Image>();
        // The box remembers the first background it finds as its normal one, so this sprite has to
        // be set before the first change of state.
        box->imgBg->SetSprite(normal);
        box->spSelectedBg = selected;
        box->imgIcon = engine::GameObject::Create("icon", root);
        box->imgSelectedIcon = engine::GameObject::Create("iconOn", root);
        // The lambda writes to the fixture's vector. The connection is declared after it and is
        // therefore destroyed first.
        connection = box->onValueChanged.Connect([this](bool on) { sent.push_back(on); });
    }
    void Click(engine::PointerButton button = engine::PointerButton::Left) {
        PointerEventData e;
        e.button = button;
        box->OnPointerClick(e);
    }
    // Background and both icons must agree. A half-updated box satisfies neither this check nor
    // ShowsOff, so a test that expects one of them catches it.
    bool ShowsOn() const {
        return box->imgBg->sprite() == selected && box->imgSelectedIcon->activeSelf() &&
               !box->imgIcon->activeSelf();
    }
    bool ShowsOff() const {
        return box->imgBg->sprite() == normal && !box->imgSelectedIcon->activeSelf() &&
               box->imgIcon->activeSelf();
    }
};

TEST_F(CheckButtonTest, ALeftClickTogglesAndReportsOtherButtonsDoNothing) {
    Click();
    EXPECT_TRUE(box->isOn());
    EXPECT_TRUE(ShowsOn());
    Click(engine::PointerButton::Right);
    EXPECT_TRUE(box->isOn());
    Click();
    EXPECT_TRUE(ShowsOff()) << "the first background is remembered as the normal one";
    // Three clicks, two reports: the right click left no entry.
    EXPECT_EQ(sent, (std::vector<bool>{true, false}));
}

TEST_F(CheckButtonTest, CodeSetsQuietlyOrWithTheReportAndAnUnchangedValueSendsNothing) {
    box->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(ShowsOn());
    // The box is already on from the quiet call, so even the reporting setter sends nothing. Only
    // the real change to off below is recorded.
    box->SetIsOn(true);
    EXPECT_TRUE(sent.empty());
    box->SetIsOn(false);
    EXPECT_TRUE(ShowsOff());
    EXPECT_EQ(sent, (std::vector<bool>{false}));
}

TEST_F(CheckButtonTest, AnInactiveBoxIgnoresClicksAndOneWithoutASelectedLookSwapsOnlyIcons) {
    box->gameObject().SetActive(false);
    Click();
    EXPECT_FALSE(box->isOn());
    box->gameObject().SetActive(true);
    // Without a selected sprite the background keeps its normal look when the box turns on, and
    // the state shows only in the icons.
    box->spSelectedBg = nullptr;
    Click();
    EXPECT_EQ(box->imgBg->sprite(), normal);
    EXPECT_TRUE(box->imgSelectedIcon->activeSelf());
    EXPECT_FALSE(box->imgIcon->activeSelf());
}

TEST(ProgressBar, SetsTheFillAndTheCaptionWhichTheShortFormClears) {
    UiTestScene scene;
    auto* root = engine::GameObject::Create("bar", &scene.mainCanvas->gameObject());
    auto* bar = root->AddComponent<UIFrame::UIProgressBar>();
    bar->imgFill = root->AddComponent<engine::Image>();
    // The caption field is still null at this point, so the call has to work without a text.
    bar->SetProgress(0.25f);  // no caption: only the fill
    EXPECT_FLOAT_EQ(bar->imgFill->fillAmount(), 0.25f);
    bar->txtText = engine::GameObject::Create("caption", root)->AddComponent<engine::Text>();
    bar->SetProgress(0.5f, "5/10");
    EXPECT_FLOAT_EQ(bar->imgFill->fillAmount(), 0.5f);
    EXPECT_EQ(bar->txtText->text(), "5/10");
    // Leaving out the caption writes an empty text; otherwise "5/10" would stay beside a fill of
    // 0.75.
    bar->SetProgress(0.75f);
    EXPECT_FLOAT_EQ(bar->imgFill->fillAmount(), 0.75f);
    EXPECT_EQ(bar->txtText->text(), "");
}

TEST(Options, SetClampsAndSendsOnlyChanges) {
    UiTestScene scene;
    auto* root = engine::GameObject::Create("options", &scene.mainCanvas->gameObject());
    auto* options = root->AddComponent<UIFrame::UIOptions>();
    options->objChecked = engine::GameObject::Create("check", root);
    for (int i = 0; i < 4; ++i) {
        auto* o = engine::GameObject::Create("o" + std::to_string(i), root);
        // Each option gets its own place, at 0, 100, 200 and 300, so that the position check below
        // can tell which one the check mark moved to.
        o->transform().SetAnchoredPosition({100.0f * i, 0});
        o->AddComponent<engine::Text>();
        options->lstOptions.push_back(o);
    }
    std::vector<int> sent;
    engine::ScopedConnection c161 =
        options->onValueChanged.Connect([&](int i) { sent.push_back(i); });
    // With four options the valid indices are 0 to 3: 10 is cut to 3 and -3 raised to 0. The
    // repeated 2 changes nothing, so four calls give three reports.
    const std::pair<int, int> table[] = {{10, 3}, {-3, 0}, {2, 2}, {2, 2}};
    for (auto [value, expected] : table) {
        options->Set(value, true);
        EXPECT_EQ(options->selectedIndex(), expected) << value;
    }
    EXPECT_EQ(sent, (std::vector<int>{3, 0, 2}));
    EXPECT_EQ(options->objChecked->transform().position(),
              options->lstOptions[2]->transform().position());
    // Looks the label up on the option object itself, where the loop above put it.
    auto colorOf = [&](int i) {
        return options->lstOptions[i]->GetComponent<engine::Text>()->color();
    };
    EXPECT_EQ(colorOf(2), options->colChecked);
    EXPECT_EQ(colorOf(0), options->colNormal);
}

TEST(ScrollLoop, ATurnRotatesTheItemsAndRecentres) {
    UiTestScene scene;
    auto* root = engine::GameObject::Create("loop", &scene.mainCanvas->gameObject());
    auto* content = engine::GameObject::Create("content", root);
    auto* loop = root->AddComponent<UIFrame::UIScrollLoop>();
    loop->content = &content->transform();
    for (const char* name : {"a", "b", "c"}) {
        auto* item = engine::GameObject::Create(name, content);
        item->transform().SetSizeDelta({500, 500});
        loop->items.push_back(&item->transform());
    }
    std::vector<UIFrame::ScollWay> ways;
    loop->onScollComplete = [&](UIFrame::ScollWay w) { ways.push_back(w); };
    // Lets the loop start with its content and three items in place before the first drag.
    scene.host().Step();
    PointerEventData e;
    // 200 of the 500 wide item is enough to turn, while the 100 used further down is not.
    e.delta = {-200, 0};
    loop->OnDrag(e);
    loop->OnEndDrag(e);
    scene.host().Advance(0.6);
    // The first item moves to the end both among the content's children and in the items list; the
    // two orders must stay the same. The content returns to 0, so the next drag starts from the
    // centre again.
    EXPECT_EQ(content->GetChild(2)->name(), "a");
    EXPECT_EQ(loop->items.front()->gameObject().name(), "b");
    EXPECT_EQ(content->transform().anchoredPosition(), (Vector2{0, 0}));
    e.delta = {100, 0};
    loop->OnDrag(e);
    loop->OnEndDrag(e);  // short: springs back, no completion
    scene.host().Advance(0.6);
    EXPECT_EQ(ways, (std::vector<UIFrame::ScollWay>{UIFrame::ScollWay::Left}));
}

TEST(Tabs, SelectingATabDeselectsTheOthersAndShowsItsPage) {
    UiTestScene scene;
    auto* root = engine::GameObject::Create("tabs", &scene.mainCanvas->gameObject());
    // Inactive until both tabs have their group, page and backgrounds, so that nothing wakes up
    // half wired.
    root->SetActive(false);
    auto* group = root->AddComponent<UIFrame::UITabBtnGroup>();
    for (int i = 0; i < 2; ++i) {
        auto* btnObj = engine::GameObject::Create("tab" + std::to_string(i), root);
        auto* btn = btnObj->AddComponent<UIFrame::UITabButton>();
        btn->group = group;
        btn->page = engine::GameObject::Create("page", root)->AddComponent<UIFrame::UITabPage>();
        btn->bgNormal = &engine::GameObject::Create("n", btnObj)->transform();
        // The two backgrounds differ in size on purpose: the button takes the size of the one in
        // use, 260 by 120 when selected and 200 by 100 when not, which the end of the test checks.
        btn->bgNormal->SetSizeDelta({200, 100});
        btn->bgSelected = &engine::GameObject::Create("s", btnObj)->transform();
        btn->bgSelected->SetSizeDelta({260, 120});
        btn->objRedPoint = engine::GameObject::Create("red", btnObj);
        group->tabBtns.push_back(btn);
    }
    root->SetActive(true);
    auto* first = group->tabBtns[0];
    auto* second = group->tabBtns[1];
    int clicks = 0;
    engine::ScopedConnection c227 = second->onClick.Connect([&] { ++clicks; });
    PointerEventData e;
    // Selecting the first tab before the second gives the group something to deselect, and opens
    // the first page so that its red point goes out too.
    first->OnPointerClick(e);
    second->OnPointerClick(e);
    second->OnPointerClick(e);  // already selected: nothing
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(first->isSelected());
    EXPECT_TRUE(second->isSelected());
    EXPECT_TRUE(second->page->IsShowing());
    EXPECT_FALSE(first->page->IsShowing());
    EXPECT_FALSE(second->objRedPoint->activeSelf());  // its page was opened
    EXPECT_FALSE(first->objRedPoint->activeSelf());
    EXPECT_EQ(second->transform().sizeDelta(), (Vector2{260, 120}));
    EXPECT_EQ(first->transform().sizeDelta(), (Vector2{200, 100}));
}

TEST(UrlObject, AnEmailAddressBecomesAMailtoWithTheProductAsSubject) {
    // The at sign marks a mail address. Spaces in it are escaped, as in the last case where "a b"
    // becomes "a%20b", while the at sign stays; a web address is passed through unchanged, space
    // included.
    EXPECT_EQ(UIFrame::UIUrlObject::AddressFor("help@example.com"),
              "mailto:help@example.com?subject=Tilevo");
    EXPECT_EQ(UIFrame::UIUrlObject::AddressFor("https://example.com/a b"),
              "https://example.com/a b");
    EXPECT_EQ(UIFrame::UIUrlObject::AddressFor("a b@example.com"),
              "mailto:a%20b@example.com?subject=Tilevo");
}

// Offsets are multiples of the spacing, not distances: with the spacing of 2 set in the test, an
// offset of 2 means x = 4. Their number also decides how large a mesh the test builds.
struct SpacingCase {
    engine::TextAnchor alignment;
    std::string text;
    std::vector<float> offsets;  // per character, one line feed counted per line but the last
};

class TextSpacingTest : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(TextSpacingTest, MovesEachCharacterByItsAlignmentRule) {
    UiTestScene scene;
    auto* go = engine::GameObject::Create("label", &scene.mainCanvas->gameObject());
    auto* text = go->AddComponent<engine::Text>();
    text->SetText(GetParam().text);
    text->SetAlignment(GetParam().alignment);
    auto* spacing = go->AddComponent<UIFrame::Effects::TextSpacing>();
    spacing->SetTextSpacing(2);
    const auto& offsets = GetParam().offsets;
    UIFrame::Effects::TextMesh mesh;
    // Each character takes six triangle vertices and one quad, so "abc" needs 18 vertices and 3
    // quads. Both start at x = 0, so the x read afterwards is the shift itself.
    mesh.triangles.resize(offsets.size() * 6);
    mesh.quads.resize(offsets.size());
    spacing->ModifyMesh(mesh);
    for (size_t c = 0; c < offsets.size(); ++c) {
        // All six vertices of a character must move together, or its shape would be distorted. For
        // the quad one corner stands for the four.
        for (size_t v = 0; v < 6; ++v)
            EXPECT_FLOAT_EQ(mesh.triangles[c * 6 + v].position.x, offsets[c] * 2) << c;
        EXPECT_FLOAT_EQ(mesh.quads[c][3].position.x, offsets[c] * 2) << c;
    }
}

// Left keeps the first character in place: 0, 2, 4. Right keeps the last: -4, -2, 0. The centred
// line of four runs -2, 0, 2, 4, so its second character stays put. A new line starts counting
// afresh, so "c" does not move.
INSTANTIATE_TEST_SUITE_P(
    Alignments, TextSpacingTest,
    ::testing::Values(SpacingCase{engine::TextAnchor::MiddleLeft, "abc", {0, 1, 2}},
                      SpacingCase{engine::TextAnchor::MiddleCenter, "abcd", {-1, 0, 1, 2}},
                      SpacingCase{engine::TextAnchor::UpperRight, "abc", {-2, -1, 0}},
                      // "ab\n" is a line of three, "c" a line of one.
                      SpacingCase{engine::TextAnchor::LowerLeft, "ab\nc", {0, 1, 2, 0}}));

TEST(TextSpacingLines, LinesCountVerticesAndTheirLineFeeds) {
    // The first line has three characters with its line feed, so 3 * 6 = 18 vertices, numbered 0
    // to 17. The second starts at 18 and has 18 as well, because the last line has no line feed to
    // count.
    auto lines = UIFrame::Effects::TextSpacing::SplitLines("ab\ncde");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Length(), 3);
    EXPECT_EQ(lines[0].EndVertexIndex(), 17);
    EXPECT_EQ(lines[1].StartVertexIndex(), 18);
    EXPECT_EQ(lines[1].VertexCount(), 18);
}

TEST(TextSpacingLines, WithoutATextTheEffectLogsAndStops) {
    UiTestScene scene;
    auto* go = engine::GameObject::Create("bare", &scene.mainCanvas->gameObject());
    auto* spacing = go->AddComponent<UIFrame::Effects::TextSpacing>();
    UIFrame::Effects::TextMesh mesh;
    // Vertices for one character, so the mesh is not empty and the missing text alone is what
    // stops the effect.
    mesh.triangles.resize(6);
    spacing->ModifyMesh(mesh);
    EXPECT_TRUE(scene.host().log().Contains(engine::LogLevel::Error, "Missing Text component"));
}

}  // namespace uitest

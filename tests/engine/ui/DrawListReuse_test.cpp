// The draw list built from redraw marks, copying unmarked subtrees from the last frame, must
// equal the tree walked whole, command for command, after every kind of edit.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/host/TestHost.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RenderSystem.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

::testing::AssertionResult SameCommands(const DrawList& got, const DrawList& want) {
    // Sizes are compared first, so the loop below can index both lists safely by the length of
    // one.
    if (got.size() != want.size())
        return ::testing::AssertionFailure()
               << got.size() << " commands where a whole walk gives " << want.size();
    for (size_t i = 0; i < got.size(); ++i) {
        if (got[i] == want[i]) continue;
        const DrawCommand &a = got[i], &b = want[i];
        // The message shows kind, rectangle, alpha and text. A difference in some other part of
        // the command, such as the red channel, is still reported, but with equal values on both
        // sides.
        return ::testing::AssertionFailure()
               << "command " << i << " differs: kind " << static_cast<int>(a.kind) << " vs "
               << static_cast<int>(b.kind) << ", rect (" << a.rect.x << "," << a.rect.y << ","
               << a.rect.width << "," << a.rect.height << ") vs (" << b.rect.x << "," << b.rect.y
               << "," << b.rect.width << "," << b.rect.height << "), alpha " << a.color.a << " vs "
               << b.color.a << ", text \"" << a.text << "\" vs \"" << b.text << "\"";
    }
    return ::testing::AssertionSuccess();
}

// After each frame's drawing and before its end-of-frame destruction, compares the list the
// renderer received with a whole walk of the tree as it stands then.
class FrameCheck {
public:
    // The callback holds this object's address and the host by reference, so the check must not be
    // moved and the host must outlive it. Tests declare the check after the host for that reason.
    explicit FrameCheck(TestHost& host)
        : connection_(Runtime::onRender().Connect([this, &host] {
              // Counted before the early return, so the number of frames stays right after a
              // failure.
              ++frames;
              if (failed) return;  // the first difference says it all
              RenderSystem::BuildFullDrawList(full_);
              auto same = SameCommands(host.drawList(), full_);
              if (!same) {
                  failed = true;
                  ADD_FAILURE() << "frame " << frames << ": " << same.message();
              }
          })) {}

    int frames = 0;
    bool failed = false;

private:
    DrawList full_;
    // Declared last, so it is destroyed first: the callback is disconnected before the list it
    // writes to goes away.
    ScopedConnection connection_;
};

// Runs a function in its object's Update, so edits land in the middle of a frame.
class EditsInUpdate : public Component {
public:
    // May be left empty, in which case the component does nothing. It can be replaced between
    // frames.
    std::function<void()> edit;

protected:
    void Update() override {
        if (edit) edit();
    }
};

// Anchors the object to its parent's centre, so resizing the parent does not shift it. The mask
// cases rely on that when they narrow the panel and expect its children to stay in place.
GameObject* Node(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetFixed({0.5f, 0.5f}, size, pos);
    return go;
}

// A random UI of a few canvases and random edits of every kind that changes what or where
// something draws.
class RandomUi {
public:
    // Sprites and textures come first because growing the canvases already picks from them. One
    // seed drives the picks made here, so a failing seed can be run again.
    RandomUi(TestHost& host, uint32_t seed) : host_(host), rng_(seed) {
        for (const char* name : {"a", "b", "c"})
            SpriteRegistry::Add({name, 0, {0, 0, 32, 32}, {64, 64}, {4, 4, 4, 4}});
        textures_ = {host.renderer().CreateTexture(64, 32, nullptr),
                     host.renderer().CreateTexture(16, 16, nullptr)};
        for (int c = 0; c < 3; ++c) {
            Canvas* canvas = Canvas::CreateRoot("Canvas" + std::to_string(c), c);
            canvases_.emplace_back(canvas);
            for (int i = 0; i < 12; ++i) Grow(&canvas->gameObject(), 0);
        }
    }

    // One edit, picked at random.
    void Edit() {
        // With no live object left the edit is dropped. Canvas roots are not offered here; they
        // are changed by the cases that ask for a canvas.
        GameObject* go = AnyNode();
        if (!go) return;
        RectTransform& t = go->transform();
        // Pick gives 0 to 29. Cases 0 to 28 are spelled out and 29 falls to the default, so a new
        // case needs a larger number here.
        switch (Pick(30)) {
            case 0:
                t.SetAnchoredPosition({Coord(), Coord()});
                break;
            case 1:
                // Sizes may come out negative, so rectangles turned inside out are compared as
                // well.
                t.SetSizeDelta({Uniform(-50, 300), Uniform(-50, 300)});
                break;
            case 2:
                t.SetLocalScale({Uniform(0.2f, 2), Uniform(0.2f, 2), 1});
                break;
            case 3:
                // One time in four the angle is exactly 0, so a turned object also gets the chance
                // to become upright again.
                t.SetLocalRotation(Pick(4) == 0 ? 0 : Uniform(-180, 180));
                break;
            case 4:
                if (Pick(2))
                    t.SetStretch(Uniform(0, 40), Uniform(0, 40), Uniform(0, 40), Uniform(0, 40));
                else
                    t.SetPivot({Uniform(0, 1), Uniform(0, 1)});
                break;
            case 5:
                go->SetActive(!go->activeSelf());
                break;
            case 6:
                // The new parent may be a canvas root, but not the object itself or one of its
                // descendants, which would close a loop in the tree.
                if (GameObject* to = AnyNode(true); to && to != go && !to->IsChildOf(go)) {
                    if (Pick(3) == 0) t.SetAnchoredPosition({Coord(), Coord()});  // marked first
                    go->SetParent(to, Pick(2) == 0);
                }
                break;
            case 7:
                // Ranges from -1 to 4, so indices below zero and beyond the last sibling occur
                // too.
                go->SetSiblingIndex(Pick(6) - 1);
                break;
            case 8:
                // Two times out of three nothing is destroyed, which keeps the tree from shrinking
                // faster than case 17 refills it.
                if (Pick(3) == 0) Destroy(go);
                break;
            case 9:
                // Pick needs at least one choice, so an object without components is skipped.
                if (!go->components().empty())
                    Destroy(
                        go->components()[Pick(static_cast<int>(go->components().size()))].get());
                break;
            case 10:
                AddRandomComponent(go);
                break;
            case 11:
                if (!go->components().empty())
                    go->components()[Pick(static_cast<int>(go->components().size()))]->SetEnabled(
                        Pick(2) == 0);
                break;
            case 12:
                // Alpha is set to exactly 0 in a quarter of the alpha edits, since a fully
                // transparent graphic is a case of its own.
                if (auto* g = go->GetComponent<Graphic>())
                    Pick(2) ? g->SetColor(RandomColor()) : g->SetAlpha(Pick(4) ? Uniform(0, 1) : 0);
                break;
            case 13:
                if (auto* img = go->GetComponent<Image>()) EditImage(*img);
                break;
            case 14:
                if (auto* text = go->GetComponent<Text>()) EditText(*text);
                break;
            case 15:
                if (auto* raw = go->GetComponent<RawImage>()) {
                    if (Pick(4) == 0)
                        raw->SetTexture(textures_.back() + 1);  // one not made yet
                    else if (Pick(2))
                        raw->SetTexture(textures_[Pick(static_cast<int>(textures_.size()))]);
                    else
                        raw->SetUvRect({Uniform(0, 0.5f), Uniform(0, 0.5f), 0.5f, 0.5f});
                }
                break;
            case 16:
                if (auto* group = go->GetComponent<CanvasGroup>()) {
                    // Faded out and back to where it was, as often as anywhere new.
                    const float choices[] = {0, 1, 0.5f, Uniform(0, 1)};
                    // The array is filled before the pick, so the random fourth value is drawn
                    // from the generator whichever entry is used.
                    group->SetAlpha(choices[Pick(4)]);
                }
                break;
            case 17:
                Grow(go, 2);
                break;
            case 18:
                // The tween goes on for up to half a second, so it changes the colour in later
                // frames where no edit touches this object. Later edits may also hide or destroy
                // its target while it runs.
                if (auto* g = go->GetComponent<Graphic>())
                    Tweens::DOColor(g, RandomColor(), Uniform(0.05f, 0.5f));
                break;
            case 19:
                Tweens::DOAnchorPos(t, {Coord(), Coord()}, Uniform(0.05f, 0.5f));
                break;
            case 20:
                if (Pick(2))
                    Tweens::DOScale(t, Uniform(0.5f, 1.5f), Uniform(0.05f, 0.5f));
                else
                    Tweens::DOLocalRotate(t, Uniform(-90, 90), Uniform(0.05f, 0.5f));
                break;
            case 21:
                if (auto* img = go->GetComponent<Image>())
                    Pick(2) ? Tweens::DOFillAmount(img, Uniform(0, 1), 0.2f)
                            : Tweens::DOFade(img, Uniform(0, 1), 0.2f);
                break;
            case 22:
                // Cell size and spacing are assigned directly, with no setter call, so the changed
                // layout has to be picked up in some other way.
                if (auto* grid = go->GetComponent<GridLayoutGroup>()) {
                    grid->cellSize = {Uniform(20, 120), Uniform(20, 120)};
                    grid->spacing = {Uniform(0, 10), Uniform(0, 10)};
                } else if (Pick(4) == 0) {
                    go->AddComponent<GridLayoutGroup>();
                }
                break;
            case 23:
                // Width and height are picked apart, giving four screen sizes. The letterbox is
                // switched between an aspect of 0.5 and 0.
                if (Pick(2))
                    host_.SetScreenSize(Pick(2) ? 1080 : 720, Pick(2) ? 2160 : 1600);
                else
                    Camera::SetLetterboxAspect(Pick(2) ? 0.5f : 0);
                break;
            case 24:
                // The first AnyCanvas call shows that a canvas exists; the second picks again and
                // may return a different one. It cannot be null, since nothing is removed between
                // the two.
                if (auto* scaler =
                        AnyCanvas() ? AnyCanvas()->GetComponent<CanvasScaler>() : nullptr)
                    Pick(2) ? scaler->SetMatchWidthOrHeight(Uniform(0, 1))
                            : scaler->SetReferenceResolution({Pick(2) ? 1080.0f : 720.0f, 2160});
                break;
            case 25:
                // Orders run from 0 to 4, so several canvases can share one and ties are covered.
                if (Canvas* canvas = AnyCanvas()) {
                    if (Pick(3) == 0)
                        canvas->SetEnabled(!canvas->enabled());
                    else
                        canvas->SetSortingOrder(Pick(5));
                }
                break;
            case 26:
                // Registers a name that images may already be showing, with a new rectangle and
                // size. What they draw can change although no image was edited.
                SpriteRegistry::Add({SpriteName(),
                                     Pick(2),
                                     {Uniform(0, 8), 0, 32, 32},
                                     {Uniform(20, 90), Uniform(20, 90)},
                                     {2, 2, 2, 2}});
                break;
            case 27:
                // The new texture may take the number that case 15 already gave to a raw image
                // ahead of time, so an image can gain its texture without being edited.
                if (Pick(3) == 0)
                    textures_.push_back(host_.renderer().CreateTexture(8, 8, nullptr));
                break;
            case 28:
                // Half of the time this ends the tweens on the object part way. Otherwise a new
                // canvas is added now and then, while fewer than five are listed.
                if (Pick(2)) {
                    Tweens::Kill(&t);
                } else if (Pick(6) == 0 && canvases_.size() < 5) {
                    Canvas* canvas = Canvas::CreateRoot("Extra", Pick(5));
                    canvases_.emplace_back(canvas);
                    Grow(&canvas->gameObject(), 1);
                }
                break;
            default:
                // What a root canvas hangs from turned or scaled; the canvas moved below an
                // object or another canvas, or back out.
                if (Canvas* canvas = AnyCanvas()) {
                    GameObject& root = canvas->gameObject();
                    if (root.parent() && Pick(2)) {
                        RectTransform& above = root.parent()->transform();
                        if (Pick(2))
                            above.SetLocalScale({Uniform(0.5f, 2), Uniform(0.5f, 2), 1});
                        else
                            above.SetLocalRotation(Uniform(-30, 30));
                        break;
                    }
                    // Three times out of four the canvas stays where it is, so it spends many
                    // frames in one place before it moves again.
                    if (Pick(4)) break;
                    GameObject* to = go;
                    // A canvas that hangs from something goes back to the top. Otherwise it goes
                    // below the picked object or, half of the time, below a fresh holder.
                    if (root.parent()) {
                        to = nullptr;
                    } else if (Pick(2)) {
                        to = Node("holder", nullptr, {Coord(), Coord()}, {10, 10});
                        // Listed like any other node, so later edits can move, hide or destroy the
                        // holder together with the canvas below it.
                        nodes_.emplace_back(to);
                    }
                    root.SetParent(to, false);
                }
                break;
        }
    }

private:
    // Gives 0 to n - 1. n must be at least 1, as the distribution is undefined for an empty range;
    // callers test for empty lists first.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    float Uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng_);
    }
    float Coord() { return Uniform(-400, 400); }
    std::string SpriteName() { return std::string(1, "abc"[Pick(3)]); }
    Color RandomColor() { return {Uniform(0, 1), Uniform(0, 1), Uniform(0, 1), Uniform(0, 1)}; }

    // A random alive object below a canvas (canvas roots only when asked).
    GameObject* AnyNode(bool includeRoots = false) {
        // Dead entries are dropped first, so each entry can be used below without a null check.
        // Objects already marked for destruction are still alive at this point and are left out
        // separately.
        std::erase_if(nodes_, [](const WeakRef<GameObject>& w) { return !w.get(); });
        std::vector<GameObject*> pool;
        for (auto& w : nodes_)
            if (!w->IsDestroying()) pool.push_back(w.get());
        // Asked for when a new parent is wanted. This list has not been pruned here, so each
        // canvas is checked before use.
        if (includeRoots)
            for (auto& c : canvases_)
                if (c.get()) pool.push_back(&c->gameObject());
        if (pool.empty()) return nullptr;
        return pool[Pick(static_cast<int>(pool.size()))];
    }

    Canvas* AnyCanvas() {
        // Prunes canvases that were destroyed, directly or with what they hung from. Null is
        // returned when none is left.
        std::erase_if(canvases_, [](const WeakRef<Canvas>& w) { return !w.get(); });
        if (canvases_.empty()) return nullptr;
        return canvases_[Pick(static_cast<int>(canvases_.size()))].get();
    }

    // A new object under parent with random drawing, and sometimes children of its own.
    void Grow(GameObject* parent, int depth) {
        // Caps the tree so that repeated growth does not slow the runs down. Entries of destroyed
        // objects count until AnyNode next drops them.
        if (nodes_.size() > 150) return;
        GameObject* go =
            Node("n", parent, {Coord(), Coord()}, {Uniform(20, 300), Uniform(20, 300)});
        nodes_.emplace_back(go);
        AddRandomComponent(go);
        if (Pick(3) == 0) AddRandomComponent(go);
        // Each object gets 0 to 3 children, down to depth 4. Starting at 0 allows five levels;
        // starting at 2, as the growing edit does, allows three.
        if (depth < 4)
            for (int i = Pick(4); i > 0; --i) Grow(go, depth + 1);
    }

    void AddRandomComponent(GameObject* go) {
        // Out of seven picks, two give an image, one gives each of the four other kinds and one
        // adds nothing, so plain objects without any drawing occur in the tree as well.
        switch (Pick(7)) {
            case 0:
            case 1: {
                auto* img = go->AddComponent<Image>();
                if (Pick(2)) img->SetSprite(SpriteName());
                EditImage(*img);
                break;
            }
            case 2:
                EditText(*go->AddComponent<Text>());
                break;
            case 3:
                go->AddComponent<RawImage>()->SetTexture(textures_[0]);
                break;
            case 4:
                // Starts at 0.2 or more, so a new group does not hide its subtree at once. The
                // alpha edits may still take it to 0 later.
                go->AddComponent<CanvasGroup>()->SetAlpha(Uniform(0.2f, 1));
                break;
            case 5:
                go->AddComponent<RectMask2D>();
                break;
            default:
                break;  // none
        }
    }

    void EditImage(Image& img) {
        switch (Pick(5)) {
            case 0:
                // The cast takes 0 to 2 as valid values, as does the one for the fill method
                // below. A change to either enumeration has to be matched here.
                img.SetType(static_cast<Image::Type>(Pick(3)));
                break;
            case 1:
                img.SetFillMethod(static_cast<Image::FillMethod>(Pick(3)));
                img.SetFillOrigin(Pick(4));
                break;
            case 2:
                // Reaches past both ends of 0 to 1, so amounts outside the normal range are
                // compared too.
                img.SetFillAmount(Uniform(-0.2f, 1.2f));
                break;
            case 3:
                img.SetPreserveAspect(Pick(2) == 0);
                img.SetFillClockwise(Pick(2) == 0);
                break;
            default:
                // One time in four the sprite is taken away, leaving an image without one.
                img.SetSprite(Pick(4) ? SpriteRegistry::Find(SpriteName()) : nullptr);
                break;
        }
    }

    void EditText(Text& text) {
        switch (Pick(5)) {
            case 0:
                // One time in five the text becomes empty.
                text.SetText(Pick(5) ? "t" + std::to_string(Pick(1000)) : "");
                break;
            case 1:
                text.SetFontSize(Uniform(0, 80));
                text.SetBold(Pick(2) == 0);
                break;
            case 2:
                text.SetAlignment(static_cast<TextAnchor>(Pick(9)));
                text.SetLineSpacing(Uniform(0.8f, 1.5f));
                break;
            case 3:
                Pick(2) ? text.SetGradient(RandomColor(), RandomColor()) : text.ClearGradient();
                break;
            default:
                // Half of the outlines have a width of 0, so the switch between outlined and plain
                // text is covered in both directions.
                text.SetOutline(RandomColor(), Pick(2) ? Uniform(0, 4) : 0);
                break;
        }
    }

    TestHost& host_;
    std::mt19937 rng_;
    // Weak references, because edits, and the end of the frame after a Destroy, remove objects
    // this class does not own.
    std::vector<WeakRef<GameObject>> nodes_;
    std::vector<WeakRef<Canvas>> canvases_;
    // Grows and is never cut back, so the first entry is valid for new raw images and the last is
    // the newest texture.
    std::vector<int> textures_;
};

TEST(DrawListReuse, RandomEditsOfEveryKindGiveTheWholeWalksList) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        TestHost host;
        RandomUi ui(host, seed);
        // A second generator plans the frames, so the number of edits per frame does not depend on
        // how many random values the edits use up.
        std::mt19937 frames(seed * 7919u);
        // The driver sits outside the canvases and is not known to the random UI, so no edit can
        // disable or destroy it.
        auto* driver = GameObject::Create("driver")->AddComponent<EditsInUpdate>();
        int pendingInFrame = 0;
        // Counts the pending edits down to zero, so that each is made once and none is carried
        // into the next frame.
        driver->edit = [&] {
            for (; pendingInFrame > 0; --pendingInFrame) ui.Edit();
        };
        FrameCheck check(host);
        uint32_t copied = 0, unchanged = 0;
        for (int frame = 0; frame < 400 && !check.failed; ++frame) {
            // Mostly quiet frames with an edit or two, as a game's are; now and then a burst.
            const uint32_t roll = frames() % 10;
            // Of ten rolls, three give no edit, five give one and two give 0 to 11.
            const int edits = roll < 3 ? 0 : roll < 8 ? 1 : static_cast<int>(frames() % 12);
            const int between = static_cast<int>(frames() % 2);
            // At most one edit is made ahead of the frame and the rest in its Update. With 7 edits
            // and between at 1, one is made here and 6 are left for the driver.
            for (int i = 0; i < std::min(between, edits); ++i) ui.Edit();
            pendingInFrame = edits - std::min(between, edits);
            host.Step();
            // Read after the step, as these figures describe the build that step made.
            copied += RenderSystem::lastBuild().copied;
            unchanged += RenderSystem::lastBuild().unchanged ? 1 : 0;
        }
        EXPECT_EQ(check.frames, 400) << "seed " << seed;
        EXPECT_FALSE(check.failed) << "seed " << seed;
        // The runs must exercise the copies, not only whole walks.
        EXPECT_GT(copied, 400u) << "seed " << seed;
        // Frames without an edit or a running tween must be recognised as needing no new list at
        // all.
        EXPECT_GT(unchanged, 0u) << "seed " << seed;
    }
}

// A panel (image, group, mask) with three children, one of them (c) masking a child of its
// own and standing out of the panel, and a sibling subtree the edits leave alone. Drawn at one
// pixel per canvas unit: 0 panel, 1 clip, 2 a, 3 b (text), 4 c, 5 clip of c inside the
// panel's, 6 cc, 7 and 8 ends of clips, 9 other, 10 o1, 11 o2.
struct Panel {
    GameObject* root;
    GameObject* panel;
    CanvasGroup* group;
    RectMask2D* mask;
    GameObject *a, *b, *c, *cc, *other;
    EditsInUpdate* driver;
    // Set before a frame to have b destroyed in the middle of it, after the frame has begun and
    // before it is drawn.
    bool destroyInUpdate = false;

    // The order of creation is the order of drawing, and the checks address commands by index.
    // Adding or swapping an object here shifts those numbers in the tests that use this panel.
    Panel() {
        root = &Canvas::CreateRoot("Canvas")->gameObject();
        panel = Node("panel", root, {0, 0}, {400, 400});
        panel->AddComponent<Image>();
        group = panel->AddComponent<CanvasGroup>();
        mask = panel->AddComponent<RectMask2D>();
        a = Node("a", panel, {-100, 0}, {80, 80});
        a->AddComponent<Image>();
        b = Node("b", panel, {0, 0}, {80, 80});
        b->AddComponent<Text>()->SetText("b");
        // Spans x from 140 to 220 while the panel ends at 200, so the panel's mask leaves 60 of
        // its 80 units.
        c = Node("c", panel, {180, 0}, {80, 80});
        c->AddComponent<Image>();
        c->AddComponent<RectMask2D>();
        cc = Node("cc", c, {0, 0}, {40, 40});
        cc->AddComponent<Image>();
        other = Node("other", root, {0, 600}, {100, 100});
        other->AddComponent<Image>();
        for (const char* name : {"o1", "o2"})
            Node(name, other, {0, 0}, {50, 50})->AddComponent<Image>();
        driver = GameObject::Create("driver")->AddComponent<EditsInUpdate>();
        // The exchange clears the flag as it is read, so b is destroyed once. The callback holds
        // this panel's address, so the panel must stay where it was built.
        driver->edit = [this] {
            if (std::exchange(destroyInUpdate, false)) Destroy(b);
        };
    }
};

TEST(DrawListReuse, EditsEasyToMissRedrawWhatChangedAndCopyTheRest) {
    struct Case {
        const char* name;
        // Called before each frame with the frame's number from 0.
        std::function<void(Panel&, int frame)> edit;
        // More than one when the effect takes time to show, as with a destruction or a tween.
        int frames;
        // Subtrees the frames copy at least: what the edit leaves alone.
        uint32_t copies;
        // before: the list ahead of the edit; first: the frame of the edit; last: the last frame.
        std::function<void(const DrawList& before, const DrawList& first, const DrawList& last)>
            check;
    };
    const Color red{1, 0, 0, 1};
    const Case cases[] = {
        {"parent moved, children not",
         [](Panel& p, int f) {
             if (f == 0) p.panel->transform().SetAnchoredPosition({50, 0});
         },
         1, 1,
         [](const DrawList& before, const DrawList&, const DrawList& last) {
             ASSERT_EQ(last.size(), before.size());
             // The panel, both clips and everything inside move together; the other subtree, from
             // index 9, stays.
             for (size_t i : {0, 1, 2, 3, 4, 5, 6})
                 EXPECT_FLOAT_EQ(last[i].rect.x, before[i].rect.x + 50) << i;
             for (size_t i : {9, 10, 11}) EXPECT_EQ(last[i], before[i]) << i;
         }},
        {"group alpha",
         [](Panel& p, int f) {
             if (f == 0) p.group->SetAlpha(0.5f);
         },
         1, 1,
         [](const DrawList& before, const DrawList&, const DrawList& last) {
             ASSERT_EQ(last.size(), before.size());
             // Indices 1 and 5 are clips, which carry no alpha to compare.
             for (size_t i : {0, 2, 3, 4, 6}) EXPECT_FLOAT_EQ(last[i].color.a, 0.5f) << i;
             EXPECT_FLOAT_EQ(last[9].color.a, 1);
         }},
        {"group faded out and back",
         [](Panel& p, int f) { p.group->SetAlpha(f == 0 ? 0.0f : 1.0f); }, 2, 1,
         [](const DrawList& before, const DrawList& first, const DrawList& last) {
             EXPECT_EQ(first.size(), 3u);  // other and its children
             // A subtree that was missing from the last list cannot be copied from it, so its
             // return has to be drawn anew and match in full.
             EXPECT_TRUE(SameCommands(last, before));
         }},
        {"mask narrowed",
         [](Panel& p, int f) {
             // The panel's right edge moves from 200 to 150. As c starts at 140, 10 units of its
             // clip are left.
             if (f == 0) p.panel->transform().SetSizeDelta({300, 400});
         },
         1, 1,
         [](const DrawList& before, const DrawList&, const DrawList& last) {
             ASSERT_EQ(last.size(), before.size());
             EXPECT_FLOAT_EQ(last[1].rect.width, 300);
             EXPECT_EQ(last[2], before[2]);  // clipped, not moved
             EXPECT_FLOAT_EQ(before[5].rect.width, 60);
             EXPECT_FLOAT_EQ(last[5].rect.width, 10);  // c's own clip, cut by the panel's
         }},
        {"mask closed",
         [](Panel& p, int f) {
             if (f == 0) p.panel->transform().SetSizeDelta({0, 400});
         },
         1, 1,
         [](const DrawList& before, const DrawList&, const DrawList& last) {
             // Four commands remain: the panel's own image, which its mask does not cut, and the
             // three of the other subtree.
             EXPECT_EQ(last.size(), before.size() - 8);  // no clip, no children
             EXPECT_EQ(last[1], before[9]);
         }},
        {"outer mask switched off",
         [](Panel& p, int f) {
             if (f == 0) p.mask->SetEnabled(false);
         },
         1, 1,
         [](const DrawList& before, const DrawList&, const DrawList& last) {
             // The clip and its end are gone, so the commands after the panel's image move up by
             // one: c's clip from 5 to 4 and cc from 6 to 5.
             ASSERT_EQ(last.size(), before.size() - 2);
             EXPECT_EQ(last[4].kind, DrawKind::PushClip);
             EXPECT_FLOAT_EQ(last[4].rect.width, 80);  // c's clip no longer cut
             EXPECT_EQ(last[5], before[6]);
         }},
        {"mask moved up to the canvas",
         [](Panel& p, int f) {
             if (f > 0) return;
             p.mask->SetEnabled(false);
             p.root->AddComponent<RectMask2D>();
         },
         1, 0,
         // Every clip below changed, so nothing is copied.
         [](const DrawList& before, const DrawList&, const DrawList& last) {
             // The count is unchanged because one pair of clip commands leaves the panel and
             // another appears around the whole canvas.
             ASSERT_EQ(last.size(), before.size());
             EXPECT_EQ(last[0].kind, DrawKind::PushClip);  // the whole screen
             EXPECT_EQ(last[5].kind, DrawKind::PushClip);
             EXPECT_FLOAT_EQ(last[5].rect.width, 80);  // c's clip, cut by the screen only
         }},
        {"made and moved in one frame",
         [](Panel& p, int f) {
             if (f > 0) return;
             // The object is created below a and moved to o2 before a frame is drawn, so its mark
             // has to count for the new parent and not only for the old one.
             GameObject* x = Node("x", p.a, {0, 0}, {10, 10});
             x->AddComponent<Image>();
             x->SetParent(p.other->GetChild(1), false);
         },
         1, 1,
         [](const DrawList& before, const DrawList&, const DrawList& last) {
             ASSERT_EQ(last.size(), before.size() + 1);
             EXPECT_FLOAT_EQ(last[12].rect.width, 10);  // after o2, its new parent
         }},
        {"sibling reorder",
         [](Panel& p, int f) {
             if (f == 0) p.a->SetAsLastSibling();
         },
         1, 1,
         [](const DrawList& before, const DrawList&, const DrawList& last) {
             ASSERT_EQ(last.size(), before.size());
             // Covers b, c, c's clip, cc and the end of that clip, each one place earlier.
             for (size_t i = 2; i < 7; ++i) EXPECT_EQ(last[i], before[i + 1]) << i;  // b, c...
             EXPECT_EQ(last[7], before[2]);                                          // ...then a
         }},
        {"child destroyed mid-frame",
         [](Panel& p, int f) {
             if (f == 0) p.destroyInUpdate = true;
         },
         2, 1,
         [](const DrawList& before, const DrawList& first, const DrawList& last) {
             EXPECT_EQ(first.size(), before.size());  // still drawn in the frame it is destroyed
             ASSERT_EQ(last.size(), before.size() - 1);
             for (const DrawCommand& cmd : last) EXPECT_NE(cmd.kind, DrawKind::Text);
         }},
        {"tween colour",
         [red](Panel& p, int f) {
             // The tween ends after 6 of the 10 frames, so the last list shows the final colour at
             // rest.
             if (f == 0) Tweens::DOColor(p.c->GetComponent<Image>(), red, 0.1f);
         },
         10, 1,
         [red](const DrawList& before, const DrawList& first, const DrawList& last) {
             EXPECT_NE(first[4].color, before[4].color);
             EXPECT_EQ(last[4].color, red);
             EXPECT_EQ(last[6], before[6]);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own host, and the panel and the check are built on it in that order,
        // so no edit reaches the next case.
        TestHost host;
        Panel panel;
        FrameCheck check(host);
        host.Step();
        DrawList before, first;
        // Copied because the next step changes the host's list.
        before.CopyFrom(host.drawList());
        ASSERT_EQ(before.size(), 12u);
        uint32_t copied = 0;
        for (int f = 0; f < c.frames; ++f) {
            c.edit(panel, f);
            host.Step();
            if (f == 0) first.CopyFrom(host.drawList());
            copied += RenderSystem::lastBuild().copied;
        }
        // An ASSERT inside the check leaves only that function, so the expectations below still
        // run.
        c.check(before, first, host.drawList());
        EXPECT_GE(copied, c.copies);
        EXPECT_FALSE(check.failed);
    }
}

// A root canvas carries no mark when what it hangs from scales, yet draws at the new scale.
TEST(DrawListReuse, CanvasBelowAnObjectThatScalesRedraws) {
    TestHost host;
    Panel p;
    FrameCheck check(host);
    host.Step();
    DrawList before;
    before.CopyFrom(host.drawList());
    p.root->SetParent(GameObject::Create("holder"), false);
    host.Step();
    // An unscaled holder changes nothing, so a difference after the next step comes from the
    // scaling alone.
    EXPECT_TRUE(SameCommands(host.drawList(), before));
    p.root->parent()->transform().SetLocalScale({2, 2, 1});
    host.Step();
    ASSERT_EQ(host.drawList().size(), before.size());
    EXPECT_FLOAT_EQ(host.drawList()[9].rect.width, 2 * before[9].rect.width);
    EXPECT_FALSE(check.failed);
}

// A root canvas moved below another canvas stays registered and draws twice: inside the other
// canvas and on its own. Both copies follow its edits.
TEST(DrawListReuse, CanvasMovedIntoAnotherFollowsItsEditsInBoth) {
    TestHost host;
    Panel p;
    Canvas* second = Canvas::CreateRoot("Second", 1);
    GameObject* inside = Node("inside", &second->gameObject(), {0, 0}, {30, 30});
    auto* image = inside->AddComponent<Image>();
    FrameCheck check(host);
    host.Step();
    GameObject* o1 = p.other->GetChild(0);  // under no mask and no group
    second->gameObject().SetParent(o1, false);
    host.Step();
    const size_t drawnTwice = host.drawList().size();
    // The panel gives 12 commands. The image of the second canvas is drawn once inside o1 and once
    // on its own, which makes 14.
    EXPECT_EQ(drawnTwice, 14u);
    // None of these edits adds or removes a command; the alpha goes to 0.5, not 0. The empty one
    // checks a quiet frame between two edits.
    const std::function<void()> edits[] = {
        [&] {
            image->SetColor({0, 0, 1, 1});
        },
        [&] {
            o1->GetComponent<Image>()->SetColor({1, 1, 0, 1});
        },
        [&] {
            p.other->transform().SetAnchoredPosition({-120, 10});
        },
        [&] { inside->transform().SetLocalRotation(30); },
        [] {},
        [&] { o1->GetComponent<Image>()->SetAlpha(0.5f); },
        [&] { p.other->GetChild(1)->SetAsFirstSibling(); },
    };
    for (const auto& edit : edits) {
        edit();
        host.Step();
        EXPECT_EQ(host.drawList().size(), drawnTwice);
    }
    EXPECT_FALSE(check.failed);
}

TEST(DrawListReuse, OnlyTheMarkedChainIsWalked) {
    TestHost host;
    Panel p;
    FrameCheck check(host);
    host.Step();
    // The canvas root, panel, a, b, c, cc, other, o1 and o2. The driver is outside the canvas and
    // is not counted.
    EXPECT_EQ(RenderSystem::lastBuild().walked, 9u);  // the first list: every object
    host.Step();
    EXPECT_TRUE(RenderSystem::lastBuild().unchanged);

    p.cc->GetComponent<Image>()->SetColor({0, 1, 0, 1});
    host.Step();
    // Canvas, panel, c and cc walked; a, b and other (with its children) copied.
    EXPECT_EQ(RenderSystem::lastBuild().walked, 4u);
    EXPECT_EQ(RenderSystem::lastBuild().copied, 3u);

    // Setting the colour it already has must leave no mark, or the frame would not count as
    // unchanged.
    p.c->GetComponent<Image>()->SetColor(p.c->GetComponent<Image>()->color());  // no change
    host.Step();
    EXPECT_TRUE(RenderSystem::lastBuild().unchanged);

    host.SetScreenSize(540, 1080);  // every position moves
    host.Step();
    // The smaller screen halves the scale, so no old rectangle can be reused and all nine objects
    // are walked again.
    EXPECT_EQ(RenderSystem::lastBuild().walked, 9u);
    EXPECT_EQ(RenderSystem::lastBuild().copied, 0u);
    EXPECT_FALSE(check.failed);
}

}  // namespace

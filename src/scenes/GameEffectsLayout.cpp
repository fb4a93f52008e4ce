/*
 * Builds the feedback that appears over the game scene: score popup, banners, combo badge,
 * tutorial hand and flying items. Popup, banners and badge share one scheme: the object stays
 * active with a canvas group at alpha 0, and an animator clip makes it visible by starting tweens.
 * Clips first kill the tweens that could still be running on the same target, so a trigger may
 * arrive while an earlier show is in progress. The builders fill the fields of a manager or
 * animator and return it, which leaves the triggering to the caller.
 */
#include "src/scenes/GameEffectsLayout.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/FlyItems.h"
#include "src/core/GuideManager.h"
#include "src/core/ScoreManager.h"
#include "src/scenes/GameBoardLayout.h"

namespace Tile::Scenes {

namespace {

using engine::Ease;
using engine::Tweens;

constexpr engine::Color kOutline = engine::Color::FromRgb(0x2B2150);

engine::Text* AddText(engine::GameObject& parent, const std::string& name, const std::string& text,
                      float size, engine::Vector2 box, engine::Vector2 pos) {
    auto* go = engine::GameObject::Create(name, &parent);
    go->transform().SetFixed({0.5f, 0.5f}, box, pos);
    auto* t = go->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetBold(true);
    // The outline grows with the font, so large and small labels look alike: size 96 gets 7.68,
    // size 64 gets 5.12.
    t->SetOutline(kOutline, size * 0.08f);
    t->SetRaycastTarget(false);
    return t;
}

// Returns the object's canvas group and adds one only if there is none. Builders and clips can
// therefore both call it without ending up with two groups on one object.
engine::CanvasGroup* Group(engine::GameObject& go) {
    auto* g = go.GetComponent<engine::CanvasGroup>();
    return g ? g : go.AddComponent<engine::CanvasGroup>();
}

// Tweens the alpha from its present value to the given one. SetTarget ties the tween to the group,
// which is what lets Tweens::Kill(g) find it; without it an old fade would run on against a new
// show.
engine::Tween FadeGroup(engine::CanvasGroup* g, float to, float duration) {
    return Tweens::To<float>([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, to,
                             duration)
        .SetTarget(g);
}

// Pops the object in, holds it, then lifts it away while it fades. The objects stay active
// (and transparent) between shows, so their animators take triggers at once.
engine::AnimationClip PopClip(std::string name, float hold, float rise) {
    // The clip lasts for the hold plus 0.6 s of leaving, so a hold of 1.2 gives 1.8 s. The 0.35 s
    // pop runs inside the hold, and a hold shorter than that would start the lift before the pop
    // has ended.
    return {name, hold + 0.6f, [hold, rise](engine::Animator& a) {
                auto& t = a.transform();
                auto* g = Group(a.gameObject());
                // Scale and movement belong to the transform and the fade to the group, so it
                // takes both kills to stop an earlier show.
                Tweens::Kill(&t);
                Tweens::Kill(g);
                g->SetAlpha(1);
                t.SetLocalScale({0.4f, 0.4f, 1});
                Tweens::DOScale(t, 1.0f, 0.35f).SetEase(Ease::OutBack);
                const auto start = t.anchoredPosition();
                // The lift has the same delay, length and easing as the fade below, so both run in
                // step.
                Tweens::DOAnchorPosY(t, start.y + rise, 0.6f).SetDelay(hold).SetEase(Ease::InQuad);
                FadeGroup(g, 0, 0.6f).SetDelay(hold).OnComplete([&t, start] {
                    t.SetAnchoredPosition(start);
                });
            }};
}

// Builds a line of text on a soft glow with a "Show" clip. The caller passes textOut to receive
// the label, or null if it needs only the animator.
engine::Animator* Banner(engine::GameObject& parent, const std::string& name,
                         const std::string& text, float size, float y, engine::Text** textOut) {
    auto* root = engine::GameObject::Create(name, &parent);
    root->transform().SetFixed({0.5f, 0.5f}, {1000, 200}, {0, y});
    auto* glow = root->AddComponent<engine::Image>();
    glow->SetSprite("light_flash");
    glow->SetColor({1, 1, 1, 0.35f});
    glow->SetRaycastTarget(false);
    engine::Text* t = AddText(*root, "txt" + name, text, size, {1000, 200}, {0, 0});
    if (textOut) *textOut = t;
    auto* anim = root->AddComponent<engine::Animator>();
    anim->AddClip("Show", PopClip("Show", 1.2f, 60));
    // Alpha 0 hides glow and text together, while the object stays active for its animator.
    Group(*root)->SetAlpha(0);
    return anim;
}

}  // namespace

ScoreManager* BuildScorePopup(engine::GameObject& screen) {
    auto* layer = engine::GameObject::Create("ScoreLayer", &screen);
    // The layer covers the screen, so the popup and banner offsets count from the screen's centre.
    layer->transform().SetStretch();
    auto* manager = layer->AddComponent<ScoreManager>();

    auto* popup = engine::GameObject::Create("ScorePopup", layer);
    popup->transform().SetFixed({0.5f, 0.5f}, {600, 300});
    manager->txtAddScore = AddText(*popup, "txtAddScore", "+0", 96, {600, 120}, {0, -20});
    // The glow is created before txtWord at the same spot, so the word is drawn on top of it.
    manager->imgWord = engine::GameObject::Create("imgWord", popup)->AddComponent<engine::Image>();
    manager->imgWord->transform().SetFixed({0.5f, 0.5f}, {520, 130}, {0, 90});
    manager->imgWord->SetSprite("light_flash");
    manager->imgWord->SetColor({1, 1, 1, 0.3f});
    manager->imgWord->SetRaycastTarget(false);
    manager->txtWord = AddText(*popup, "txtWord", "", 104, {900, 140}, {0, 90});
    manager->txtCombo = AddText(*popup, "txtCombo", "", 64, {200, 80}, {150, 160});
    auto* comboEffect = engine::GameObject::Create("objComboEffect", popup);
    comboEffect->transform().SetFixed({0.5f, 0.5f}, {420, 420});
    auto* sparkle = comboEffect->AddComponent<engine::Image>();
    sparkle->SetSprite("sparkle");
    sparkle->SetColor({1, 0.95f, 0.6f, 0.8f});
    sparkle->SetRaycastTarget(false);
    // The sparkle is created last and would cover the texts. Index 0 moves it behind them.
    comboEffect->SetSiblingIndex(0);
    manager->objComboEffect = comboEffect;
    manager->animator = popup->AddComponent<engine::Animator>();
    manager->animator->AddClip("ShowScore", PopClip("ShowScore", 0.6f, 120));
    // Both clips drive the same popup, so starting one ends the other's tweens. The combo version
    // stays longer, 1.5 s in all against 1.2 s.
    manager->animator->AddClip("ShowCombo", PopClip("ShowCombo", 0.9f, 140));
    Group(*popup)->SetAlpha(0);

    // The manager receives this banner's label as well as its animator. For the high score banner
    // it gets the animator only, hence the nullptr there.
    manager->animUnbelievable =
        Banner(*layer, "Unbelievable", "Unbelievable!", 120, kBoardY, &manager->txtUnbelievable);
    manager->animNewHighScore =
        Banner(*layer, "NewHighScore", "New Best!", 110, kBoardY + 300, nullptr);

    // Gradients by colour id, light on top.
    const std::vector<std::pair<uint32_t, uint32_t>> gradients = {
        {0xFFF27A, 0xFF8A3D}, {0x9BF6FF, 0x2E8BFF}, {0xFFE48A, 0xF2A516},
        {0xB7FF9B, 0x2FBF5A}, {0xFFB3D1, 0xE8457A}, {0xFFF3A1, 0xFFB020},
        {0xD6B8FF, 0x8A52F2}, {0xA8FFF0, 0x19BFA8}, {0xFFC2A8, 0xF0643C}};
    // The order of the pairs becomes the index in colorGradients, so pairs must not be reordered
    // or left out. There are nine, as many as the clear beam templates.
    for (auto [top, bottom] : gradients)
        manager->colorGradients.push_back(
            {engine::Color::FromRgb(top), engine::Color::FromRgb(bottom)});
    for (const char* word :
         {"word_gold", "word_great", "word_excellent", "word_amazing", "word_unbelievable"})
        manager->audioClipWords.push_back({word});
    // Appends the clips clear_0 to clear_7 so that the list index equals the number in the name.
    // The combo clips below follow the same rule with 0 to 3.
    for (int c = 0; c < 8; ++c) manager->audioClipClears.push_back({"clear_" + std::to_string(c)});
    for (int k = 0; k < 4; ++k) manager->audioClipCombos.push_back({"combo_" + std::to_string(k)});
    return manager;
}

engine::Animator* BuildComboBadge(engine::GameObject& screen) {
    auto* badge = engine::GameObject::Create("objCombo", &screen);
    // The centre lies at 110 + 480 + 70 = 660. With a height of 90 the badge starts at 615, just
    // above the board frame, which ends at 610.
    badge->transform().SetFixed({0.5f, 0.5f}, {360, 90}, {0, kBoardY + kBoardCell * 4 + 70});
    auto* bg = badge->AddComponent<engine::Image>();
    bg->SetSprite("btn_yellow");
    bg->SetType(engine::Image::Type::Sliced);
    bg->SetRaycastTarget(false);
    AddText(*badge, "txtComboBadge", "COMBO", 56, {360, 90}, {0, 0});
    auto* anim = badge->AddComponent<engine::Animator>();
    // Unlike PopClip this has no fade at the end: the badge stays visible until "Hide" is
    // triggered.
    anim->AddClip("Show", {"ComboShow", 0.3f, [](engine::Animator& a) {
                               auto& t = a.transform();
                               auto* g = Group(a.gameObject());
                               Tweens::Kill(&t);
                               Tweens::Kill(g);
                               g->SetAlpha(1);
                               t.SetLocalScale({1.35f, 1.35f, 1});
                               Tweens::DOScale(t, 1.0f, 0.3f).SetEase(Ease::OutBack);
                           }});
    // Kills only the fade, so a scale tween still running from "Show" can finish. The new fade
    // starts from whatever alpha the group has at that moment.
    anim->AddClip("Hide", {"ComboHide", 0.25f, [](engine::Animator& a) {
                               auto* g = Group(a.gameObject());
                               Tweens::Kill(g);
                               FadeGroup(g, 0, 0.25f);
                           }});
    Group(*badge)->SetAlpha(0);
    return anim;
}

GuideManager* BuildGuide(engine::GameObject& screen) {
    auto* root = engine::GameObject::Create("Guide", &screen);
    root->transform().SetStretch();
    auto* guide = root->AddComponent<GuideManager>();
    auto* hand = engine::GameObject::Create("rtHand", root);
    // The fingertip, near the picture's top-left, is the point that travels.
    hand->transform().SetFixed({0.5f, 0.5f}, {150, 150});
    // Position refers to the pivot, so moving the hand puts the fingertip on the target. In the
    // 150 square this point is 45 from the left and 22.5 from the top.
    hand->transform().SetPivot({0.3f, 0.85f});
    auto* finger = hand->AddComponent<engine::Image>();
    finger->SetSprite("icon_hand");
    finger->SetRaycastTarget(false);
    guide->rtHand = &hand->transform();
    // At 110 + 480 + 200 = 790 with a height of 160, the hint starts at 710 and so clears the
    // combo badge, whose top is at 705.
    guide->txtHint =
        AddText(*root, "txtHint", "", 80, {1000, 160}, {0, kBoardY + kBoardCell * 4 + 200});
    guide->CheckRefs();
    return guide;
}

FlyItems* BuildFlyItems(engine::GameObject& screen) {
    auto* root = engine::GameObject::Create("FlyItems", &screen);
    root->transform().SetStretch();
    auto* fly = root->AddComponent<FlyItems>();
    // This prefab is kept in the component's field and not registered by name. It fixes only the
    // size and switches touches off; no sprite is set here.
    fly->objItem = engine::Prefab("FlyItem", [](engine::GameObject& item) {
        item.transform().SetFixed({0.5f, 0.5f}, {80, 80});
        item.AddComponent<engine::Image>()->SetRaycastTarget(false);
    });
    return fly;
}

}  // namespace Tile::Scenes

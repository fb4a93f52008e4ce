/*
 * Helpers that put pictures, texts, icon buttons and a pulse clip on interface objects, and the
 * common layout of the end-of-game dialogs built from them. The Add functions that create a child
 * anchor it to the middle of its parent, so positions are offsets from that centre with y pointing
 * up. BuildEndScoreLayout fills the dialog's fields with the pieces it makes and returns the body,
 * so a screen can add its own extras to it.
 */
#include "src/scenes/ScreensLook.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/AudiosConfig.h"
#include "src/media/AudioSource.h"
#include "src/scenes/PanelLook.h"
#include "src/ui/screens/UIEndScoreDialog.h"

namespace Tile::Scenes {

engine::Image* AddPicture(engine::GameObject& parent, const std::string& name, const char* sprite,
                          engine::Vector2 size, engine::Vector2 position, engine::Color color) {
    auto* go = engine::GameObject::Create(name, &parent);
    go->transform().SetFixed({0.5f, 0.5f}, size, position);
    auto* image = go->AddComponent<engine::Image>();
    // An unknown sprite name just leaves the image without a sprite; the object is still made and
    // callers still get an image back.
    if (const engine::Sprite* s = engine::SpriteRegistry::Find(sprite)) image->SetSprite(s);
    image->SetPreserveAspect(true);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* AddTextAt(engine::GameObject& parent, const std::string& name,
                        const std::string& text, float fontSize, engine::Color color,
                        engine::Vector2 size, engine::Vector2 position) {
    engine::Text* label = AddLabel(parent, name, text, fontSize, color);
    label->transform().SetFixed({0.5f, 0.5f}, size, position);
    return label;
}

engine::Button* AddIconButton(engine::GameObject& parent, const std::string& name,
                              const std::string& caption, const char* sprite, const char* icon,
                              engine::Vector2 size, engine::Vector2 position) {
    engine::Button* button = AddButton(parent, name, caption, sprite, size, position);
    // The icon is sized from the button's height and starts a quarter of that height in from the
    // left edge. On a 640 x 180 button it is 111.6 wide and centred at x -219.2, so it begins 45
    // units from the edge.
    const float iconSize = size.y * 0.62f;
    AddPicture(button->gameObject(), "icon", icon, {iconSize, iconSize},
               {-size.x * 0.5f + iconSize * 0.5f + size.y * 0.25f, 4});
    // The caption moves right of the icon, a little smaller than on a plain button.
    if (engine::GameObject* label = button->gameObject().Find("txt")) {
        // The left margin equals the icon's right edge (45 + 111.6 = 156.6 on a 640 x 180 button),
        // so the caption is laid out in the remaining width and never under the icon.
        label->transform().SetStretch(iconSize + size.y * 0.25f, 0, 0, 0);
        label->GetComponent<engine::Text>()->SetFontSize(size.y * 0.36f);
    }
    return button;
}

engine::Button* AddRoundButton(engine::GameObject& parent, const std::string& name,
                               const char* sprite, const char* icon, float diameter,
                               engine::Vector2 position) {
    engine::Button* button = AddButton(parent, name, "", sprite, {diameter, diameter}, position);
    AddPicture(button->gameObject(), "icon", icon, {diameter * 0.6f, diameter * 0.6f}, {0, 4});
    return button;
}

void AddPulseClip(engine::Animator& animator, const std::string& trigger, float scale) {
    // The scale is captured by value because the clip runs after this function has returned. The
    // object jumps to that scale and eases back to 1 over the same 0.3 seconds the clip lasts;
    // OutBack runs slightly past 1 before it settles.
    animator.AddClip(trigger,
                     {trigger, 0.3f, [scale](engine::Animator& a) {
                          engine::RectTransform& t = a.transform();
                          t.SetLocalScale({scale, scale, 1});
                          engine::Tweens::DOScale(t, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
                      }});
}

engine::GameObject* BuildEndScoreLayout(engine::GameObject& root, UI::UIEndScoreDialog& dialog,
                                        const std::string& title) {
    engine::GameObject* body = BuildDialogLook(root, dialog, title, {940, 1260});
    AddTextAt(*body, "txtScoreCaption", "Score", 56, kScreenInk, {600, 80}, {0, 380});
    dialog.txtScore = AddTextAt(*body, "txtScore", "0", 180, kScreenGold, {800, 220}, {0, 250});
    dialog.txtScore->SetOutline(kScreenInk, 6);
    // The score's box ends at y 140 and this button starts at -110, which leaves 250 units between
    // them for a screen's extras.
    dialog.btnRestart = AddIconButton(*body, "btnRestart", "Play Again", "btn_green", "icon_replay",
                                      {640, 180}, {0, -200});
    dialog.btnBack =
        AddIconButton(*body, "btnBack", "Home", "btn_yellow", "icon_home", {440, 140}, {0, -390});
    auto* source = root.AddComponent<FrameWork::AudioSource>();
    // The sound does not start by itself, and it loops so that it can last as long as the counting
    // takes.
    source->playOnAwake = false;
    source->loop = true;
    source->clip = AudiosConfig::Instance().timing.Get();
    dialog.audioSource = source;
    engine::Check::Refs(title, {{"UIEndScoreDialog.txtScore", dialog.txtScore},
                                {"UIEndScoreDialog.btnRestart", dialog.btnRestart},
                                {"UIEndScoreDialog.btnBack", dialog.btnBack},
                                {"UIEndScoreDialog.audioSource", dialog.audioSource}});
    return body;
}

}  // namespace Tile::Scenes

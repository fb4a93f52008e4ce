/*
 * Holds the building blocks from which screens and dialogs are put together. AddImage and AddLabel
 * fill single objects, AddButton combines the two, and the two look builders lay out whole roots.
 * Children are created from back to front, so callers add their own content after the look.
 * BuildDialogLook also connects the dialog with its animation.
 */
#include "src/scenes/PanelLook.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ui/framework/UIDialog.h"
#include "src/ui/framework/UIDialogAnim.h"

namespace Tile::Scenes {

namespace {
constexpr engine::Color kInk = engine::Color::FromRgb(0x5A3E2B);
constexpr engine::Color kPanelColor = engine::Color::FromRgb(0xFFF7EA);
constexpr float kTitleBand = 150;
}  // namespace

engine::Image* AddImage(engine::GameObject& go, const char* sprite, engine::Color color) {
    auto* image = go.AddComponent<engine::Image>();
    // When no sprite has that name, the image stays a plain rectangle in the given colour and is
    // still returned. Slicing lets one picture stretch to any size without distorting its corners.
    if (const engine::Sprite* s = engine::SpriteRegistry::Find(sprite)) {
        image->SetSprite(s);
        image->SetType(engine::Image::Type::Sliced);
    }
    image->SetColor(color);
    return image;
}

engine::Text* AddLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                       float fontSize, engine::Color color) {
    auto* go = engine::GameObject::Create(name, &parent);
    // Fills the parent by default; AddTextAt replaces this with a fixed box.
    go->transform().SetStretch();
    auto* label = go->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetBold(true);
    // Keeps the caption from catching taps meant for the button under it.
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* AddButton(engine::GameObject& parent, const std::string& name,
                          const std::string& caption, const char* sprite, engine::Vector2 size,
                          engine::Vector2 position) {
    auto* go = engine::GameObject::Create(name, &parent);
    go->transform().SetFixed({0.5f, 0.5f}, size, position);
    auto* image = AddImage(*go, sprite, engine::Color::white());
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    // The caption takes 45% of the height, 67.5 for a button 150 high. AddIconButton looks this
    // child up by the name "txt", so the two must change together.
    auto* label = AddLabel(*go, "txt", caption, size.y * 0.45f, engine::Color::white());
    label->SetOutline(engine::Color(0, 0, 0, 0.25f), 3);
    return button;
}

engine::GameObject* BuildDialogLook(engine::GameObject& root, UIFrame::UIDialog& dialog,
                                    const std::string& title, engine::Vector2 bodySize) {
    root.transform().SetStretch();
    // Created before the body so that it lies behind it.
    auto* maskObj = engine::GameObject::Create("mask", &root);
    maskObj->transform().SetStretch();
    auto* mask = AddImage(*maskObj, "mask", engine::Color::black());

    auto* body = engine::GameObject::Create("body", &root);
    body->transform().SetFixed({0.5f, 0.5f}, bodySize);
    AddImage(*body, "panel", kPanelColor);
    auto* band = engine::GameObject::Create("title", body);
    // Anchored to the body's top edge, so the zero in the size delta means full body width. The
    // band covers the space from 20 to 170 units below that edge; content should start lower.
    band->transform().SetAnchors({0, 1}, {1, 1});
    band->transform().SetPivot({0.5f, 1});
    band->transform().SetSizeDelta({0, kTitleBand});
    band->transform().SetAnchoredPosition({0, -20});
    AddLabel(*band, "txtTitle", title, 64, kInk);

    // The dialog needs its body, and the animation needs both the dialog and the mask.
    dialog.transDlg = &body->transform();
    auto* anim = root.AddComponent<UIFrame::UIDialogAnim>();
    anim->uiDialog = &dialog;
    anim->imgBlendMask = mask;
    anim->hasHideAnim = true;
    return body;
}

void BuildScreenLook(engine::GameObject& root, const std::string& title, engine::Color background) {
    root.transform().SetStretch();
    auto* bg = engine::GameObject::Create("bg", &root);
    bg->transform().SetStretch();
    // No sprite is set, so the background is a flat colour.
    bg->AddComponent<engine::Image>()->SetColor(background);
    auto* bar = engine::GameObject::Create("top", &root);
    // Follows the screen's width along the top edge, with a fixed height of 260.
    bar->transform().SetAnchors({0, 1}, {1, 1});
    bar->transform().SetPivot({0.5f, 1});
    bar->transform().SetSizeDelta({0, 260});
    AddImage(*bar, "panel", engine::Color(1, 1, 1, 0.85f));
    AddLabel(*bar, "txtTitle", title, 80, kInk);
}

}  // namespace Tile::Scenes

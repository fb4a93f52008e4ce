/*
 * Each builder creates an object under the given parent, sets its rectangle, adds an Image or Text
 * and returns that component for further styling. Raycasts are switched off on all of them, so a
 * widget that should take taps must switch them on again, as the gallery's sound buttons do.
 */
#include "app/tilevo/UiFactory.h"

#include "engine/core/RectTransform.h"

using namespace engine;

namespace tilevo::app {

Image* MakeImage(GameObject* parent, std::string name, std::string_view sprite, Vector2 position,
                 Vector2 size, Image::Type type, Vector2 anchor) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->transform().SetFixed(anchor, size, position);
    Image* image = go->AddComponent<Image>();
    // An empty name leaves the sprite unset, which lets a caller build an invisible group.
    if (!sprite.empty()) image->SetSprite(sprite);
    image->SetType(type);
    image->SetRaycastTarget(false);
    return image;
}

Text* MakeText(GameObject* parent, std::string name, std::string text, Vector2 position,
               Vector2 size, float fontSize, Color color, TextAnchor alignment, Vector2 anchor) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->transform().SetFixed(anchor, size, position);
    Text* t = go->AddComponent<Text>();
    t->SetText(std::move(text));
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(alignment);
    t->SetRaycastTarget(false);
    return t;
}

Image* MakeBackground(GameObject* parent, std::string_view sprite) {
    GameObject* go = GameObject::Create("Background", parent);
    // Stretched to the parent, so it needs no size or position.
    go->transform().SetStretch();
    Image* image = go->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace tilevo::app

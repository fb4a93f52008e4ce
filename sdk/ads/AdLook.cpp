/*
 * Helpers that the banner and the full-screen ad build their layouts from. Box makes a placed
 * container, Paint adds an image to an existing object, and Label adds a child text; each returns
 * what it made so the caller can adjust it or attach a button.
 */
#include "sdk/ads/AdLook.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace adsim::look {

engine::GameObject* Box(engine::GameObject& parent, const char* name, engine::Vector2 anchor,
                        engine::Vector2 size, engine::Vector2 position) {
    auto* go = engine::GameObject::Create(name, &parent);
    go->transform().SetFixed(anchor, size, position);
    return go;
}

engine::Image* Paint(engine::GameObject& go, const char* sprite, engine::Color color) {
    auto* image = go.AddComponent<engine::Image>();
    if (sprite) {
        // A name the registry does not know is no error: the image just gets no sprite and keeps
        // its tint.
        if (const engine::Sprite* s = engine::SpriteRegistry::Find(sprite)) {
            image->SetSprite(s);
            image->SetType(engine::Image::Type::Sliced);
        }
    }
    image->SetColor(color);
    return image;
}

engine::Text* Label(engine::GameObject& parent, const char* name, const std::string& text,
                    float size, engine::Color color, bool bold, engine::TextAnchor align) {
    auto* go = engine::GameObject::Create(name, &parent);
    // The text takes its area from the parent, so callers size the box and not the label.
    go->transform().SetStretch();
    auto* label = go->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetBold(bold);
    label->SetAlignment(align);
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace adsim::look

#include "sdk/ads/AdBannerView.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticResets.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace adsim {

namespace {

// Over the game's panels and toast, under a full-screen ad.
constexpr int kSortingOrder = 2000;
constexpr engine::Color kStrip = engine::Color::FromRgb(0xF4F5F8);
constexpr engine::Color kEdge = engine::Color::FromRgb(0xC9CDD8);
constexpr engine::Color kInk = engine::Color::FromRgb(0x1E2230);
constexpr engine::Color kMuted = engine::Color::FromRgb(0x6B7080);
constexpr engine::Color kBadge = engine::Color::FromRgb(0xFFC400);

engine::GameObject* Part(engine::GameObject& parent, const char* name, engine::Vector2 anchor,
                         engine::Vector2 size, engine::Vector2 position) {
    auto* go = engine::GameObject::Create(name, &parent);
    go->transform().SetFixed(anchor, size, position);
    return go;
}

engine::Image* Fill(engine::GameObject& go, const char* sprite, engine::Color color) {
    auto* image = go.AddComponent<engine::Image>();
    if (sprite) {
        if (const engine::Sprite* s = engine::SpriteRegistry::Find(sprite)) {
            image->SetSprite(s);
            image->SetType(engine::Image::Type::Sliced);
        }
    }
    image->SetColor(color);
    return image;
}

engine::Text* Words(engine::GameObject& parent, const char* name, const std::string& text,
                    float size, engine::Color color, bool bold,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    auto* go = engine::GameObject::Create(name, &parent);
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

}  // namespace

AdBannerView* AdBannerView::Instance() {
    if (_instance) return _instance;
    engine::Canvas* canvas = engine::Canvas::CreateRoot(kObjectName, kSortingOrder);
    engine::DontDestroyOnLoad(&canvas->gameObject());
    return canvas->gameObject().AddComponent<AdBannerView>();
}

void AdBannerView::Show(const std::string& network, std::function<void()> onClick) {
    AdBannerView* view = Instance();
    view->_onClick = std::move(onClick);
    view->_network->SetText(network);
    view->_strip->SetActive(true);
}

void AdBannerView::Hide() {
    if (!_instance) return;
    _instance->_strip->SetActive(false);
    _instance->_onClick = nullptr;
}

bool AdBannerView::IsShowing() {
    return _instance && _instance->_strip->activeSelf();
}

std::string AdBannerView::Network() {
    return IsShowing() ? _instance->_network->text() : std::string{};
}

AdBannerView::~AdBannerView() {
    if (_instance == this) _instance = nullptr;
}

void AdBannerView::ResetStatics() {
    _instance = nullptr;
}

void AdBannerView::Awake() {
    _instance = this;
    _strip = engine::GameObject::Create(kButton, &gameObject());
    _strip->transform().SetAnchors({0, 0}, {1, 0});
    _strip->transform().SetPivot({0.5f, 0});
    _strip->transform().SetSizeDelta({0, static_cast<float>(kHeight)});
    _strip->transform().SetAnchoredPosition({0, 0});
    auto* back = Fill(*_strip, nullptr, kStrip);
    auto* button = _strip->AddComponent<engine::Button>();
    button->SetTargetGraphic(back);
    button->onClick().Connect([this] {
        if (_onClick) _onClick();
    });

    auto* edge = engine::GameObject::Create("adBannerEdge", _strip);
    edge->transform().SetAnchors({0, 1}, {1, 1});
    edge->transform().SetPivot({0.5f, 1});
    edge->transform().SetSizeDelta({0, 4});
    Fill(*edge, nullptr, kEdge)->SetRaycastTarget(false);

    auto* badge = Part(*_strip, "adBannerBadge", {0, 0.5f}, {96, 64}, {80, 0});
    Fill(*badge, "panel", kBadge)->SetRaycastTarget(false);
    Words(*badge, "txtAdBadge", "Ad", 40, kInk, true);

    auto* title = Part(*_strip, "adBannerTitle", {0, 0.5f}, {640, 70}, {470, 24});
    Words(*title, "txtAdBannerTitle", "Test banner", 46, kInk, true,
          engine::TextAnchor::MiddleLeft);
    auto* network = Part(*_strip, "adBannerNetwork", {0, 0.5f}, {640, 56}, {470, -34});
    _network = Words(*network, "txtAdBannerNetwork", "", 34, kMuted, false,
                     engine::TextAnchor::MiddleLeft);

    auto* open = Part(*_strip, "adBannerOpen", {1, 0.5f}, {220, 96}, {-140, 0});
    Fill(*open, "btn_blue", engine::Color::white())->SetRaycastTarget(false);
    Words(*open, "txtAdBannerOpen", "Open", 44, engine::Color::white(), true);

    _strip->SetActive(false);
}

}  // namespace adsim

TILEVO_REGISTER_RESET(adsim::AdBannerView);

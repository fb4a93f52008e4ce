/*
 * Shows a test ad banner as a strip along the bottom edge, on a root canvas of its own that is
 * kept across scene loads. The first Show creates the canvas and view through Instance, and Awake
 * builds the strip, hidden. After that, showing and hiding only switch the strip on and off, while
 * the view stays reachable through _instance. Hiding or querying the banner does not create it.
 */
#include "sdk/ads/AdBannerView.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticResets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdLook.h"

namespace adsim {

namespace {

// Over the game's panels and toast, under a full-screen ad.
constexpr int kSortingOrder = 2000;
constexpr engine::Color kStrip = look::kPaper;
constexpr engine::Color kEdge = engine::Color::FromRgb(0xC9CDD8);

}  // namespace

AdBannerView* AdBannerView::Instance() {
    if (_instance) return _instance;
    engine::Canvas* canvas = engine::Canvas::CreateRoot(kObjectName, kSortingOrder);
    engine::DontDestroyOnLoad(&canvas->gameObject());
    return canvas->gameObject().AddComponent<AdBannerView>();
}

void AdBannerView::Show(const std::string& network, std::function<void()> onClick) {
    // Awake must have run by the time Instance returns, since _network and _strip are used
    // straight away. A repeated Show replaces the handler and the network name.
    AdBannerView* view = Instance();
    view->_onClick = std::move(onClick);
    view->_network->SetText(network);
    view->_strip->SetActive(true);
}

void AdBannerView::Hide() {
    if (!_instance) return;
    _instance->_strip->SetActive(false);
    // Dropping the handler also releases whatever it captured.
    _instance->_onClick = nullptr;
}

bool AdBannerView::IsShowing() {
    return _instance && _instance->_strip->activeSelf();
}

std::string AdBannerView::Network() {
    return IsShowing() ? _instance->_network->text() : std::string{};
}

AdBannerView::~AdBannerView() {
    // The check keeps a late destruction of an old view from clearing the pointer to a newer one.
    if (_instance == this) _instance = nullptr;
}

void AdBannerView::ResetStatics() {
    // Only forgets the view without destroying it; the next Instance call builds another.
    _instance = nullptr;
}

void AdBannerView::Awake() {
    _instance = this;
    _strip = engine::GameObject::Create(kButton, &gameObject());
    // Anchored to both bottom corners with a zero width delta, the strip spans the full canvas
    // width; the bottom pivot makes kHeight extend upwards.
    _strip->transform().SetAnchors({0, 0}, {1, 0});
    _strip->transform().SetPivot({0.5f, 0});
    _strip->transform().SetSizeDelta({0, static_cast<float>(kHeight)});
    _strip->transform().SetAnchoredPosition({0, 0});
    auto* back = look::Paint(*_strip, nullptr, kStrip);
    auto* button = _strip->AddComponent<engine::Button>();
    button->SetTargetGraphic(back);
    // The handler is read at click time, so this one connection serves every later Show; it may be
    // empty.
    button->onClick().Connect(*button, [this] {
        if (_onClick) _onClick();
    });

    auto* edge = engine::GameObject::Create("adBannerEdge", _strip);
    edge->transform().SetAnchors({0, 1}, {1, 1});
    // With its pivot at the top, the 4-unit edge line lies inside the strip.
    edge->transform().SetPivot({0.5f, 1});
    edge->transform().SetSizeDelta({0, 4});
    // Decorations take no raycasts, so a press on them reaches the strip's button.
    look::Paint(*edge, nullptr, kEdge)->SetRaycastTarget(false);

    auto* badge = look::Box(*_strip, "adBannerBadge", {0, 0.5f}, {96, 64}, {80, 0});
    look::Paint(*badge, "panel", look::kBadge)->SetRaycastTarget(false);
    look::Label(*badge, "txtAdBadge", "Ad", 40, look::kInk, true);

    auto* title = look::Box(*_strip, "adBannerTitle", {0, 0.5f}, {640, 70}, {470, 24});
    look::Label(*title, "txtAdBannerTitle", "Test banner", 46, look::kInk, true,
                engine::TextAnchor::MiddleLeft);
    auto* network = look::Box(*_strip, "adBannerNetwork", {0, 0.5f}, {640, 56}, {470, -34});
    _network = look::Label(*network, "txtAdBannerNetwork", "", 34, look::kMuted, false,
                           engine::TextAnchor::MiddleLeft);

    auto* open = look::Box(*_strip, "adBannerOpen", {1, 0.5f}, {220, 96}, {-140, 0});
    look::Paint(*open, "btn_blue", engine::Color::white())->SetRaycastTarget(false);
    look::Label(*open, "txtAdBannerOpen", "Open", 44, engine::Color::white(), true);

    // Hidden last, so IsShowing stays false until Show has supplied a network and handler.
    _strip->SetActive(false);
}

}  // namespace adsim

TILEVO_REGISTER_RESET(adsim::AdBannerView);

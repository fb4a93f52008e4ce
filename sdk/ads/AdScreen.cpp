/*
 * Puts one simulated full-screen ad over the game and stops the game while it is up. Present
 * creates the single screen object on first use, Open fills the card and freezes clock, sound and
 * app, Update runs the countdown, and Finish undoes the freeze and reports the close. An engaged
 * _show means an ad is on screen; Present, Close, Update and the action button test it before
 * acting. A close by tap, by code or by the simulated viewer ends in Finish, so the game is
 * resumed in one place.
 */
#include "sdk/ads/AdScreen.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdLook.h"

namespace adsim {

namespace {

// Above the game's panels (below 1000) and its toast (1000), and above the banner.
constexpr int kScreenSortingOrder = 3000;
constexpr engine::Color kVeil{0.05f, 0.06f, 0.09f, 0.94f};
constexpr engine::Color kCard = look::kPaper;
constexpr engine::Color kCreative = engine::Color::FromRgb(0x3347C8);
constexpr engine::Color kTrack = engine::Color::FromRgb(0xD6D9E2);
constexpr engine::Color kFill = engine::Color::FromRgb(0x2BB673);

std::string KindTitle(AdKind kind) {
    switch (kind) {
        case AdKind::Rewarded:
            return "Rewarded video";
        case AdKind::AppOpen:
            return "App-open ad";
        default:
            return "Interstitial";
    }
}

}  // namespace

AdScreen* AdScreen::Instance() {
    if (_instance) return _instance;
    engine::Canvas* canvas = engine::Canvas::CreateRoot(kObjectName, kScreenSortingOrder);
    engine::DontDestroyOnLoad(&canvas->gameObject());
    // Open uses the widgets that Build makes, so Awake must have run, and set _instance, by the
    // time AddComponent returns.
    return canvas->gameObject().AddComponent<AdScreen>();
}

bool AdScreen::Present(const AdShow& show, AdScreenHandlers handlers) {
    if (_instance && _instance->_show) return false;
    Instance()->Open(show, std::move(handlers));
    return true;
}

std::optional<AdShow> AdScreen::Showing() {
    return _instance ? _instance->_show : std::nullopt;
}

void AdScreen::Close() {
    // Closable differs by kind: an interstitial of 5 s ignores this call at 3 s, while a rewarded
    // video obeys it and closes without a reward.
    if (!_instance || !_instance->_show || !_instance->Closable()) return;
    _instance->Finish();
}

AdScreen::~AdScreen() {
    // After ResetStatics a newer screen may already be registered; the check keeps a late
    // destructor of the old one from clearing it.
    if (_instance == this) _instance = nullptr;
}

void AdScreen::Awake() {
    _instance = this;
    Build();
}

void AdScreen::Build() {
    _veil = engine::GameObject::Create("adVeil", &gameObject());
    _veil->transform().SetStretch();
    // The veil takes every touch, so nothing reaches the game behind the ad.
    look::Paint(*_veil, nullptr, kVeil);

    auto* card = look::Box(*_veil, "adCard", {0.5f, 0.5f}, {900, 1360}, {0, 40});
    look::Paint(*card, "panel", kCard);

    auto* badge = look::Box(*card, "adBadge", {0, 1}, {120, 76}, {110, -80});
    look::Paint(*badge, "panel", look::kBadge);
    look::Label(*badge, "txtAdBadge", "Ad", 48, look::kInk, true);

    auto* network = look::Box(*card, "adNetwork", {0, 1}, {560, 76}, {470, -80});
    _network = look::Label(*network, "txtAdNetwork", "", 40, look::kMuted, true);
    _network->SetAlignment(engine::TextAnchor::MiddleLeft);

    auto* close = look::Box(*card, kCloseButton, {1, 1}, {110, 110}, {-85, -80});
    auto* closeImage = look::Paint(*close, "circle", look::kInk);
    _close = close->AddComponent<engine::Button>();
    _close->SetTargetGraphic(closeImage);
    _close->onClick().Connect(*_close, [] { AdScreen::Close(); });
    look::Label(*close, "txtAdClose", "\u00D7", 80, engine::Color::white(), true);

    auto* creative = look::Box(*card, "adCreative", {0.5f, 0.5f}, {780, 760}, {0, 90});
    look::Paint(*creative, "panel", kCreative);
    auto* title = look::Box(*creative, "adTitle", {0.5f, 0.5f}, {700, 160}, {0, 120});
    look::Label(*title, "txtAdTitle", "Test Ad", 110, engine::Color::white(), true);
    auto* kind = look::Box(*creative, "adKind", {0.5f, 0.5f}, {700, 80}, {0, 0});
    _kind = look::Label(*kind, "txtAdKind", "", 52, engine::Color{1, 1, 1, 0.85f}, false);
    auto* note = look::Box(*creative, "adNote", {0.5f, 0.5f}, {700, 130}, {0, -180});
    look::Label(*note, "txtAdNote", "A simulated ad from the test network.\nNot part of the game.",
                36, engine::Color{1, 1, 1, 0.7f}, false);

    auto* counter = look::Box(*card, "adCountdown", {0.5f, 0}, {780, 80}, {0, 330});
    _countdown = look::Label(*counter, "txtAdCountdown", "", 46, look::kInk, true);
    auto* track = look::Box(*card, "adTrack", {0.5f, 0}, {780, 18}, {0, 270});
    look::Paint(*track, nullptr, kTrack);
    auto* fill = engine::GameObject::Create("adProgress", track);
    fill->transform().SetAnchors({0, 0}, {0, 1});
    fill->transform().SetPivot({0, 0.5f});
    // With a zero size delta the bar is exactly as wide as the span between its anchors, so
    // Refresh grows it by moving the right anchor alone.
    fill->transform().SetSizeDelta({0, 0});
    _progress = look::Paint(*fill, nullptr, kFill);

    auto* action = look::Box(*card, kActionButton, {0.5f, 0}, {480, 130}, {0, 140});
    auto* actionImage = look::Paint(*action, "btn_blue", engine::Color::white());
    _action = action->AddComponent<engine::Button>();
    _action->SetTargetGraphic(actionImage);
    _action->onClick().Connect(*_action, [this] {
        if (_show && _handlers.onClicked) _handlers.onClicked();
    });
    look::Label(*action, "txtAdAction", "Learn more", 56, engine::Color::white(), true);

    _veil->SetActive(false);
}

void AdScreen::Open(const AdShow& show, AdScreenHandlers handlers) {
    _show = show;
    _handlers = std::move(handlers);
    _elapsed = 0;
    _rewarded = false;
    _network->SetText(show.network);
    _kind->SetText(KindTitle(show.kind));
    _veil->SetActive(true);
    engine::Log::Info(fmt::format("[AdScreen] {0} \"{1}\" from {2}", KindName(show.kind),
                                  show.placement, show.network));
    // The ad's activity covers the game: its clock, its sound and the app stop here.
    _timeScale = engine::Time::timeScale();
    // The old scale must be saved before this; a game already at 0 then goes back to 0 and not to
    // 1.
    engine::Time::SetTimeScale(0);
    engine::AudioSystem::Current().SetPaused(true);
    // An app that was already paused stays so after the ad: Finish lifts the pause only if this
    // screen set it.
    _pausedApp = !engine::Application::IsPaused();
    if (_pausedApp) engine::Application::SetPaused(true);
    Refresh();
}

bool AdScreen::Closable() const {
    return _show && (_show->kind == AdKind::Rewarded || _elapsed >= _show->duration);
}

void AdScreen::Update() {
    if (!_show) return;
    // Open set the time scale to 0, so scaled time would never advance the countdown.
    _elapsed += engine::Time::unscaledDeltaTime();
    const bool ended = _elapsed >= _show->duration;
    if (ended && _show->kind == AdKind::Rewarded && !_rewarded) Reward();
    if (!_show) return;  // the reward handler may not close it, but stay safe
    switch (_show->watch) {
        case Watch::Full:
            if (ended) Finish();
            break;
        case Watch::CloseEarly:
            // A rewarded video of 30 s closes here at 15 s, unrewarded. An interstitial is not
            // Closable at half time, so it goes at its full duration.
            if (_elapsed >= _show->duration * 0.5 && Closable()) Finish();
            break;
        default:
            break;
    }
    if (_show) Refresh();
}

void AdScreen::Reward() {
    // Set before the handler runs, so the reward is given once per ad although Update keeps
    // finding the countdown ended.
    _rewarded = true;
    if (_handlers.onRewarded) _handlers.onRewarded();
}

void AdScreen::Refresh() {
    const double left = std::max(0.0, _show->duration - _elapsed);
    // Rounding up keeps the count from showing 0 while time remains: 0.2 s left reads 1.
    const auto seconds = static_cast<int>(std::ceil(left));
    std::string text;
    if (_show->kind == AdKind::Rewarded)
        text = _rewarded ? "Reward earned - close the ad" : fmt::format("Reward in {0} s", seconds);
    else
        text = left > 0 ? fmt::format("You can close the ad in {0} s", seconds) : "Close the ad";
    _countdown->SetText(text);
    // At 2 s of 5, done is 0.4 and the bar covers 312 of the track's 780 units. The min holds a
    // late frame at full width, and a zero duration counts as done instead of dividing by zero.
    const float done =
        _show->duration > 0 ? static_cast<float>(std::min(1.0, _elapsed / _show->duration)) : 1.0f;
    _progress->transform().SetAnchorMax({done, 1});
    _close->gameObject().SetActive(Closable());
}

void AdScreen::Finish() {
    // The handlers are moved out and _show is cleared before onClosed runs, so that handler can
    // call Present for the next ad: it is not refused, and its new handlers are not overwritten.
    AdScreenHandlers handlers = std::move(_handlers);
    _handlers = {};
    _show.reset();
    _veil->SetActive(false);
    // Back in the game, in the order a phone resumes it: the app, its clock, its sound.
    if (_pausedApp) engine::Application::SetPaused(false);
    _pausedApp = false;
    engine::Time::SetTimeScale(_timeScale);
    engine::AudioSystem::Current().SetPaused(false);
    if (handlers.onClosed) handlers.onClosed();
}

void AdScreen::ResetStatics() {
    _instance = nullptr;
}

}  // namespace adsim

TILEVO_REGISTER_RESET(adsim::AdScreen);

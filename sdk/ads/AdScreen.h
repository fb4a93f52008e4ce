#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "sdk/ads/AdSimulator.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace adsim {

// One full-screen ad as the stand-ins put it on screen.
struct AdShow {
    AdKind kind = AdKind::Interstitial;
    std::string network;    // shown on the card
    std::string placement;  // the scene the game asked for; may be empty
    double duration = 5;    // countdown in seconds of real time
    Watch watch = Watch::Manual;
};

struct AdScreenHandlers {
    std::function<void()> onClicked;   // "Learn more" tapped
    std::function<void()> onRewarded;  // rewarded videos only: watched to the end
    std::function<void()> onClosed;    // the ad is gone and the game runs again
};

// The full-screen ad over everything, as an ad network's own activity covers a phone's game:
// a card labelled "Ad" with the network's name, a countdown and a close button ("btnAdClose").
// Interstitials and app-open ads can be closed once the countdown ends; a rewarded video can be
// closed at any time and rewards only when its countdown has run out. While it shows, the
// game's clock and sound stand still and the app counts as paused; they carry on, in that
// order, before onClosed is told.
class AdScreen : public engine::Component {
public:
    static constexpr const char* kObjectName = "[AdScreen]";
    static constexpr const char* kCloseButton = "btnAdClose";
    static constexpr const char* kActionButton = "btnAdAction";

    // False, and nothing changes, while another ad is on screen.
    static bool Present(const AdShow& show, AdScreenHandlers handlers);
    // The ad on screen, if any.
    static std::optional<AdShow> Showing();
    // The viewer's close button; does nothing until the ad can be closed.
    static void Close();

    ~AdScreen() override;
    static void ResetStatics();

protected:
    void Awake() override;
    void Update() override;

private:
    static AdScreen* Instance();
    void Build();
    void Open(const AdShow& show, AdScreenHandlers handlers);
    void Refresh();
    bool Closable() const;
    void Reward();
    void Finish();

    engine::GameObject* _veil = nullptr;
    engine::Text* _network = nullptr;
    engine::Text* _kind = nullptr;
    engine::Text* _countdown = nullptr;
    engine::Image* _progress = nullptr;
    engine::Button* _close = nullptr;
    engine::Button* _action = nullptr;

    std::optional<AdShow> _show;
    AdScreenHandlers _handlers;
    double _elapsed = 0;
    bool _rewarded = false;
    float _timeScale = 1;
    bool _pausedApp = false;
    static inline AdScreen* _instance = nullptr;
};

}  // namespace adsim

#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace adsim {

// The bottom banner as a phone draws it over the game: a strip of kHeight screen pixels of the
// reference resolution across the whole width, labelled "Ad", tappable ("btnAdBanner").
class AdBannerView : public engine::Component {
public:
    static constexpr const char* kObjectName = "[AdBanner]";
    static constexpr const char* kButton = "btnAdBanner";
    static constexpr int kHeight = 168;

    // Shows the strip with this network's creative; a tap calls onClick.
    static void Show(const std::string& network, std::function<void()> onClick);
    static void Hide();
    static bool IsShowing();
    static std::string Network();

    ~AdBannerView() override;
    static void ResetStatics();

protected:
    void Awake() override;

private:
    static AdBannerView* Instance();

    engine::GameObject* _strip = nullptr;
    engine::Text* _network = nullptr;
    std::function<void()> _onClick;
    static inline AdBannerView* _instance = nullptr;
};

}  // namespace adsim

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}

namespace FrameWork {

// A frames-per-second overlay for development: "FPS:12.3" near the top-left corner of the
// screen, measured over at least updateInterval seconds of real time and requiredFrames frames.
class FpsShow : public engine::Component {
public:
    static constexpr const char* kObjectName = "[FpsShow]";

    float fontSize = 20;
    engine::Color fontColor = engine::Color::white();
    float updateInterval = 0.25f;
    int requiredFrames = 10;
    bool dontDestroy = true;
    float FPS = 0;

    // The overlay on its own canvas above everything; made once, then switched on and off.
    static void SetShown(bool shown);
    static bool IsShown();
    static FpsShow* instance() { return _instance; }
    static void ResetStatics();

    ~FpsShow() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Place();

    engine::Text* _label = nullptr;
    bool _started = false;
    int _frames = 0;
    double _lastSample = 0;
    static inline FpsShow* _instance = nullptr;
};

}  // namespace FrameWork

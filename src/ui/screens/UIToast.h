#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Tile::UI {

// A short message over everything near the bottom of the screen, drawn in the game where a
// phone would show a system toast. A new message replaces the one on screen.
class UIToast : public engine::Component {
public:
    static constexpr const char* kObjectName = "[Toast]";
    // The length of a short system toast, and its fade-out.
    static constexpr float kShowSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.25f;

    // Creates the overlay (kept across scenes) on first use.
    static void Show(const std::string& text);
    static UIToast* instance() { return _instance; }

    // The message as it was given (the label holds it wrapped).
    const std::string& text() const { return _message; }
    bool IsShowing() const;

    ~UIToast() override;

protected:
    void Awake() override;

private:
    static UIToast* Create();
    void Present(const std::string& text);
    // Sizes the pill to the text, wrapped to the safe area's width, and keeps it inside.
    void Layout(const std::string& text);
    engine::Routine IE_Fade();

    engine::GameObject* _pill = nullptr;
    engine::Image* _back = nullptr;
    engine::Text* _label = nullptr;
    std::string _message;
    static inline UIToast* _instance = nullptr;
};

}  // namespace Tile::UI

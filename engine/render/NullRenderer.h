#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Plausible text size without a font: each character 0.55 × the font size wide (bold 0.6 ×),
// each line 1.2 × the font size high.
class NullTextMeasure : public TextMeasure {
public:
    Vector2 Measure(std::string_view text, float fontSize, bool bold) const override;
    float LineHeight(float fontSize) const override { return 1.2f * fontSize; }
};

// The headless backend: draws nothing, keeps the last frame's draw list for tests to read.
class NullRenderer : public Renderer {
public:
    Vector2 Measure(std::string_view text, float fontSize, bool bold) const override {
        return measure_.Measure(text, fontSize, bold);
    }
    float LineHeight(float fontSize) const override { return measure_.LineHeight(fontSize); }

    int CreateTexture(int width, int height, const uint8_t* rgba) override;
    bool UpdateTexture(int texture, const uint8_t* rgba) override;
    Vector2 TextureSize(int texture) const override;
    bool KeepsPixels() const override { return false; }
    void Render(const DrawList& list, Vector2 screenSize) override;

    const DrawList& lastDrawList() const { return last_; }
    Vector2 lastScreenSize() const { return lastScreen_; }
    int framesRendered() const { return frames_; }

private:
    NullTextMeasure measure_;
    DrawList last_;
    Vector2 lastScreen_;
    int frames_ = 0;
    std::vector<Vector2> textures_;
};

}  // namespace engine

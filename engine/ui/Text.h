#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A string drawn inside the rectangle, in one colour or a vertical two-colour gradient, with
// an optional outline.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { AssignDrawn(text_, std::move(text)); }
    float fontSize() const { return fontSize_; }
    // Sizes below one unit are raised to one.
    void SetFontSize(float size) { AssignDrawn(fontSize_, size < 1 ? 1 : size); }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { AssignDrawn(alignment_, a); }
    bool bold() const { return bold_; }
    void SetBold(bool v) { AssignDrawn(bold_, v); }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float v) { AssignDrawn(lineSpacing_, v); }

    bool gradient() const { return gradient_; }
    Color gradientTop() const { return gradientTop_; }
    Color gradientBottom() const { return gradientBottom_; }
    // A vertical gradient; the plain colour's alpha still multiplies it.
    void SetGradient(Color top, Color bottom);
    void ClearGradient() { AssignDrawn(gradient_, false); }

    float outlineWidth() const { return outlineWidth_; }
    Color outlineColor() const { return outlineColor_; }
    // Width in canvas units; 0 removes the outline.
    void SetOutline(Color color, float width);

    // The font of this text draws `from` as `to` (a badge font whose "@" is a slash); text()
    // keeps the characters it was given.
    void SetGlyphSwap(char from, char to);
    // The string as its font draws it.
    std::string drawnText() const;

    // Size of the whole string at this font size, in canvas units, from the backend's font.
    float preferredWidth() const;
    float preferredHeight() const;

    void Draw(DrawList& list, const DrawContext& context) const override;

private:
    std::string text_;
    float fontSize_ = 40;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool bold_ = false;
    float lineSpacing_ = 1;
    bool gradient_ = false;
    Color gradientTop_ = Color::white();
    Color gradientBottom_ = Color::white();
    float outlineWidth_ = 0;
    Color outlineColor_ = Color::black();
    std::string swapFrom_;
    std::string swapTo_;
};

}  // namespace engine

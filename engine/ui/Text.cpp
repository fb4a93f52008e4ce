/*
 * Turns a string and its style into a single text draw command, and measures the same string for
 * layout. The setters here go through AssignDrawn or call MarkRedraw, because an unmarked subtree
 * may be copied from the last draw list and would keep showing old values. Glyph swaps are applied
 * only when drawing or measuring.
 */
#include "engine/ui/Text.h"

#include "engine/core/RectTransform.h"

namespace engine {

void Text::SetGradient(Color top, Color bottom) {
    AssignDrawn(gradient_, true);
    AssignDrawn(gradientTop_, top);
    AssignDrawn(gradientBottom_, bottom);
}

void Text::SetOutline(Color color, float width) {
    AssignDrawn(outlineColor_, color);
    AssignDrawn(outlineWidth_, width < 0 ? 0 : width);
}

void Text::SetGlyphSwap(char from, char to) {
    // swapFrom_ and swapTo_ are paired by index and must stay equally long; a repeated `from`
    // replaces its earlier target.
    const size_t at = swapFrom_.find(from);
    if (at == std::string::npos) {
        swapFrom_.push_back(from);
        swapTo_.push_back(to);
    } else {
        swapTo_[at] = to;
    }
    MarkRedraw();
}

std::string Text::drawnText() const {
    std::string drawn = text_;
    if (swapFrom_.empty()) return drawn;
    // Each character is looked up once, so swaps do not chain: with a to b and b to c, "a" draws
    // as "b".
    for (char& c : drawn)
        if (const size_t at = swapFrom_.find(c); at != std::string::npos) c = swapTo_[at];
    return drawn;
}

float Text::preferredWidth() const {
    return Renderer::Measure().Measure(drawnText(), fontSize_, bold_).x;
}

float Text::preferredHeight() const {
    return Renderer::Measure().Measure(drawnText(), fontSize_, bold_).y * lineSpacing_;
}

void Text::Draw(DrawList& list, const DrawContext& context) const {
    if (text_.empty()) return;
    float alpha = color().a * context.alpha;
    if (alpha <= 0) return;
    ScreenQuad q = ToScreen(transform().rect());
    DrawCommand& cmd = list.Add(DrawKind::Text);
    cmd.rect = q.rect;
    cmd.rotation = q.rotation;
    cmd.color = color().WithAlpha(alpha);
    if (swapFrom_.empty())
        cmd.text.assign(text_);
    else
        cmd.text.assign(drawnText());
    cmd.fontSize = fontSize_ * q.axisScale.y;
    cmd.alignment = alignment_;
    cmd.bold = bold_;
    cmd.lineSpacing = lineSpacing_;
    if (gradient_) {
        cmd.gradient = true;
        // With a colour alpha of 0.5 under a group alpha of 0.5, a gradient alpha of 0.8 comes out
        // as 0.2.
        cmd.gradientTop = gradientTop_.WithAlpha(gradientTop_.a * alpha);
        cmd.gradientBottom = gradientBottom_.WithAlpha(gradientBottom_.a * alpha);
    }
    if (outlineWidth_ > 0) {
        cmd.outlineWidth = outlineWidth_ * q.axisScale.y;
        cmd.outlineColor = outlineColor_.WithAlpha(outlineColor_.a * alpha);
    }
}

}  // namespace engine

/*
 * Takes the place of a drawing backend with bookkeeping alone: text is sized by counting
 * characters, a texture is remembered only as its size, and a rendered frame is copied so that it
 * can be read back afterwards.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>

namespace engine {

Vector2 NullTextMeasure::Measure(std::string_view text, float fontSize, bool bold) const {
    if (text.empty()) return {0, 0};
    const float perChar = (bold ? 0.6f : 0.55f) * fontSize;
    size_t widest = 0, line = 0, lines = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        } else if ((ch & 0xC0) != 0x80) {  // count code points, not UTF-8 continuation bytes
            ++line;
        }
    }
    widest = std::max(widest, line);
    return {static_cast<float>(widest) * perChar, static_cast<float>(lines) * LineHeight(fontSize)};
}

int NullRenderer::CreateTexture(int width, int height, const uint8_t* /*rgba*/) {
    if (width <= 0 || height <= 0) return -1;
    textures_.push_back({static_cast<float>(width), static_cast<float>(height)});
    TextureMade();
    // The id is the index into textures_, which never shrinks here, so ids stay valid.
    return static_cast<int>(textures_.size()) - 1;
}

bool NullRenderer::UpdateTexture(int texture, const uint8_t* /*rgba*/) {
    return texture >= 0 && texture < static_cast<int>(textures_.size());
}

Vector2 NullRenderer::TextureSize(int texture) const {
    if (texture < 0 || texture >= static_cast<int>(textures_.size())) return {0, 0};
    return textures_[static_cast<size_t>(texture)];
}

void NullRenderer::Render(const DrawList& list, Vector2 screenSize) {
    last_.CopyFrom(list);
    lastScreen_ = screenSize;
    ++frames_;
}

}  // namespace engine

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// Where text sits inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// How a textured quad spreads its picture over its rectangle.
enum class QuadMode { Simple, Sliced, FilledHorizontal, FilledVertical, FilledRadial360 };

enum class DrawKind { Quad, Text, PushClip, PopClip };

// One command of a frame. Geometry is in screen pixels from the bottom-left, y up: rect is the
// rectangle before rotation, rotated by `rotation` degrees (counter-clockwise) about its centre.
struct DrawCommand {
    DrawKind kind = DrawKind::Quad;
    Rect rect;
    float rotation = 0;
    Color color = Color::white();  // tint; alpha already includes every parent group's alpha

    // Quad: a sprite region, a raw texture region, or a solid rectangle when both are absent.
    const Sprite* sprite = nullptr;
    int texture = -1;  // the sprite's page, or a RawImage texture; -1 for a solid rectangle
    Rect source;       // region of the texture in pixels (the sprite's region for sprites)
    QuadMode mode = QuadMode::Simple;
    float borderScale = 1;  // screen pixels per sprite pixel, for nine-slice borders
    float fillAmount = 1;   // filled modes: the visible part, 0..1
    int fillOrigin = 0;     // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top;
                            // radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;

    // Text: the string drawn inside rect with this alignment.
    std::string text;
    float fontSize = 0;  // screen pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    float lineSpacing = 1;
    bool gradient = false;  // vertical two-colour gradient from gradientTop to gradientBottom
    Color gradientTop = Color::white();
    Color gradientBottom = Color::white();
    float outlineWidth = 0;  // screen pixels; 0 means no outline
    Color outlineColor = Color::black();

    // The rectangle's corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> Corners() const;

    // Every field alike (DirtyRegions::Same compares only what shows on screen).
    bool operator==(const DrawCommand&) const = default;
};

// A frame's commands in drawing order. Slots are reused from frame to frame, so filling the
// same scene again allocates nothing.
class DrawList {
public:
    void Clear() { count_ = 0; }
    // A fresh command at the end of the list (every field back to its default but the text's
    // storage, which is kept).
    DrawCommand& Add(DrawKind kind);
    void PushClip(const Rect& rect);
    void PopClip();

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const DrawCommand& operator[](size_t i) const { return items_[i]; }
    const DrawCommand* begin() const { return items_.data(); }
    const DrawCommand* end() const { return items_.data() + count_; }

    // Copies the commands of other into this list, reusing this list's slots.
    void CopyFrom(const DrawList& other);
    // Appends count commands of other, from first on.
    void Append(const DrawList& other, size_t first, size_t count);

private:
    std::vector<DrawCommand> items_;
    size_t count_ = 0;
};

// Text size for layout, from the backend's font.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // Width of the widest line and height of all lines ('\n' separated), in the units of
    // fontSize.
    virtual Vector2 Measure(std::string_view text, float fontSize, bool bold) const = 0;
    virtual float LineHeight(float fontSize) const = 0;
};

// What a backend implements. Textures made here are the ones sprites name as their page.
class Renderer : public TextMeasure {
public:
    // Pixels are 8-bit RGBA, rows from the top; null for a backend that keeps no pixels.
    // Returns the texture id, or -1 on failure.
    virtual int CreateTexture(int width, int height, const uint8_t* rgba) = 0;
    virtual bool UpdateTexture(int texture, const uint8_t* rgba) = 0;
    virtual Vector2 TextureSize(int texture) const = 0;
    // False when pixels handed over are dropped: makers of large textures then skip drawing.
    virtual bool KeepsPixels() const { return true; }
    // Draws one frame for a screen of the given size in pixels.
    virtual void Render(const DrawList& list, Vector2 screenSize) = 0;

    // Moves on whenever a texture is made: TextureSize of an id may have changed.
    uint64_t textureGeneration() const { return textureGeneration_; }

    // The renderer of the run (null until a host sets one; text then measures as the null
    // backend does).
    static Renderer* Current();
    static void SetCurrent(Renderer* renderer);
    // Measures with the current renderer, or plausibly without one.
    static const TextMeasure& Measure();

protected:
    // Backends call it from CreateTexture.
    void TextureMade() { ++textureGeneration_; }

private:
    uint64_t textureGeneration_ = 0;
};

}  // namespace engine

#pragma once

#include <memory>
#include <vector>

#include "engine/render/QuadGeometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticLayer.h"
#include "engine/render/sdl/SdlOwned.h"
#include "engine/render/sdl/SdlText.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// The window backend: draw commands become batched SDL_RenderGeometry calls (one per run of
// commands on the same texture and clip), text comes from SdlText's texture cache. Frames are
// kept in a target texture and only the regions whose commands changed are drawn again, which
// keeps GPU-less drawing cheap: most frames of a puzzle game change a small part of the screen.
// The still bottom of the frame is also kept in a texture (StaticLayer), so a changed region is
// that texture copied back and the few commands above it, not every command reaching there.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    Vector2 Measure(std::string_view text, float fontSize, bool bold) const override;
    float LineHeight(float fontSize) const override;

    int CreateTexture(int width, int height, const uint8_t* rgba) override;
    bool UpdateTexture(int texture, const uint8_t* rgba) override;
    Vector2 TextureSize(int texture) const override;
    void Render(const DrawList& list, Vector2 screenSize) override;

    SdlText& text() { return *text_; }
    // What the last frame drew: commands onto the screen (or the frame texture) and onto the
    // static layer, and how many of the list's commands the layer holds.
    struct Stats {
        int screenCommands = 0;
        int layerCommands = 0;
    };
    const Stats& lastFrame() const { return stats_; }
    size_t layerSplit() const { return layerPlan_.split(); }
    // Share of the screen drawn again last frame (0..1; 1 without a frame texture).
    float redrawnLastFrame() const { return redrawn_; }
    // Puts the kept frame on the window's back buffer (into the current viewport). A host
    // that skips presenting unchanged frames calls it only when it presents.
    void CopyToScreen();
    // Direct mode, for back buffers that keep their pixels across presents (software GL, the
    // software renderer): changed regions are drawn straight onto the back buffer and the frame
    // texture and its copy are skipped. The host checks the back buffer and sets it.
    void SetDirect(bool direct);
    bool direct() const { return direct_; }
    // The next frame is drawn whole (the back buffer was lost: resize, uncovering).
    void Invalidate() { full_ = true; }

private:
    struct Tex {
        SdlTexture texture;
        int width = 0, height = 0;
    };
    bool EnsureFrame(Vector2 size);
    bool EnsureLayer(Vector2 size);
    // Draws list[first, last) inside region (null: everywhere), over a cleared background when
    // clear is set.
    void DrawRange(const DrawList& list, size_t first, size_t last, const Rect* region,
                   bool clear = true);
    void DrawLayer(const DrawList& list, const StaticLayer::Work& work);
    // The layer's pixels of region onto the current target.
    void CopyLayer(const Rect& region);
    void DrawQuad(const DrawCommand& cmd);
    void DrawText(const DrawCommand& cmd);
    // Queues triangles drawn with texture (null for solid colour) and colour.
    void Queue(SDL_Texture* texture, Color color);
    void Flush();
    void SetClip(const Rect* rect);
    void SetClipWithin(const Rect* clip, const Rect* region);

    SDL_Renderer* renderer_;
    std::unique_ptr<SdlText> text_;
    std::vector<Tex> textures_;
    std::vector<Rect> clips_;
    bool clippedAway_ = false;  // the current clip is empty
    Vector2 screen_;

    SdlTexture frame_;  // the last frame, redrawn where it changed
    Vector2 frameSize_;
    DrawList last_;
    bool full_ = true;
    bool direct_ = false;
    float redrawn_ = 1;
    Stats stats_;
    bool onLayer_ = false;  // drawing onto the layer

    SdlTexture layer_;  // the first layerPlan_.split() commands, drawn
    Vector2 layerSize_;
    StaticLayer layerPlan_;

    // Batch being built.
    SDL_Texture* batchTexture_ = nullptr;
    bool batchOpen_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<QuadVertex> scratch_;
    std::vector<int> scratchIndices_;
};

}  // namespace engine

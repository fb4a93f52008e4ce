#pragma once

#include <memory>
#include <vector>

#include "engine/render/QuadGeometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlText.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// The window backend: draw commands become batched SDL_RenderGeometry calls (one per run of
// commands on the same texture and clip), text comes from SdlText's texture cache.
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
    int batchesLastFrame() const { return batches_; }

private:
    struct Tex {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    void DrawQuad(const DrawCommand& cmd);
    void DrawText(const DrawCommand& cmd);
    // Queues triangles drawn with texture (null for solid colour) and colour.
    void Queue(SDL_Texture* texture, Color color);
    void Flush();
    void SetClip(const Rect* rect);

    SDL_Renderer* renderer_;
    std::unique_ptr<SdlText> text_;
    std::vector<Tex> textures_;
    std::vector<Rect> clips_;
    Vector2 screen_;

    // Batch being built.
    SDL_Texture* batchTexture_ = nullptr;
    bool batchOpen_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<QuadVertex> scratch_;
    std::vector<int> scratchIndices_;
    int batches_ = 0;
};

}  // namespace engine

/*
 * Turns a draw list into SDL calls while repainting as little as it can. Render compares the list
 * with the previous one, refreshes the layer, then for each changed region copies the layer back
 * and draws the remaining commands through DrawRange. DrawQuad and DrawText build triangles in the
 * scratch buffers, Queue appends them to the open batch, and Flush hands the batch to SDL. Lists
 * count y upwards and SDL counts it downwards, so clips, copies and vertices are flipped with
 * screen_, which Render sets before anything else.
 */
#include "engine/render/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/DirtyRegions.h"
#include "engine/render/sdl/ColorByte.h"

namespace engine {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      text_(
          std::make_unique<SdlText>(renderer, SdlText::FindFont(false), SdlText::FindFont(true))) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (!text_->ok()) Log::Warning("[Render] no font: texts are measured but not drawn");
}

SdlRenderer::~SdlRenderer() {
    // Every texture goes before the renderer that made them.
    text_.reset();
    frame_.reset();
    layer_.reset();
    textures_.clear();
}

Vector2 SdlRenderer::Measure(std::string_view text, float fontSize, bool bold) const {
    return text_->Measure(text, fontSize, bold);
}

float SdlRenderer::LineHeight(float fontSize) const {
    return text_->LineHeight(fontSize);
}

// The returned index is the texture's position in textures_, which is emptied only by the
// destructor, so an index stays valid for the renderer's life. A failure gives -1, which DrawQuad
// draws as a solid colour.
int SdlRenderer::CreateTexture(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0) return -1;
    // SDL reads this hint when a texture is created, so it has to be set first.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       width, height);
    if (!t) {
        Log::Error(
            fmt::format("[Render] texture {0}x{1} failed: {2}", width, height, SDL_GetError()));
        return -1;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (rgba) SDL_UpdateTexture(t, nullptr, rgba, width * 4);
    textures_.push_back({SdlTexture(t), width, height});
    TextureMade();
    return static_cast<int>(textures_.size()) - 1;
}

bool SdlRenderer::UpdateTexture(int texture, const uint8_t* rgba) {
    if (texture < 0 || texture >= static_cast<int>(textures_.size()) || !rgba) return false;
    Tex& t = textures_[texture];
    // New pixels leave the commands unchanged, so comparing the lists would find nothing to
    // redraw.
    full_ = true;  // pictures on screen may show this texture
    return SDL_UpdateTexture(t.texture.get(), nullptr, rgba, t.width * 4) == 0;
}

Vector2 SdlRenderer::TextureSize(int texture) const {
    if (texture < 0 || texture >= static_cast<int>(textures_.size())) return {};
    return {static_cast<float>(textures_[texture].width),
            static_cast<float>(textures_[texture].height)};
}

namespace {
// A screen-sized target that is copied 1:1 and whole: neither filtering nor blending is
// needed, and both cost. Null where the renderer has no targets.
SDL_Texture* MakeTarget(SDL_Renderer* renderer, Vector2 size) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                       static_cast<int>(size.x), static_cast<int>(size.y));
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    }
    return t;
}
}  // namespace

// A texture of the same size is kept with its pixels. A new one holds nothing of the last frame,
// so full_ asks for a whole redraw.
bool SdlRenderer::EnsureFrame(Vector2 size) {
    if (frame_ && size.x == frameSize_.x && size.y == frameSize_.y) return true;
    frame_.reset(MakeTarget(renderer_, size));
    frameSize_ = size;
    full_ = true;
    return frame_ != nullptr;
}

bool SdlRenderer::EnsureLayer(Vector2 size) {
    if (layer_ && size.x == layerSize_.x && size.y == layerSize_.y) return true;
    layer_.reset(MakeTarget(renderer_, size));
    layerSize_ = size;
    full_ = true;  // the plan starts over with an empty layer
    return layer_ != nullptr;
}

void SdlRenderer::Render(const DrawList& list, Vector2 screenSize) {
    screen_ = screenSize;
    stats_ = {};
    if (screenSize.x < 1 || screenSize.y < 1) return;
    if (!direct_ && !EnsureFrame(screenSize)) {  // no render targets: everything every frame
        DrawRange(list, 0, list.size(), nullptr);
        redrawn_ = 1;
        text_->EndFrame();
        return;
    }
    // Comes before Compute and Plan because a new layer sets full_, which both of them are given.
    // For the same reason full_ is reset only after both have run.
    const bool layered = EnsureLayer(screenSize);
    DirtyRegions::Span changed;
    std::vector<Rect> dirty =
        DirtyRegions::Compute(last_, list, screenSize, *text_, full_, &changed);
    const StaticLayer::Work work =
        layered ? layerPlan_.Plan(last_, list, dirty, changed, full_, screenSize, *text_)
                : StaticLayer::Work{};
    full_ = false;
    redrawn_ = 0;
    if (!dirty.empty() || !work.empty()) {
        // Switching targets resets the viewport, which belongs to the host.
        SDL_Rect viewport;
        SDL_RenderGetViewport(renderer_, &viewport);
        if (!work.empty()) {
            SDL_SetRenderTarget(renderer_, layer_.get());
            DrawLayer(list, work);
        }
        SDL_SetRenderTarget(renderer_, direct_ ? nullptr : frame_.get());
        // Drawing the layer may have switched targets, so direct mode needs the host's viewport
        // back before it draws.
        if (direct_) SDL_RenderSetViewport(renderer_, &viewport);
        // Commands before split are already in the layer's pixels. Without a layer split is 0, and
        // each region is cleared and drawn from the first command.
        const size_t split = layered ? work.split : 0;
        for (const Rect& region : dirty) {
            if (split > 0) CopyLayer(region);
            DrawRange(list, split, list.size(), &region, split == 0);
            // A 200x100 region on a 1000x500 screen adds 0.04.
            redrawn_ += region.width * region.height / (screenSize.x * screenSize.y);
        }
        if (!direct_) {
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderSetViewport(renderer_, &viewport);
        }
    }
    // Copied only now, since Compute and Plan above need the previous frame's list.
    last_.CopyFrom(list);
    text_->EndFrame();
}

// Either rebuilds the layer from nothing up to split, or repairs the changed regions using the
// first keep commands and then draws the commands from keep to split on top. That last step must
// not clear, or it would wipe the pixels just kept.
void SdlRenderer::DrawLayer(const DrawList& list, const StaticLayer::Work& work) {
    onLayer_ = true;
    const Rect whole{0, 0, screen_.x, screen_.y};
    if (work.clear) {
        DrawRange(list, 0, work.split, &whole);
    } else {
        for (const Rect& region : work.redraw) DrawRange(list, 0, work.keep, &region);
        if (work.keep < work.split) DrawRange(list, work.keep, work.split, &whole, false);
    }
    onLayer_ = false;
}

// Source and target rectangles are the same because the layer is as large as the screen. With a
// screen 600 high, a region from y 100 to 150 starts at SDL row 450.
void SdlRenderer::CopyLayer(const Rect& region) {
    SetClip(nullptr);
    const SDL_Rect r{static_cast<int>(region.x), static_cast<int>(screen_.y - region.yMax()),
                     static_cast<int>(region.width), static_cast<int>(region.height)};
    SDL_RenderCopy(renderer_, layer_.get(), &r, &r);
}

// The new target does not hold the last frame, so the next one is drawn whole. The frame texture
// is freed in direct mode and made again by EnsureFrame after leaving it.
void SdlRenderer::SetDirect(bool direct) {
    direct_ = direct;
    full_ = true;
    if (direct_) frame_.reset();
}

void SdlRenderer::CopyToScreen() {
    if (direct_ || !frame_) return;  // drawn straight to the screen
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame_.get(), nullptr, nullptr);
}

void SdlRenderer::DrawRange(const DrawList& list, size_t first, size_t last, const Rect* region,
                            bool clear) {
    // The clips opened below first still hold for the commands drawn.
    clips_.clear();
    for (size_t i = 0; i < first; ++i) {
        if (list[i].kind == DrawKind::PushClip) clips_.push_back(list[i].rect);
        if (list[i].kind == DrawKind::PopClip && !clips_.empty()) clips_.pop_back();
    }
    SetClipWithin(clips_.empty() ? nullptr : &clips_.back(), region);
    if (region && clear) {
        // A fill without a rectangle covers the whole target, so the clip is what holds it to the
        // region. Blending is off so that the colour replaces the old pixels, and is turned on
        // again for the commands that follow.
        SetClip(region);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 28, 36, 90, 255);
        SDL_RenderFillRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SetClipWithin(clips_.empty() ? nullptr : &clips_.back(), region);
    }
    for (size_t i = first; i < last; ++i) {
        const DrawCommand& cmd = list[i];
        switch (cmd.kind) {
            case DrawKind::Quad:
                // Commands outside the region are skipped, but clip commands are always followed
                // so that the stack stays right. Only a rotated quad needs Bounds, as its corners
                // can leave its rect.
                if (!region ||
                    DirtyRegions::Overlaps(
                        cmd.rotation == 0 ? cmd.rect : DirtyRegions::Bounds(cmd, *text_), *region))
                    DrawQuad(cmd);
                break;
            case DrawKind::Text:
                if (!region || DirtyRegions::Overlaps(DirtyRegions::Bounds(cmd, *text_), *region))
                    DrawText(cmd);
                break;
            case DrawKind::PushClip:
                // Triangles queued so far belong to the old clip and must be drawn before it
                // changes.
                Flush();
                clips_.push_back(cmd.rect);
                SetClipWithin(&clips_.back(), region);
                break;
            case DrawKind::PopClip:
                Flush();
                if (!clips_.empty()) clips_.pop_back();
                SetClipWithin(clips_.empty() ? nullptr : &clips_.back(), region);
                break;
        }
    }
    // Nothing may stay queued past this point: the caller may go on to another region or another
    // target.
    Flush();
    SetClip(nullptr);
}

void SdlRenderer::SetClipWithin(const Rect* clip, const Rect* region) {
    if (clip && region) {
        Rect both = DirtyRegions::Intersect(*clip, *region);
        SetClip(&both);
    } else {
        SetClip(clip ? clip : region);
    }
}

void SdlRenderer::SetClip(const Rect* rect) {
    clippedAway_ = false;
    if (!rect) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Edges are rounded outwards so that partly covered pixels are kept: x from 10.3 to 20.2
    // becomes 10 to 21, 11 pixels wide.
    int x0 = static_cast<int>(std::floor(rect->xMin())),
        x1 = static_cast<int>(std::ceil(rect->xMax()));
    int top = static_cast<int>(std::floor(screen_.y - rect->yMax()));
    int bottom = static_cast<int>(std::ceil(screen_.y - rect->yMin()));
    SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    // SDL reads an empty clip as no clip at all; nothing may show instead.
    clippedAway_ = r.w == 0 || r.h == 0;
    if (!clippedAway_) SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::DrawQuad(const DrawCommand& cmd) {
    if (clippedAway_) return;
    ++(onLayer_ ? stats_.layerCommands : stats_.screenCommands);
    SDL_Texture* texture = nullptr;
    Vector2 size{1, 1};
    if (cmd.texture >= 0 && cmd.texture < static_cast<int>(textures_.size())) {
        texture = textures_[cmd.texture].texture.get();
        size = TextureSize(cmd.texture);
    }
    scratch_.clear();
    scratchIndices_.clear();
    BuildQuadGeometry(cmd, size, scratch_, scratchIndices_);
    Queue(texture, cmd.color);
}

void SdlRenderer::DrawText(const DrawCommand& cmd) {
    if (clippedAway_) return;
    ++(onLayer_ ? stats_.layerCommands : stats_.screenCommands);
    // The batch keeps only the raw texture pointer. It stays valid because cached texts are
    // dropped in EndFrame, which Render calls after the last Flush.
    const SdlText::Texture& t = text_->Get(cmd);
    if (!t.texture) return;
    Vector2 size = t.size * t.scale;
    scratch_.clear();
    scratchIndices_.clear();
    BuildPlacedQuad(cmd, TextBlockOffset(cmd, size), size, scratch_, scratchIndices_);
    // A tinted texture is white and takes the command's colour here. Others have their colours in
    // the pixels already, so only the alpha is applied.
    Color c = t.tinted ? cmd.color : Color{1, 1, 1, cmd.color.a};
    Queue(t.texture, c);
}

// One SDL_RenderGeometry call takes one texture, so a change of texture closes the batch. Null is
// a valid batch texture for solid colour, which is why batchOpen_ is kept apart from
// batchTexture_.
void SdlRenderer::Queue(SDL_Texture* texture, Color color) {
    if (scratchIndices_.empty()) return;
    if (batchOpen_ && texture != batchTexture_) Flush();
    batchOpen_ = true;
    batchTexture_ = texture;
    SDL_Color c{ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a)};
    // Scratch indices count from 0 for each command; with 4 vertices already queued, index 2
    // becomes 6.
    int base = static_cast<int>(vertices_.size());
    for (const QuadVertex& v : scratch_) {
        SDL_Vertex sv;
        sv.position = {v.position.x, screen_.y - v.position.y};
        sv.color = c;
        sv.tex_coord = {v.uv.x, v.uv.y};
        vertices_.push_back(sv);
    }
    for (int i : scratchIndices_) indices_.push_back(base + i);
}

void SdlRenderer::Flush() {
    if (!batchOpen_) return;
    if (!indices_.empty()) {
        SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
    batchOpen_ = false;
    batchTexture_ = nullptr;
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlOwned.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace engine {

// Text through SDL2_ttf with the DejaVu fonts. Strings are rendered once into textures and
// reused while they are drawn; sizes snap to a ladder so a text being scaled by a tween does
// not make a new texture every frame (the texture is stretched the last few percent).
class SdlText : public TextMeasure {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        Vector2 size;         // pixels of the texture
        float scale = 1;      // draw scale from the snapped size to the asked one
        bool tinted = false;  // plain white glyphs: the caller tints them
    };

    SdlText(SDL_Renderer* renderer, std::string regularPath, std::string boldPath);
    ~SdlText() override;
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    bool ok() const { return ok_; }

    Vector2 Measure(std::string_view text, float fontSize, bool bold) const override;
    float LineHeight(float fontSize) const override;

    // The texture of one text command (made on first use); null texture when nothing shows.
    const Texture& Get(const DrawCommand& cmd);
    // Drops textures not used for a while; call once per frame.
    void EndFrame();

    // The font file paths to try, from TILEVO_FONT_DIR or the system's DejaVu folder.
    static std::string FindFont(bool bold);

private:
    struct Entry {
        Texture tex;
        uint64_t lastFrame = 0;
        SdlTexture owned;  // tex.texture
    };
    static int SnapSize(float pixels);
    // Widest line of text in pixels at a snapped size. Shaping a string costs more than the
    // rest of a frame's text work, and every frame measures its texts again, so widths are
    // kept while they are asked for (as textures are while they are drawn).
    float Width(_TTF_Font* font, std::string_view text, int size, bool bold) const;
    _TTF_Font* Font(int size, bool bold) const;
    // The face's file bytes, or null when it cannot be read.
    const std::string* Face(bool bold) const;
    Texture Make(const DrawCommand& cmd, int size);
    static std::string Key(const DrawCommand& cmd, int size, bool tinted);

    SDL_Renderer* renderer_;
    std::string paths_[2];
    bool started_ = false;  // this cache holds a start of SDL_ttf
    bool ok_ = false;
    // Each face's file, read once: every size opens from these bytes, which must outlive the
    // fonts (SDL_ttf reads glyphs from them on demand).
    mutable std::optional<std::string> faces_[2];
    mutable std::map<std::pair<int, bool>, _TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> cache_;
    struct Measured {
        float width = 0;
        uint64_t lastFrame = 0;
    };
    mutable std::unordered_map<std::string, Measured> measured_;
    mutable std::string measureKey_;
    uint64_t frame_ = 0;
    std::string key_;
};

}  // namespace engine

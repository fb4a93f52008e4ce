/*
 * Measures text and turns it into cached textures with SDL_ttf. Font sizes are snapped to a
 * limited set of raster sizes, and results are scaled back to the size asked for, so nearby sizes
 * share fonts and textures. Get builds a key from the command, looks it up and calls Make on a
 * miss; Measure goes through Width, which has a cache of its own. EndFrame advances the frame
 * counter that ages both caches, so it has to run once per frame after the textures have been
 * drawn.
 */
#include "engine/render/sdl/SdlText.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/JsonFile.h"
#include "engine/render/sdl/ColorByte.h"
#include "engine/render/sdl/SdlOwned.h"

namespace engine {

namespace {
// An entry last used in frame 10 is dropped when the counter reaches 101, as 91 is the first
// difference above 90.
constexpr uint64_t kKeepFrames = 90;
// 64 MiB, or 67108864 bytes; a file within this also fits the int size that SDL_RWFromConstMem
// takes.
constexpr size_t kMaxFontBytes = 64u << 20;

// Splits at line feeds and keeps empty lines: "a\n\nb" gives three lines, and an empty text gives
// one. The views point into text, so they must not outlive it.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        lines.push_back(
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

// Drops the entries of a cache not used for kKeepFrames frames.
template <class Cache>
void DropStale(Cache& cache, uint64_t frame) {
    for (auto it = cache.begin(); it != cache.end();) {
        if (frame - it->second.lastFrame > kKeepFrames)
            it = cache.erase(it);
        else
            ++it;
    }
}
}  // namespace

// The directory from the environment is tried before the system ones, and the first existing file
// wins. The error_code form of exists does not throw, so an unreadable directory counts as a miss.
// The result is empty when no file is found.
std::string SdlText::FindFont(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::vector<std::string> dirs;
    if (const char* env = std::getenv("TILEVO_FONT_DIR")) dirs.emplace_back(env);
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    dirs.emplace_back("/usr/share/fonts/dejavu");
    for (const auto& dir : dirs) {
        std::filesystem::path p = std::filesystem::path(dir) / file;
        std::error_code ec;
        if (std::filesystem::exists(p, ec)) return p.string();
    }
    return {};
}

SdlText::SdlText(SDL_Renderer* renderer, std::string regularPath, std::string boldPath)
    : renderer_(renderer), paths_{std::move(regularPath), std::move(boldPath)} {
    // SDL_ttf counts its users: each cache starts it and stops it once.
    if (TTF_Init() != 0) {
        Log::Error(fmt::format("[Render] SDL_ttf failed to start: {0}", TTF_GetError()));
        return;
    }
    started_ = true;
    if (paths_[1].empty()) paths_[1] = paths_[0];
    // Opening one regular font shows whether the file is usable; Get draws nothing while ok_ is
    // false.
    ok_ = Font(32, false) != nullptr;
}

// Fonts have to be closed before TTF_Quit. The bytes in faces_ are still there at that point,
// since members are destroyed after this body.
SdlText::~SdlText() {
    cache_.clear();  // while the renderer is there
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (started_) TTF_Quit();
}

// Sizes up to 24 are rounded to whole pixels; larger ones go up to the next multiple of 4 until
// 64, then of 8. So 23.6 gives 24, 30 gives 32 and 65 gives 72.
int SdlText::SnapSize(float pixels) {
    int p = std::max(1, static_cast<int>(std::lround(pixels)));
    if (p <= 24) return p;
    int step = p <= 64 ? 4 : 8;
    return (p + step - 1) / step * step;
}

const std::string* SdlText::Face(bool bold) const {
    // Without a bold file the bold face is the regular one.
    const int i = bold && paths_[1] != paths_[0] ? 1 : 0;
    // Unset means not read yet, an empty string means the read failed, anything else is the font
    // file.
    auto& face = faces_[i];
    const std::string& path = paths_[i];
    if (!face && !path.empty()) {
        try {
            face = JsonFile::ReadText(path, kMaxFontBytes);
        } catch (const JsonFile::Error& e) {
            Log::Error(fmt::format("[Render] cannot read font \"{0}\": {1}", path, e.what()));
        }
        if (!face) face.emplace();  // read once, even when it failed
    }
    return face && !face->empty() ? &*face : nullptr;
}

_TTF_Font* SdlText::Font(int size, bool bold) const {
    auto key = std::make_pair(size, bold);
    auto it = fonts_.find(key);
    // A null font is stored as well, so a size that failed to open is not tried again.
    if (it != fonts_.end()) return it->second;
    const std::string& path = paths_[bold ? 1 : 0];
    TTF_Font* font = nullptr;
    if (const std::string* bytes = Face(bold)) {
        // SDL does not copy this memory and the open font goes on reading from it, so the bytes
        // must stay in faces_ as long as the font is open. The 1 below lets the font close the
        // stream.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    }
    if (!font && fonts_.empty())
        Log::Error(fmt::format("[Render] cannot open font \"{0}\": {1}", path, TTF_GetError()));
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[key] = font;
    return font;
}

Vector2 SdlText::Measure(std::string_view text, float fontSize, bool bold) const {
    int size = SnapSize(fontSize);
    TTF_Font* font = Font(size, bold);
    // Without a font this is an estimate from the byte count: 10 bytes at size 20 give 110 wide
    // and 24 high.
    if (!font) return {0.55f * fontSize * text.size(), 1.2f * fontSize};
    const auto lines = static_cast<float>(1 + std::count(text.begin(), text.end(), '\n'));
    // Width is measured at the snapped size: 160 pixels at 32 become 150 for a font size of 30.
    return {Width(font, text, size, bold) * (fontSize / size), lines * LineHeight(fontSize)};
}

// Gives the widest line in pixels of the snapped size, unscaled, so that all font sizes snapping
// to it share one entry. The key buffer is a member so that its memory is reused between calls.
float SdlText::Width(_TTF_Font* font, std::string_view text, int size, bool bold) const {
    measureKey_.clear();
    fmt::format_to(std::back_inserter(measureKey_), "{0}|{1}|", size, bold);
    measureKey_ += text;
    auto it = measured_.find(measureKey_);
    if (it == measured_.end()) {
        float width = 0;
        std::string line;
        for (auto l : Lines(text)) {
            // SDL_ttf needs a terminated string, which a view into the middle of the text is not.
            line.assign(l);
            int w = 0, h = 0;
            TTF_SizeUTF8(font, line.c_str(), &w, &h);
            width = std::max(width, static_cast<float>(w));
        }
        it = measured_.emplace(measureKey_, Measured{width, 0}).first;
    }
    it->second.lastFrame = frame_;
    return it->second.width;
}

float SdlText::LineHeight(float fontSize) const {
    int size = SnapSize(fontSize);
    TTF_Font* font = Font(size, false);
    return font ? TTF_FontLineSkip(font) * (fontSize / size) : 1.2f * fontSize;
}

// Holds what changes the pixels. Tinted text leaves its colour out, so one word in several colours
// shares a texture, and alpha is left out in every case because DrawText applies it.
std::string SdlText::Key(const DrawCommand& cmd, int size, bool tinted) {
    auto rgb = [](Color c) {
        return fmt::format("{:02x}{:02x}{:02x}", ColorByte(c.r), ColorByte(c.g), ColorByte(c.b));
    };
    std::string key = fmt::format("{0}|{1}|{2}|{3:.2f}", size, cmd.bold,
                                  static_cast<int>(cmd.alignment), cmd.lineSpacing);
    if (!tinted) key += fmt::format("|{0}", rgb(cmd.color));
    if (cmd.gradient) key += fmt::format("|g{0}{1}", rgb(cmd.gradientTop), rgb(cmd.gradientBottom));
    if (cmd.outlineWidth > 0)
        key += fmt::format("|o{0:.0f}{1}", cmd.outlineWidth * size / cmd.fontSize,
                           rgb(cmd.outlineColor));
    key += '|';
    key += cmd.text;
    return key;
}

const SdlText::Texture& SdlText::Get(const DrawCommand& cmd) {
    static const Texture none;
    if (!ok_ || cmd.text.empty() || cmd.fontSize <= 0) return none;
    int size = SnapSize(cmd.fontSize);
    bool tinted = !cmd.gradient && cmd.outlineWidth <= 0;
    key_ = Key(cmd, size, tinted);
    auto it = cache_.find(key_);
    if (it == cache_.end()) {
        // A failed Make is cached too, with a null texture, and is tried again only after the
        // entry has gone stale. The entry's SdlTexture is the one owner; the pointer inside tex
        // only borrows it.
        Texture made = Make(cmd, size);
        it = cache_.emplace(key_, Entry{made, 0, SdlTexture(made.texture)}).first;
    }
    it->second.lastFrame = frame_;
    // Set on each call because sizes share entries: 29 and 30 both use the texture made at 32. The
    // caller has to read the scale before the next Get for the same entry.
    it->second.tex.scale = cmd.fontSize / size;
    return it->second.tex;
}

SdlText::Texture SdlText::Make(const DrawCommand& cmd, int size) {
    Texture out;
    TTF_Font* font = Font(size, cmd.bold);
    if (!font) return out;
    bool tinted = !cmd.gradient && cmd.outlineWidth <= 0;
    // The outline is scaled to the snapped size and is at least one pixel, so a thin one does not
    // round away.
    int outline =
        cmd.outlineWidth > 0
            ? std::max(1, static_cast<int>(std::lround(cmd.outlineWidth * size / cmd.fontSize)))
            : 0;
    auto lines = Lines(cmd.text);
    int lineSkip = static_cast<int>(std::lround(TTF_FontLineSkip(font) * cmd.lineSpacing));
    // Render each line white (and its outline), then compose them with the alignment.
    struct Line {
        SdlSurface fill;
        SdlSurface edge;
    };
    std::vector<Line> rendered;
    int width = 1;
    const SDL_Color white{255, 255, 255, 255};
    std::string text;
    for (auto l : lines) {
        // SDL_ttf makes no surface for text of zero width, so an empty line is rendered as a
        // space.
        text.assign(l.empty() ? " " : l);
        Line line;
        line.fill.reset(TTF_RenderUTF8_Blended(font, text.c_str(), white));
        if (outline > 0) {
            TTF_SetFontOutline(font, outline);
            line.edge.reset(TTF_RenderUTF8_Blended(font, text.c_str(), white));
            // The font is shared through fonts_, so an outline left on would change later
            // measurements and glyph bodies.
            TTF_SetFontOutline(font, 0);
        }
        int w = line.edge ? line.edge->w : line.fill ? line.fill->w : 0;
        width = std::max(width, w);
        rendered.push_back(std::move(line));
    }
    // The last line takes the full font height and the earlier ones only the skip. Three lines
    // with skip 40, font height 38 and outline 2 give 120 - 40 + 38 + 4 = 122.
    int height = std::max(1, lineSkip * static_cast<int>(lines.size()) - lineSkip +
                                 TTF_FontHeight(font) + 2 * outline);
    SdlSurface owned(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!owned) return out;
    SDL_Surface* canvas = owned.get();
    auto colour = [](Color c) {
        return SDL_Color{ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), 255};
    };
    // Glyph bodies are white when a tint or a gradient colours them later.
    SDL_Color body = tinted || cmd.gradient ? white : colour(cmd.color);
    // The transparent background takes the colour of what lies at the edge, so blended edges
    // keep their colour instead of fading to another.
    SDL_Color under = outline > 0 ? colour(cmd.outlineColor) : body;
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, under.r, under.g, under.b, 0));
    int col = static_cast<int>(cmd.alignment) % 3;  // 0 left, 1 centre, 2 right
    for (size_t i = 0; i < rendered.size(); ++i) {
        Line& line = rendered[i];
        int w = line.edge ? line.edge->w : line.fill ? line.fill->w : 0;
        int x = col == 0 ? 0 : col == 1 ? (width - w) / 2 : width - w;
        int y = static_cast<int>(i) * lineSkip;
        auto blit = [&](SDL_Surface* s, SDL_Color c, int dx, int dy) {
            if (!s) return;
            // The glyphs were rendered white, so multiplying by a colour gives exactly that
            // colour.
            SDL_SetSurfaceColorMod(s, c.r, c.g, c.b);
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
            SDL_Rect dst{x + dx, y + dy, s->w, s->h};
            SDL_BlitSurface(s, nullptr, canvas, &dst);
        };
        // The outline goes first and the body over it. The outlined surface reaches further out by
        // the outline's width on each side, so the body is moved in by that much.
        blit(line.edge.get(), colour(cmd.outlineColor), 0, 0);
        blit(line.fill.get(), body, outline, outline);
    }
    if (cmd.gradient) {
        // Recolour the glyph body (not its outline) from top to bottom of each line.
        SDL_LockSurface(canvas);
        int fontH = TTF_FontHeight(font);
        for (int y = 0; y < height; ++y) {
            // The remainder restarts the gradient on each line: with outline 2, skip 40 and font
            // height 38, row 61 gives 19 / 38 = 0.5. Rows above the outline's width give a
            // negative remainder, which the clamp turns into 0.
            float t = std::clamp(static_cast<float>((y - outline) % std::max(lineSkip, 1)) / fontH,
                                 0.0f, 1.0f);
            Color g = Color::Lerp(cmd.gradientTop, cmd.gradientBottom, t);
            auto* row = static_cast<uint8_t*>(canvas->pixels) + y * canvas->pitch;
            for (int x = 0; x < width; ++x) {
                uint8_t* p = row + x * 4;
                if (outline > 0) {
                    // Outline pixels keep their colour: only pixels close to white are body.
                    int dist = std::abs(p[0] - 255) + std::abs(p[1] - 255) + std::abs(p[2] - 255);
                    int edgeDist = std::abs(p[0] - ColorByte(cmd.outlineColor.r)) +
                                   std::abs(p[1] - ColorByte(cmd.outlineColor.g)) +
                                   std::abs(p[2] - ColorByte(cmd.outlineColor.b));
                    // The share of body in a pixel, from its distances to the outline colour and
                    // to white: 0 on the pure outline, 1 on pure white, in between where they
                    // blend. The other branch avoids dividing zero by zero.
                    float share = edgeDist + dist > 0
                                      ? static_cast<float>(edgeDist) / (edgeDist + dist)
                                      : 1.0f;
                    // Only the first three bytes, red, green and blue, are written; the alpha in
                    // the fourth keeps the glyph's smooth edges.
                    p[0] = ColorByte((p[0] / 255.0f) * (1 - share) + g.r * share);
                    p[1] = ColorByte((p[1] / 255.0f) * (1 - share) + g.g * share);
                    p[2] = ColorByte((p[2] / 255.0f) * (1 - share) + g.b * share);
                } else {
                    p[0] = ColorByte(g.r);
                    p[1] = ColorByte(g.g);
                    p[2] = ColorByte(g.b);
                }
            }
        }
        SDL_UnlockSurface(canvas);
    }
    // The texture gets its own copy of the pixels, so the canvas can be freed on return. It is
    // null on failure, which DrawText checks.
    out.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
    if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    out.size = {static_cast<float>(width), static_cast<float>(height)};
    out.tinted = tinted;
    return out;
}

void SdlText::EndFrame() {
    ++frame_;
    DropStale(cache_, frame_);
    DropStale(measured_, frame_);
}

}  // namespace engine

#include "engine/host/sdl/SdlHost.h"
#include "engine/core/Threads.h"

#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <future>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlMixerAudio.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/RasteriserThreads.h"
#include "engine/host/ScreenshotNames.h"
#include "engine/host/sdl/SdlScreenshot.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Paths.h"
#include "engine/render/Letterbox.h"
#include "engine/render/art/AppIcon.h"
#include "engine/render/art/ProceduralArt.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RenderSystem.h"

namespace engine {

namespace {

// Adding 0.5 rounds to nearest where the cast alone would cut off: 0.5 becomes 128, not 127. The
// clamp keeps the result within a byte.
Uint8 ColourByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The bars outside the game's frame, row by row in the scene's colours (Letterbox); a run of
// rows of one colour goes in one rectangle. vp counts its rows from the window's bottom.
void PaintBars(SDL_Renderer* r, const Rect& vp, int outW, int outH) {
    const int left = static_cast<int>(vp.x);
    const int right = static_cast<int>(vp.x + vp.width);
    const int bottom = static_cast<int>(vp.y);
    const int top = static_cast<int>(vp.y + vp.height);
    // The frame covers the whole output, so there are no bars.
    if (left <= 0 && right >= outW && bottom <= 0 && top >= outH) return;
    // Rows above or below the frame are filled across the full width; rows level with it get only
    // the side bars, so the game's own pixels are left alone.
    auto fill = [&](int row, int rows, bool inFrame) {
        if (!inFrame) {
            const SDL_Rect all{0, row, outW, rows};
            SDL_RenderFillRect(r, &all);
            return;
        }
        const SDL_Rect bars[2] = {{0, row, left, rows}, {right, row, outW - right, rows}};
        if (left > 0) SDL_RenderFillRect(r, &bars[0]);
        if (right < outW) SDL_RenderFillRect(r, &bars[1]);
    };
    int runStart = 0;
    Uint32 runColour = 0;
    bool runInFrame = false;
    // Goes one row past the end, so that the last run is flushed by the same test as the others.
    for (int row = 0; row <= outH; ++row) {
        Uint32 colour = 0;
        bool inFrame = false;
        if (row < outH) {
            // SDL counts rows from the top and vp from the bottom: with outH 900, row 0 is 899
            // from the bottom.
            const int fromBottom = outH - 1 - row;
            inFrame = fromBottom >= bottom && fromBottom < top;
            // Samples the middle of the row, as a fraction of the frame's height: 0 is its bottom
            // edge and 1 its top, so bars above and below fall outside 0..1. The max avoids
            // dividing by zero for an empty viewport.
            const Color c = Letterbox::RowColourAt((static_cast<float>(fromBottom) + 0.5f - vp.y) /
                                                   std::max(vp.height, 1.0f));
            colour = static_cast<Uint32>(ColourByte(c.r)) << 16 |
                     static_cast<Uint32>(ColourByte(c.g)) << 8 | ColourByte(c.b);
        }
        // A run ends where the colour changes or where the frame begins or ends, because fill
        // draws those rows differently. Row 0 has no run before it to draw.
        if (row > 0 && (row == outH || colour != runColour || inFrame != runInFrame)) {
            SDL_SetRenderDrawColor(r, runColour >> 16 & 0xFF, runColour >> 8 & 0xFF,
                                   runColour & 0xFF, 255);
            fill(runStart, row - runStart, runInFrame);
            runStart = row;
        }
        runColour = colour;
        runInFrame = inFrame;
    }
}

constexpr float kAspect = 0.5f;       // the game's 1:2 portrait shape
constexpr double kMaxDelta = 0.1;     // a stall (a drag of the window) is not a jump in game time
constexpr size_t kWarmupFrames = 10;  // start-up frames left out of the summary
constexpr int kFallbackFrameRate = 60;

#ifdef __EMSCRIPTEN__
// A page's canvas is cleared once the browser has shown it, which no look from inside the
// frame can see, unless its context keeps the drawing buffer (the page asks for that).
bool CanvasKeepsFrame() {
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
    EmscriptenWebGLContextAttributes attributes;
    return context > 0 &&
           emscripten_webgl_get_context_attributes(context, &attributes) ==
               EMSCRIPTEN_RESULT_SUCCESS &&
           attributes.preserveDrawingBuffer;
}
#endif

// Whether the back buffer still holds the last frame after a present: two presents of two
// colours, then a look at one pixel. Drivers that copy on present (software GL, the software
// renderer) keep it; drivers that flip hand back an older buffer. The presents do not wait for
// the display: the second would hold the first frame back by a whole refresh.
[[maybe_unused]] bool BackBufferSurvivesPresent(SDL_Renderer* r, bool vsync) {
    if (vsync) SDL_RenderSetVSync(r, 0);
    SDL_SetRenderDrawColor(r, 10, 20, 30, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    SDL_SetRenderDrawColor(r, 200, 100, 50, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    uint8_t px[4] = {0, 0, 0, 0};
    SDL_Rect one{0, 0, 1, 1};
    const bool read = SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, px, 4) == 0;
    if (vsync) SDL_RenderSetVSync(r, 1);
    return read && px[0] == 200 && px[1] == 100 && px[2] == 50;
}

constexpr int kWindowIconPixels = 64;

void SetWindowIcon(SDL_Window* window) {
    art::Raster icon = art::DrawAppIcon(kWindowIconPixels);
    // The surface borrows the raster's pixels without copying, so icon has to outlive it. The
    // pitch is in bytes: four per pixel, 256 for a row of 64.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.data(), icon.width(), icon.height(), 32, icon.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
}

// Seconds from an arbitrary start; only differences between two calls mean anything.
double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency();
}
}  // namespace

SdlHost::SdlHost(HostOptions options) : options_(std::move(options)) {}

SdlHost::~SdlHost() {
    Close();
}

bool SdlHost::Open() {
    if (!options_.dataDir.empty()) Paths::SetPersistentDataPath(options_.dataDir);
    if (options_.debugLog) Log::SetDebugEnabled(true);
    Log::Info("[Host] resources from " + Paths::AssetsPath().string());
    // The pictures and the sounds are read or made while the window and the renderer open;
    // they are uploaded and registered on this thread once both are there.
    const std::filesystem::path cache = Paths::PersistentDataPath() / "cache";
    auto atlas = std::async(kBesideCaller,
                            [cache] { return ProceduralArt::ReadOrDraw(cache / "atlas.bin"); });
    auto sounds = std::async(kBesideCaller,
                             [cache] { return SoundBank::ReadOrSynthesise(cache / "sounds.bin"); });
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // real touches arrive once, as touches
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Log::Info(fmt::format("[Host] {0}={1}", kRasteriserThreadsVariable, CapRasteriserThreads()));
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(fmt::format("[Host] no video: {0}", SDL_GetError()));
        return false;
    }
    audioOpening_ = SdlMixerAudio::StartOpening();
    window_ =
        SDL_CreateWindow("Tilevo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                         options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(fmt::format("[Host] no window: {0}", SDL_GetError()));
        return false;
    }
    SetWindowIcon(window_);
    Clipboard::SetBackend([](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) == 0) return true;
        Log::Warning(fmt::format("[Host] the clipboard refused the text: {0}", SDL_GetError()));
        return false;
    });
    uint32_t flags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) {
        Log::Error(fmt::format("[Host] no renderer: {0}", SDL_GetError()));
        return false;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(sdlRenderer_, &info);
    bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(fmt::format("[Host] {0}x{1} window, renderer {2}{3}", options_.width, options_.height,
                          info.name, vsync ? ", vsync" : ""));
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
#ifdef __EMSCRIPTEN__
    // Drawn straight onto a canvas that keeps its frame: a texture as the frame would have
    // each frame wait for the GPU, which answers whether the texture can be drawn into.
    renderer_->SetDirect(CanvasKeepsFrame());
#else
    renderer_->SetDirect(BackBufferSurvivesPresent(sdlRenderer_, vsync));
#endif
    Log::Info(renderer_->direct()
                  ? "[Host] the back buffer keeps its frame: changes are drawn onto it"
                  : "[Host] frames are kept in a texture and copied on present");
    Renderer::SetCurrent(renderer_.get());

    Camera::SetLetterboxAspect(kAspect);
    UpdateViewport();
    EventSystem::Install();
    TweenManager::Install();
    RenderSystem::Install();
    ProceduralArt::Register(atlas.get(), *renderer_);
    SoundBank::Register(sounds.get());
    audio_ = SdlMixerAudio::Open(audioOpening_);
    AudioSystem::SetCurrent(audio_.get());
    frames_.Open(options_.fpsLog);
    return true;
}

void SdlHost::UpdateViewport() {
    int w = 0, h = 0;
    // Asks for drawable pixels, not window size, to match the positions SdlEvents feeds in.
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    Camera::SetWindowSize(w, h);
}

int SdlHost::Run() {
    if (!renderer_) return 1;
    while (true) {
        const double start = Now();
        if (!Frame()) break;
        // Paced even with vsync: a virtual display may not wait for any.
        int target = Application::TargetFrameRate();
        if (target <= 0) target = kFallbackFrameRate;
        double wait = start + 1.0 / target - Now();
        if (wait > 0.0005) SDL_Delay(static_cast<uint32_t>(wait * 1000));
    }
    return Finish();
}

int SdlHost::Finish() {
    Log::Info(fmt::format("[Host] {0}", frames_.Summary(kWarmupFrames)));
    return renderer_ ? exitCode_ : 1;
}

bool SdlHost::Frame() {
    if (!renderer_) return false;
    const double start = Now();
    const double dt = last_ < 0 ? 0.0 : std::min(start - last_, kMaxDelta);
    last_ = start;
    bool running = true;

    SDL_Event e;
    while (SDL_PollEvent(&e)) running = events_.Handle(e) && running;
    if (events_.TakeWindowChanged()) {
        UpdateViewport();
        mustPresent_ = true;
    }

    // Bars outside the letterbox, then the game inside its viewport. A kept back buffer
    // is cleared only when it was lost; otherwise every frame starts clear, which also
    // tells the GL driver the old pixels are not needed.
    Rect vp = Camera::viewport();
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &outW, &outH);
    SDL_RenderSetViewport(sdlRenderer_, nullptr);
    const bool barsChanged = Letterbox::TakeChanged();
    if (!renderer_->direct() || mustPresent_) {
        SDL_SetRenderDrawColor(sdlRenderer_, 12, 10, 30, 255);
        SDL_RenderClear(sdlRenderer_);
        if (mustPresent_) renderer_->Invalidate();
    }
    if (!renderer_->direct() || mustPresent_ || barsChanged) {
        PaintBars(sdlRenderer_, vp, outW, outH);
        mustPresent_ = mustPresent_ || barsChanged;
    }
    SDL_Rect view{static_cast<int>(vp.x), static_cast<int>(outH - vp.y - vp.height),
                  static_cast<int>(vp.width), static_cast<int>(vp.height)};
    SDL_RenderSetViewport(sdlRenderer_, &view);

    Runtime::Step(dt);
    elapsed_ += dt;
    ApplySleepSetting();

    bool shoot = !options_.screenshot.empty() && elapsed_ >= options_.after;
    bool keyShot = events_.TakeScreenshotKey();
    // An unchanged frame is not presented again: the window still shows it.
    if (mustPresent_ || shoot || keyShot || renderer_->redrawnLastFrame() > 0) {
        renderer_->CopyToScreen();
        if (shoot && !SaveScreenshot(sdlRenderer_, options_.screenshot)) exitCode_ = 1;
        if (keyShot) SaveKeyScreenshot();
        SDL_RenderPresent(sdlRenderer_);
        mustPresent_ = false;
        // Start-up is timed to this line (scripts/startup-cost).
        if (!presented_) Log::Info("[Host] first frame presented");
        presented_ = true;
    }
    if (shoot || (options_.quitAfter > 0 && elapsed_ >= options_.quitAfter)) running = false;
    frames_.Add((Now() - start) * 1000.0);
    return running;
}

void SdlHost::SaveKeyScreenshot() {
    const auto dir = Paths::PersistentDataPath() / "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    SaveScreenshot(sdlRenderer_, NextScreenshotPath(dir).string());
}

void SdlHost::ApplySleepSetting() {
    bool neverSleep = Application::SleepTimeout() == Application::kNeverSleep;
    // Runs every frame, so SDL is called only when its state differs from the setting. A disabled
    // screen saver is SDL's form of never sleeping.
    if (neverSleep == (SDL_IsScreenSaverEnabled() == SDL_FALSE)) return;
    if (neverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void SdlHost::Close() {
    if (renderer_) {
        // Scenes go first: their objects may still hold sounds and textures.
        Runtime::ResetStatics();
        TweenManager::ResetStatics();
        RenderSystem::ResetStatics();
        EventSystem::ResetStatics();
    }
    Clipboard::SetBackend(nullptr);
    if (audioOpening_.valid()) audioOpening_.wait();  // a window that never opened
    AudioSystem::SetCurrent(nullptr);
    audio_.reset();
    Renderer::SetCurrent(nullptr);
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    sdlRenderer_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
}

}  // namespace engine

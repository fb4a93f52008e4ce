#include "engine/host/web/WebHost.h"

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/AtomicFile.h"

namespace engine {

namespace {
WebHost* g_current = nullptr;
}  // namespace

WebHost::WebHost(HostOptions options) : host_(std::move(options)) {
    g_current = this;
}

WebHost::~WebHost() {
    AtomicFile::SetOnWritten(nullptr);
    g_current = nullptr;
}

bool WebHost::Open() {
    // The page copies the data folder to IndexedDB whole, in one transaction, so a tab closed
    // at any moment keeps the last complete save.
    AtomicFile::SetOnWritten([](const std::filesystem::path&) {
        EM_ASM({
            if (Module.tilevoPersist) Module.tilevoPersist();
        });
    });
    if (!host_.Open()) return false;
    EM_ASM({
        if (Module.tilevoStarted) Module.tilevoStarted();
    });
    return true;
}

void WebHost::Run() {
    // 0: at the browser's animation frames, which pace the game as vsync does the window.
    emscripten_set_main_loop_arg(&WebHost::Frame, this, 0, 1);
    __builtin_unreachable();
}

void WebHost::Frame(void* self) {
    auto* host = static_cast<WebHost*>(self);
    const double start = emscripten_get_now();
    const bool running = host->host_.Frame();
    if (host->frameWork_.size() == kMaxFrameWork) host->frameWork_.pop_front();
    host->frameWork_.push_back(emscripten_get_now() - start);
    if (running) return;
    host->host_.Finish();
    emscripten_cancel_main_loop();
    Log::Info("[Host] the run is over");
}

void WebHost::CancelTouches() {
    if (g_current) g_current->host_.events().CancelTouches();
}

void WebHost::Back() {
    Input::FeedBackButton();
}

std::vector<double> WebHost::TakeFrameWork() {
    if (!g_current) return {};
    std::vector<double> work(g_current->frameWork_.begin(), g_current->frameWork_.end());
    g_current->frameWork_.clear();
    return work;
}

}  // namespace engine

extern "C" {
EMSCRIPTEN_KEEPALIVE void tilevo_cancel_touches() {
    engine::WebHost::CancelTouches();
}
EMSCRIPTEN_KEEPALIVE void tilevo_back() {
    engine::WebHost::Back();
}
}

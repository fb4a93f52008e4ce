/*
 * Passes messages synchronously to one replaceable presenter. Setting a new one drops the old.
 */
#include "engine/platform/Toast.h"

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

namespace engine {

namespace {
Toast::Presenter g_presenter;
}

void Toast::Show(const std::string& text) {
    if (g_presenter) {
        g_presenter(text);
        return;
    }
    Log::Info("[Toast] " + text);
}

void Toast::SetPresenter(Presenter presenter) {
    g_presenter = std::move(presenter);
}

void Toast::ResetStatics() {
    // An empty presenter sends later messages to the log again.
    g_presenter = nullptr;
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::Toast);

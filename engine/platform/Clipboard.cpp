/*
 * Forwards text to one installed function object; with none installed, or after ResetStatics has
 * dropped it, SetText answers false without calling anything.
 */
#include "engine/platform/Clipboard.h"

#include "engine/core/StaticResets.h"

namespace engine {

namespace {
Clipboard::Backend g_backend;
}

bool Clipboard::Available() {
    return static_cast<bool>(g_backend);
}

bool Clipboard::SetText(const std::string& text) {
    return g_backend && g_backend(text);
}

void Clipboard::SetBackend(Backend backend) {
    g_backend = std::move(backend);
}

void Clipboard::ResetStatics() {
    g_backend = nullptr;
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::Clipboard);

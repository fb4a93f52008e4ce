#pragma once

#include <cstdint>

#include "engine/render/Renderer.h"

namespace engine {

// Draws the UI: every enabled root canvas in sorting order, its tree in sibling order, each
// active graphic with the accumulated group alpha, inside the clip of the masks above it.
// Each frame's list is built into reused storage and handed to the current renderer. A subtree
// with no redraw mark since the last list (GameObject::MarkRedraw), drawn under the same group
// alpha and clip, is copied from the last list rather than walked; a frame in which nothing
// was marked hands over the last list as it stands.
class RenderSystem {
public:
    // Builds the frame's list (without drawing it).
    static const DrawList& BuildDrawList();
    // The same frame walked whole into out, reading and writing nothing kept from the last
    // list: what BuildDrawList must equal, command for command. For tests.
    static void BuildFullDrawList(DrawList& out);
    // Builds and draws with the current renderer; nothing without one. Install() makes it the
    // frame's drawing stage (Runtime::Stage::Render).
    static void Render();
    static void Install();
    static void ResetStatics();

    // What the last BuildDrawList did: objects walked, subtrees copied from the list before,
    // and whether it handed over the last list unchanged.
    struct BuildStats {
        uint32_t walked = 0;
        uint32_t copied = 0;
        bool unchanged = false;
    };
    static BuildStats lastBuild();
};

}  // namespace engine

#pragma once

#include "engine/core/Event.h"
#include "engine/render/Renderer.h"

namespace engine {

class Canvas;
class GameObject;

// Draws the UI: every enabled root canvas in sorting order, its tree in sibling order, each
// active graphic with the accumulated group alpha, inside the clip of the masks above it.
// The list is rebuilt every frame into reused storage and handed to the current renderer.
class RenderSystem {
public:
    // Builds the frame's list (without drawing it).
    static const DrawList& BuildDrawList();
    // Builds and draws with the current renderer; nothing without one. Install() makes it the
    // frame's drawing stage (Runtime::Stage::Render).
    static void Render();
    static void Install();
    static void ResetStatics();

private:
    static void DrawTree(const GameObject& object, float alpha);

    static inline DrawList list_;
};

}  // namespace engine

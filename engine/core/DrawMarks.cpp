#include "engine/core/DrawMarks.h"

#include "engine/core/StaticResets.h"

namespace engine {

void DrawMarks::ResetStatics() {
    ++epoch_;  // forward, never back, so no mark or slice from before looks current
    any_ = true;
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::DrawMarks);

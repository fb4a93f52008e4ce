#include "engine/render/Letterbox.h"

#include <utility>

#include "engine/core/StaticResets.h"

namespace engine {

namespace {
// The window's own dark blue, while no scene says otherwise.
constexpr Color kPlainBars{12 / 255.0f, 10 / 255.0f, 30 / 255.0f, 1};
}  // namespace

void Letterbox::SetRowColour(RowColour rowColour) {
    _rowColour = std::move(rowColour);
    _changed = true;
}

Color Letterbox::RowColourAt(float heightInFrame) {
    return _rowColour ? _rowColour(heightInFrame) : kPlainBars;
}

bool Letterbox::TakeChanged() {
    return std::exchange(_changed, false);
}

void Letterbox::ResetStatics() {
    _rowColour = nullptr;
    _changed = false;
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::Letterbox);

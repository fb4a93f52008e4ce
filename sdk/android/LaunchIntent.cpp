/*
 * Keeps the launch extras in one process-wide slot that SetExtras replaces whole and GetExtras
 * exposes by reference, so a held reference sees later changes.
 */
#include "sdk/android/LaunchIntent.h"

#include "engine/core/StaticResets.h"

namespace android {

namespace {

std::optional<LaunchIntent::Extras>& Slot() {
    static std::optional<LaunchIntent::Extras> extras;
    return extras;
}

}  // namespace

const std::optional<LaunchIntent::Extras>& LaunchIntent::GetExtras() {
    return Slot();
}

void LaunchIntent::SetExtras(std::optional<Extras> extras) {
    Slot() = std::move(extras);
}

void LaunchIntent::ResetStatics() {
    Slot().reset();
}

}  // namespace android

TILEVO_REGISTER_RESET(android::LaunchIntent);

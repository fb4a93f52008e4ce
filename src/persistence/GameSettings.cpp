/*
 * Creates the two switches on first access and keeps each in a function-local static pointer, so a
 * preference is read when it is first needed rather than at program start.
 */
#include "src/persistence/GameSettings.h"

#include <memory>

#include "engine/core/StaticResets.h"

namespace FrameWork {

namespace {
std::unique_ptr<SettingsBool>& Bgm() {
    static std::unique_ptr<SettingsBool> value;
    return value;
}
std::unique_ptr<SettingsBool>& Audio() {
    static std::unique_ptr<SettingsBool> value;
    return value;
}
}  // namespace

SettingsBool& GameSettings::bgmEnabled() {
    if (!Bgm()) Bgm() = std::make_unique<SettingsBool>("bgmEnabled", false);
    return *Bgm();
}

SettingsBool& GameSettings::audioEnabled() {
    if (!Audio()) Audio() = std::make_unique<SettingsBool>("audioEnabled", true);
    return *Audio();
}

// References handed out earlier dangle after this, so callers must fetch the switch again.
void GameSettings::ResetStatics() {
    Bgm().reset();
    Audio().reset();
}

}  // namespace FrameWork

TILEVO_REGISTER_RESET(FrameWork::GameSettings);

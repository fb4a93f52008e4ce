/*
 * Builds and tears down the small game world that screen tests run in, and gives them ways to
 * observe it. SetUp installs the data folder and sound output first, then the canvases, panel
 * manager and flying-item layer, and finally runs one frame. Tests step the host themselves, read
 * played clips back from the recording output, or use Watch to turn a changing value into a list
 * of changes.
 */
#include "tests/src/ui/screens/support/ScreensFixture.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "src/core/FlyItems.h"
#include "src/data/AudiosConfig.h"
#include "src/scenes/CatalogueTemplates.h"
#include "src/ui/framework/UISystem.h"

namespace {

// Every sound the configuration names, 0.1 s long.
void RegisterConfiguredClips() {
    const Tile::AudiosConfig& c = Tile::AudiosConfig::Instance();
    for (const Tile::AudioRef* ref :
         {&c.BGM, &c.btnClick, &c.btnShow, &c.start, &c.shapeSelect, &c.shapeDrop, &c.shapeBack,
          &c.failed, &c.yeah, &c.newHighScore, &c.timing, &c.collection, &c.journeyFinish}) {
        engine::AudioClip clip;
        clip.name = ref->name;
        clip.sampleRate = 1000;
        clip.samples.assign(100, 0);
        engine::AudioClipRegistry::Add(std::move(clip));
    }
}

}  // namespace

void ScreensFixture::SetUp() {
    // The process id keeps parallel test processes apart and the counter keeps tests within one
    // process apart, so no two share a folder.
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("tilevo_screens_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::create_directories(dir_);
    // host_ was built with the fixture: every registered static starts from its reset.
    engine::Paths::SetPersistentDataPath(dir_);
    engine::AudioSystem::SetCurrent(&output_);
    RegisterConfiguredClips();
    engine::Preferences::SetInt("audioEnabled", 1);

    Tile::Scenes::RegisterCatalogueTemplates();
    engine::Canvas* main = engine::Canvas::CreateRoot("MainCanvas", 0);
    engine::Canvas* dialogs = engine::Canvas::CreateRoot("DlgCanvas", 10);
    mainCanvas_ = &main->gameObject();
    auto* system = engine::GameObject::Create("UISystem")->AddComponent<UIFrame::UISystem>();
    system->mainCanvas = main;
    system->dlgCanvas = dialogs;

    auto* fly = engine::GameObject::Create("FlyItems", mainCanvas_)->AddComponent<Tile::FlyItems>();
    // The builder adds nothing, so flying items are created from a prefab without any setup of its
    // own.
    fly->objItem = engine::Prefab("flyItem", [](engine::GameObject&) {});
    // This frame runs before the test body, so frame 0 in Watch is the state after it.
    host_.Step();
}

void ScreensFixture::TearDown() {
    // The audio system holds a pointer to output_, a member of this fixture, so it is detached
    // before the fixture dies. The folder is deleted only after the statics have been reset.
    engine::AudioSystem::SetCurrent(nullptr);
    engine::StaticResets::ResetAll();
    std::filesystem::remove_all(dir_);
}

std::vector<std::string> ScreensFixture::Played() const {
    std::vector<std::string> names;
    for (const auto& p : output_.played()) names.push_back(p.clip);
    return names;
}

const Tile::AudiosConfig& ScreensFixture::Sound() {
    return Tile::AudiosConfig::Instance();
}

int ScreensFixture::CountPlayed(const std::string& clip) const {
    const auto names = Played();
    return static_cast<int>(std::count(names.begin(), names.end(), clip));
}

ScreensFixture::Changes ScreensFixture::Watch(int frames,
                                              const std::function<std::string()>& probe) {
    // Only the latest entry is compared, so a value that comes back is listed again. Readings a,
    // a, b, a give {0, a}, {2, b}, {3, a}.
    Changes seen{{0, probe()}};
    for (int i = 1; i <= frames; ++i) {
        host_.Step();
        std::string now = probe();
        if (now != seen.back().second) seen.emplace_back(i, std::move(now));
    }
    return seen;
}

// prefs.json as the store reads it at start. A file that loads must flush and load again; one
// that does not must be kept aside.
#include "engine/platform/JsonFile.h"
#include "engine/platform/Preferences.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = fuzz::Setup();
    const auto file = engine::Preferences::FilePath();
    std::error_code ec;
    std::filesystem::remove(engine::JsonFile::AsidePathFor(file), ec);
    fuzz::WriteFile(file, fuzz::Text(data, size));
    engine::Preferences::ResetStatics();
    (void)engine::Preferences::GetInt("allPlayCount");
    (void)engine::Preferences::GetFloat("volume");
    (void)engine::Preferences::GetString("CloudConfig");
    const bool keptAside = std::filesystem::exists(engine::JsonFile::AsidePathFor(file));
    if (!keptAside) {
        engine::Preferences::SetInt("fuzz", 1);
        if (!engine::Preferences::Save()) fuzz::Fail("a loaded store did not save");
        engine::Preferences::ResetStatics();
        if (engine::Preferences::GetInt("fuzz") != 1) fuzz::Fail("a saved store did not load");
        if (std::filesystem::exists(engine::JsonFile::AsidePathFor(file)))
            fuzz::Fail("a saved store was refused");
    }
    engine::Preferences::ResetStatics();
    (void)dir;
    return 0;
}

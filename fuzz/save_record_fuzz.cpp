// save.dat and journey.dat as the game reads them at start. Whatever loads must save and load
// again to the same record; whatever does not load must be kept aside, never lost.
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "src/core/JourneyInfo.h"
#include "src/data/PlayerData.h"
#include "src/persistence/SaveHelper.h"

namespace {

template <class T>
void LoadSaveLoad(const std::filesystem::path& dir, const char* name, std::string_view bytes) {
    const std::string folder = dir.string() + "/";
    std::error_code ec;
    std::filesystem::remove(dir / (std::string(name) + ".corrupt"), ec);
    fuzz::WriteFile(dir / name, bytes);
    std::optional<T> record;
    if (!FrameWork::SaveHelper::Load(name, folder, record, false)) {
        // Only a file holding null may stay: it holds no record to lose.
        if (std::filesystem::exists(dir / name)) {
            std::string_view plain = bytes;
            if (plain.starts_with("\xEF\xBB\xBF")) plain.remove_prefix(3);
            if (!nlohmann::json::parse(plain, nullptr, false).is_null())
                fuzz::Fail(std::string(name) + " was refused but left in place");
        }
        return;
    }
    const nlohmann::json first = *record;
    if (!FrameWork::SaveHelper::Save(*record, name, folder, false))
        fuzz::Fail(std::string(name) + " loaded but did not save");
    std::optional<T> again;
    if (!FrameWork::SaveHelper::Load(name, folder, again, false))
        fuzz::Fail(std::string(name) + " saved but did not load again");
    if (nlohmann::json(*again) != first) fuzz::Fail(std::string(name) + " changed on a round trip");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = fuzz::Setup();
    const auto text = fuzz::Text(data, size);
    LoadSaveLoad<Tile::PlayerData>(dir, "save.dat", text);
    LoadSaveLoad<Tile::JourneyInfo>(dir, "journey.dat", text);
    return 0;
}

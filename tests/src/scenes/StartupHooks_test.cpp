#include "src/scenes/StartupHooks.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "src/core/TileGloble.h"
#include "src/script/GameHost.h"
#include "src/toolkits/analytics/AnalyticsHelper.h"

namespace {

namespace fs = std::filesystem;
using Vantor::Toolkits::AnalyticsHelper;

// The player statistics are read at start-up whatever state save.dat is in: a fresh install,
// a lost save and a readable one all keep the stored lifetime counts and count today's login.
TEST(StartupHooksTest, PlayerStatisticsStartWithOrWithoutASave) {
    struct Case {
        const char* name;
        const char* save;  // nullptr: no save.dat
    };
    const Case cases[] = {
        {"no save", nullptr},
        {"unreadable save", "{\"BestScore\": "},
        {"readable save", "{\"BestScore\": 120, \"PlayCount\": 10}"},
    };
    for (const Case& c : cases) {
        const fs::path dir = fs::temp_directory_path() /
                             ("tilevo_startup_" + std::to_string(::getpid()) + "_" + c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // What an earlier run left in the preferences.
        engine::Paths::SetPersistentDataPath(dir);
        engine::Preferences::ResetStatics();
        engine::Preferences::SetInt("allPlayCount", 10);
        engine::Preferences::SetInt("totalLoginDays", 4);
        engine::Preferences::Save();
        engine::Preferences::ResetStatics();
        if (c.save) std::ofstream(dir / Tile::TileGloble::kSaveFile) << c.save;

        {
            Tile::Script::GameHost game(Tile::Script::GameHostOptions{dir, 1, nullptr, {}});
            EXPECT_EQ(AnalyticsHelper::allPlayCount, 10) << c.name;
            EXPECT_EQ(AnalyticsHelper::totalLoginDays(), 5) << c.name;
            EXPECT_TRUE(engine::Preferences::HasKey("lastLoginTime")) << c.name;
        }
        fs::remove_all(dir);
    }
}

}  // namespace

// The atlas file that spares a window start drawing every picture.
#include "engine/render/art/AtlasCache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/synth/SoundCache.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/art/ProceduralArt.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine::art {
namespace {

// The ASSERTs on the counts end this helper before a loop could index past the shorter list; the
// calling test still goes on.
void ExpectSameAtlas(const Atlas& a, const Atlas& b) {
    ASSERT_EQ(a.pages.size(), b.pages.size());
    for (size_t i = 0; i < a.pages.size(); ++i) {
        EXPECT_EQ(a.pages[i].width(), b.pages[i].width());
        EXPECT_EQ(a.pages[i].height(), b.pages[i].height());
        // Compared as a single bool, so a mismatch reports the page number instead of printing two
        // pixel buffers.
        EXPECT_TRUE(a.pages[i].pixels() == b.pages[i].pixels()) << "page " << i;
    }
    ASSERT_EQ(a.entries.size(), b.entries.size());
    for (size_t i = 0; i < a.entries.size(); ++i) {
        const AtlasEntry &x = a.entries[i], &y = b.entries[i];
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.page, y.page);
        EXPECT_EQ(x.pixels, y.pixels) << x.name;
        EXPECT_EQ(x.size, y.size) << x.name;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(x.border[k], y.border[k]) << x.name;
    }
}

// Two small pages: one coloured above transparent rows (which the file leaves out), one empty.
Atlas SmallAtlas() {
    Atlas atlas;
    atlas.pages.emplace_back(4, 5);
    atlas.pages.emplace_back(3, 3);
    Raster& first = atlas.pages[0];
    // The last argument runs from 0.5 to 0.8 across the row, so the round trip has to keep four
    // different pixels. Rows 3 and 4 of this page stay untouched.
    for (int x = 0; x < 4; ++x) first.Blend(x, 1, {0.2f, 0.4f, 0.6f, 1}, 0.5f + 0.1f * x);
    first.Blend(3, 2, {1, 0, 0, 1}, 1);
    // The size differs from the 4 x 2 pixel area and one border is fractional, so neither can be
    // rebuilt from the pixels or stored as whole numbers unnoticed. The area spans the full page
    // width, the widest that still fits.
    atlas.entries.push_back({"tile", 0, {0, 1, 4, 2}, {40, 20}, {1, 2, 3, 0.5f}});
    atlas.entries.push_back({"blank", 1, {1, 1, 2, 2}, {2, 2}, {0, 0, 0, 0}});
    return atlas;
}

TEST(AtlasCache, ReadsBackWhatWasWrittenAndRefusesAnythingElse) {
    const Atlas atlas = SmallAtlas();
    const std::string bytes = AtlasCache::Encode("recipe-1", atlas);
    const auto back = AtlasCache::Decode("recipe-1", bytes);
    ASSERT_TRUE(back);
    ExpectSameAtlas(*back, atlas);

    Atlas offPage = atlas;
    offPage.entries[0].pixels.width = 5;  // one column past its page
    Atlas noPage = atlas;
    // Pages are 0 and 1, so 2 is the first index without a page.
    noPage.entries[1].page = 2;
    struct Case {
        const char* what;
        std::string recipe;
        std::string bytes;
    };
    // Each case spoils one thing. The two altered atlases are encoded under the right recipe, so
    // only their contents can give them away, and the sound cache shares the recipe, so only its
    // format can.
    const std::vector<Case> cases = {
        {"another recipe", "recipe-2", bytes},
        {"cut short", "recipe-1", bytes.substr(0, bytes.size() - 1)},
        {"trailing bytes", "recipe-1", bytes + "x"},
        {"a picture outside its page", "recipe-1", AtlasCache::Encode("recipe-1", offPage)},
        {"a picture on a missing page", "recipe-1", AtlasCache::Encode("recipe-1", noPage)},
        {"a sound cache", "recipe-1", SoundCache::Encode("recipe-1", {})},
        {"empty", "recipe-1", ""},
    };
    for (const Case& c : cases) EXPECT_FALSE(AtlasCache::Decode(c.recipe, c.bytes)) << c.what;
}

// The sprite registry and the log sink are shared by the whole process, so both are reset around
// each test. Members are initialised before the constructor body runs, which is why log can be
// handed to SetSink there.
class AtlasCacheFileTest : public ::testing::Test {
protected:
    AtlasCacheFileTest() {
        SpriteRegistry::ResetStatics();
        Log::SetSink(log);
    }
    ~AtlasCacheFileTest() override {
        SpriteRegistry::ResetStatics();
        Log::ResetStatics();
    }
    // Returns copies, because the test empties the registry between starts and compares the sets
    // afterwards.
    std::vector<Sprite> Registered() {
        std::vector<Sprite> sprites;
        for (const std::string& name : SpriteRegistry::Names())
            sprites.push_back(*SpriteRegistry::Find(name));
        return sprites;
    }
    std::shared_ptr<CaptureLogSink> log = std::make_shared<CaptureLogSink>();
    testing::TempFolder folder;
    // Built from folder, so it must stay declared after it.
    std::filesystem::path file = folder.Path() / "cache" / "atlas.bin";
    NullRenderer renderer;
};

TEST_F(AtlasCacheFileTest, SecondStartReadsTheDrawnAtlasAndADamagedFileIsDrawnAgain) {
    const int count = ProceduralArt::BuildCached(renderer, file);
    ASSERT_GT(count, 0);
    const std::vector<Sprite> drawn = Registered();
    // The log line tells the two ways apart: both give the same sprites, but only a start that
    // reads the file reports it.
    EXPECT_FALSE(log->Contains(LogLevel::Info, "atlas read from"));
    const auto stored = AtlasCache::Read(file);
    ASSERT_TRUE(stored);
    ExpectSameAtlas(*stored, PackAtlas(ProceduralArt::DrawAll()));

    // Without this reset, the sprites compared below could be left over from the first start.
    SpriteRegistry::ResetStatics();
    EXPECT_EQ(ProceduralArt::BuildCached(renderer, file), count);
    EXPECT_TRUE(log->Contains(LogLevel::Info, "atlas read from"));
    const std::vector<Sprite> read = Registered();
    ASSERT_EQ(read.size(), drawn.size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].name, drawn[i].name);
        EXPECT_EQ(read[i].pixels, drawn[i].pixels) << read[i].name;
    }

    const std::string whole = AtlasCache::Encode(AtlasCache::Recipe(), *stored);
    // The temporary stream closes at the end of this statement, so the half file is on disk before
    // BuildCached opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
    SpriteRegistry::ResetStatics();
    EXPECT_EQ(ProceduralArt::BuildCached(renderer, file), count);
    // The sink still holds the message of the second start, so this start is recognised by a
    // different one.
    EXPECT_TRUE(log->Contains(LogLevel::Info, "is of another recipe or damaged"));
    // A readable file here shows that the redrawn atlas was written over the damaged one.
    const auto replaced = AtlasCache::Read(file);
    ASSERT_TRUE(replaced);
    ExpectSameAtlas(*replaced, *stored);
}

}  // namespace
}  // namespace engine::art

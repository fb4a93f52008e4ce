/*
 * Checks how block, audio and collection assets are read from JSON and how the names in them turn
 * into registered sprites and clips. Each test writes its assets to a private folder, registers
 * the art it needs and then asks for the configuration, which is read on first use and kept.
 * Resources, configurations and registries are static, so they are cleared before the first read
 * and again at the end. Results are mostly compared by address, which shows exactly which entry or
 * registered object was found, and the captured log shows how often a problem was reported.
 */
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "src/data/AudiosConfig.h"
#include "src/data/BlocksConfig.h"
#include "src/data/Collections.h"

using namespace Tile;
namespace fs = std::filesystem;

namespace {

// The text that starts the warning for an id without an entry. It lets a test tell that case from
// a known block whose picture is not registered.
constexpr const char* kUnknownBlock = "未知方块";

// Configuration assets in a folder of their own, with the art and the sounds registered by the
// test and the log captured.
class ConfigAssetsTest : public ::testing::Test {
protected:
    // The folder must be chosen and the statics cleared before the first use of a configuration,
    // or an instance from an earlier test would answer. The Collections subfolder is made here
    // because writing a file does not create its directory.
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir_ = fs::temp_directory_path() /
               ("tilevo-cfgassets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(dir_ / "Collections");
        engine::Paths::SetAssetsPath(dir_);
        ResetAll();
        log_ = std::make_shared<engine::CaptureLogSink>();
        engine::Log::SetSink(log_);
    }
    void TearDown() override {
        ResetAll();
        engine::Paths::ResetStatics();
        engine::Log::ResetStatics();
        fs::remove_all(dir_);
    }
    // Clears the cached resources together with the instances built from them. Resetting just the
    // instances could bring back the old text of an asset that a test has since rewritten.
    static void ResetAll() {
        engine::Resources::ClearCache();
        BlocksConfig::ResetStatics();
        AudiosConfig::ResetStatics();
        engine::SpriteRegistry::ResetStatics();
        engine::AudioClipRegistry::ResetStatics();
    }

    // Takes the path without its extension, as the loaders do. The stream is a temporary that
    // closes at the end of the statement, so the file is complete before anything reads it, and an
    // earlier file of that name is replaced.
    void WriteAsset(const std::string& path, const std::string& text) {
        std::ofstream(dir_ / (path + ".json")) << text;
    }
    // Returns the pointer the registry gives out, which tests compare with lookup results, so a
    // sprite of the same name elsewhere would not pass.
    static const engine::Sprite* AddSprite(const std::string& name) {
        engine::Sprite sprite;
        sprite.name = name;
        return engine::SpriteRegistry::Add(std::move(sprite));
    }
    static const engine::AudioClip* AddClip(const std::string& name) {
        engine::AudioClip clip;
        clip.name = name;
        clip.samples = {1, 2};
        return engine::AudioClipRegistry::Add(std::move(clip));
    }
    // Counts lines of one exact level that contain the fragment. Tests use it to show that a
    // warning came once and was not repeated on later lookups.
    size_t Count(engine::LogLevel level, std::string_view fragment) const {
        size_t n = 0;
        for (const auto& line : log_->Lines())
            if (line.level == level && line.text.find(fragment) != std::string::npos) ++n;
        return n;
    }

    fs::path dir_;
    std::shared_ptr<engine::CaptureLogSink> log_;
};

// Colour blocks 1, 7, 99 (7 twice) and items 100, 101 (101 twice). The ids 99 and 100 stand
// on either side of the boundary, and 100/101 also exist as colour ids in a second list so a
// lookup in the wrong list shows.
class BlocksConfigTest : public ConfigAssetsTest {
protected:
    void SetUp() override {
        // The base must run first: it creates the folder written to below and clears the sprite
        // registry, which would otherwise drop the sprites added at the end.
        ConfigAssetsTest::SetUp();
        WriteAsset("BlocksConfig", R"({
          "blockCfgs": [
            {"Id": 1, "Image": "t_block_1", "NumColor": "#3A2A10FF", "clearEffect": "t_fx_1"},
            {"Id": 7, "Image": "t_block_7", "NumColor": "#FF000080", "clearEffect": "t_fx_7"},
            {"Id": 7, "Image": "t_block_7b", "NumColor": "#00FF00", "clearEffect": "t_fx_7b"},
            {"Id": 99, "Image": "t_block_99", "clearEffect": ""},
            {"Id": 101, "Image": "t_block_101_wrong"}
          ],
          "blockItems": [
            {"Id": 100, "Image": "t_item_100", "ItemImage": "t_item_100_on"},
            {"Id": 101, "Image": "t_item_101", "ItemImage": "t_item_101_on"},
            {"Id": 101, "Image": "t_item_101b", "ItemImage": "t_item_101b_on"},
            {"Id": 99, "Image": "t_item_99_wrong", "ItemImage": "t_item_99_wrong"}
          ]
        })");
        // The pictures of the second item 101 are left unregistered, so a lookup that took the
        // later entry would yield null. The second picture of block 7 is registered and would show
        // up as a different pointer.
        for (const char* name :
             {"t_block_1", "t_block_7", "t_block_7b", "t_block_99", "t_block_101_wrong",
              "t_item_100", "t_item_100_on", "t_item_101", "t_item_101_on", "t_item_99_wrong"})
            sprites_[name] = AddSprite(name);
    }
    static const BlocksConfig& Config() { return BlocksConfig::Instance(); }
    std::map<std::string, const engine::Sprite*> sprites_;
};

TEST_F(BlocksConfigTest, ImageLooksUpColourBlocksBelow100AndItemsFrom100) {
    struct Case {
        int id;
        const char* sprite;  // null: nothing matches
    };
    // The id picks the list before any search: 99 is looked up among the colour blocks and 100
    // among the items. Id 101 is in both lists and must give the item's picture, not
    // t_block_101_wrong.
    for (const Case& c :
         {Case{1, "t_block_1"}, Case{7, "t_block_7"}, Case{99, "t_block_99"},
          Case{100, "t_item_100"}, Case{101, "t_item_101"}, Case{0, nullptr}, Case{-1, nullptr},
          Case{2, nullptr}, Case{102, nullptr}, Case{255, nullptr}}) {
        SCOPED_TRACE(c.id);
        // Clearing per case ties the single warning counted below to the id being tried.
        log_->Clear();
        const engine::Sprite* image = Config().GetImage(c.id);
        if (c.sprite) {
            EXPECT_EQ(image, sprites_[c.sprite]);
            EXPECT_TRUE(log_->Lines().empty());
        } else {
            EXPECT_EQ(image, nullptr);
            EXPECT_EQ(Count(engine::LogLevel::Warning, fmt::format("未知方块{0}", c.id)), 1u);
        }
    }
}

TEST_F(BlocksConfigTest, ItemImageOnlySearchesTheItems) {
    EXPECT_EQ(Config().GetItemImage(100), sprites_["t_item_100_on"]);
    EXPECT_EQ(Config().GetItemImage(101), sprites_["t_item_101_on"]);
    EXPECT_TRUE(log_->Lines().empty());
    // Ids 1 and 7 exist as colour blocks but have no item entry, so here they are as unknown as
    // 102, and each miss is reported.
    for (int id : {1, 7, 102}) {
        log_->Clear();
        EXPECT_EQ(Config().GetItemImage(id), nullptr) << id;
        EXPECT_EQ(Count(engine::LogLevel::Warning, fmt::format("未知方块{0}", id)), 1u) << id;
    }
    // Id 99 is a colour block, but an item of that id exists, so it is found among the items.
    EXPECT_EQ(Config().GetItemImage(99), sprites_["t_item_99_wrong"]);
}

TEST_F(BlocksConfigTest, LookupsReturnTheFirstEntryOfAnId) {
    ASSERT_NE(Config().GetBlockData(7), nullptr);
    // Id 7 stands at positions 1 and 2 of the list, and the address proves that the first was
    // returned.
    EXPECT_EQ(Config().GetBlockData(7), &Config().blockCfgs[1]);
    EXPECT_EQ(Config().GetBlockItem(101), &Config().blockItems[1]);
    EXPECT_EQ(Config().GetClearEffect(7)->name, "t_fx_7");
    // Block data and items are separate lists, with no boundary of their own.
    EXPECT_EQ(Config().GetBlockData(101)->Image.name, "t_block_101_wrong");
    EXPECT_EQ(Config().GetBlockItem(99)->Image.name, "t_item_99_wrong");
    EXPECT_EQ(Config().GetBlockData(2), nullptr);
    EXPECT_EQ(Config().GetBlockItem(102), nullptr);
    // The two misses above leave no trace in the log. These lookups return null quietly, whereas
    // the picture lookups warn.
    EXPECT_TRUE(log_->Lines().empty());
}

// White is the answer when the entry has no colour (99), when there is no entry (2 and 0) and when
// the id exists only as an item (100). None of these cases logs anything.
TEST_F(BlocksConfigTest, NumColorFallsBackToOpaqueWhite) {
    struct Case {
        int id;
        engine::Color expected;
    };
    const float k3A = 0x3A / 255.0f, k2A = 0x2A / 255.0f, k10 = 0x10 / 255.0f;
    // Block 1 uses #3A2A10FF, whose first pair 0x3A is 58, so red is 58/255, about 0.227. Block 7
    // has alpha 0x80, about 0.502; the second entry of that id would have given opaque green.
    for (const Case& c :
         {Case{1, {k3A, k2A, k10, 1}}, Case{7, {1, 0, 0, 0x80 / 255.0f}}, Case{99, {1, 1, 1, 1}},
          Case{2, {1, 1, 1, 1}}, Case{100, {1, 1, 1, 1}}, Case{0, {1, 1, 1, 1}}}) {
        SCOPED_TRACE(c.id);
        engine::Color got = Config().GetNumColor(c.id);
        EXPECT_FLOAT_EQ(got.r, c.expected.r);
        EXPECT_FLOAT_EQ(got.g, c.expected.g);
        EXPECT_FLOAT_EQ(got.b, c.expected.b);
        EXPECT_FLOAT_EQ(got.a, c.expected.a);
    }
    EXPECT_TRUE(log_->Lines().empty());
}

TEST_F(BlocksConfigTest, ClearEffectIsNothingWithoutBlockOrName) {
    // The result points into the configuration's own list. No effect of that name is registered
    // anywhere in this test, so a non-null pointer says that the block names an effect, not that
    // the effect exists.
    EXPECT_EQ(Config().GetClearEffect(1), &Config().blockCfgs[0].clearEffect);
    EXPECT_EQ(Config().GetClearEffect(99), nullptr);   // empty name
    EXPECT_EQ(Config().GetClearEffect(100), nullptr);  // items have no clear effect
    EXPECT_EQ(Config().GetClearEffect(3), nullptr);
}

TEST_F(BlocksConfigTest, UnregisteredPictureWarnsOncePerName) {
    // Changes the loaded configuration in memory. The entry for id 1 still exists, so just the
    // missing picture may be reported, not an unknown block.
    BlocksConfig::Instance().blockCfgs[0].Image.name = "t_block_unregistered";
    // Three failed lookups share one warning, which keeps a picture requested again and again from
    // flooding the log.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Config().GetImage(1), nullptr);
    EXPECT_EQ(Count(engine::LogLevel::Warning, "t_block_unregistered"), 1u);
    EXPECT_EQ(Count(engine::LogLevel::Warning, kUnknownBlock), 0u);
    // Registered later (the art is built after the asset was read): found from then on.
    const engine::Sprite* late = AddSprite("t_block_unregistered");
    // A failed lookup must not be remembered as final, or art registered after the first request
    // would stay invisible.
    EXPECT_EQ(Config().GetImage(1), late);
}

TEST_F(BlocksConfigTest, RandomBlockIsUniformOverColourBlocksAndRepeatsUnderASeed) {
    // Seeds the shared generator before drawing, so two calls with equal arguments give the same
    // sequence of entries, compared by pointer.
    auto draw = [](uint32_t seed, int n) {
        engine::Random::SeedShared(seed);
        std::vector<const BlockCfg*> picks;
        for (int i = 0; i < n; ++i) picks.push_back(Config().GetRandomBlock());
        return picks;
    };
    const int n = 5000;
    auto picks = draw(17, n);
    EXPECT_EQ(picks, draw(17, n));
    std::map<const BlockCfg*, int> counts;
    for (auto* p : picks) ++counts[p];
    // Picks are counted per entry and not per id, so both entries of id 7 have their own share.
    // Equal sizes mean that each entry came up and null did not.
    ASSERT_EQ(counts.size(), Config().blockCfgs.size());
    for (const BlockCfg& block : Config().blockCfgs) {
        SCOPED_TRACE(block.Image.name);
        // Five entries: 1000 expected each; 4.5 standard deviations either way.
        EXPECT_NEAR(counts[&block], n / 5, 130);
    }
}

TEST_F(ConfigAssetsTest, RandomBlockOfAnEmptyListIsNothing) {
    // The item is there to show that an empty block list does not fall back on the items.
    WriteAsset("BlocksConfig", R"({"blockCfgs": [], "blockItems": [{"Id": 101}]})");
    EXPECT_EQ(BlocksConfig::Instance().GetRandomBlock(), nullptr);
}

// No asset is written. Both configurations still hand out a usable instance, and that instance is
// kept: the address stays the same and the search for the asset, with its warning, is not repeated
// in later rounds.
TEST_F(ConfigAssetsTest, MissingAssetGivesDefaultsAndWarnsOnce) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(BlocksConfig::Instance().blockCfgs.empty());
        EXPECT_TRUE(BlocksConfig::Instance().blockItems.empty());
        EXPECT_EQ(&BlocksConfig::Instance(), &BlocksConfig::Instance());
        EXPECT_EQ(AudiosConfig::Instance().BGM.Get(), nullptr);
    }
    EXPECT_EQ(
        Count(engine::LogLevel::Warning, "No instance of BlocksConfig found, using default values"),
        1u);
    EXPECT_EQ(
        Count(engine::LogLevel::Warning, "No instance of AudiosConfig found, using default values"),
        1u);
    // The lookups of an empty configuration still answer safely.
    EXPECT_EQ(BlocksConfig::Instance().GetImage(1), nullptr);
    EXPECT_EQ(BlocksConfig::Instance().GetItemImage(101), nullptr);
    EXPECT_EQ(BlocksConfig::Instance().GetRandomBlock(), nullptr);
    EXPECT_FLOAT_EQ(BlocksConfig::Instance().GetNumColor(1).a, 1.0f);
}

TEST_F(ConfigAssetsTest, UnreadableAssetIsLoggedOnceAndGivesDefaults) {
    // The texts fail in three ways: broken syntax, an entry without its Id, and a colour that
    // cannot be read. One bad entry rejects the whole asset, although a colour that is simply
    // absent is accepted.
    for (const char* text : {"{not json", R"({"blockCfgs": [{"Image": "no id"}]})",
                             R"({"blockCfgs": [{"Id": 1, "NumColor": "red"}]})"}) {
        SCOPED_TRACE(text);
        // Without this reset the instance built from the previous text would answer and the new
        // file would go unread.
        ResetAll();
        log_->Clear();
        WriteAsset("BlocksConfig", text);
        EXPECT_TRUE(BlocksConfig::Instance().blockCfgs.empty());
        // The second request repeats the check on purpose: the failed result is kept, so the error
        // count below stays at one.
        EXPECT_TRUE(BlocksConfig::Instance().blockCfgs.empty());
        EXPECT_EQ(Count(engine::LogLevel::Error, "[BlocksConfig]"), 1u);
    }
}

TEST_F(ConfigAssetsTest, AudioSlotsReadTheirOwnKeysAndResolveThroughTheRegistry) {
    // Each slot names a clip after itself, so a slot wired to the wrong key shows.
    const std::vector<std::pair<const char*, AudioRef AudiosConfig::*>> slots = {
        {"BGM", &AudiosConfig::BGM},
        {"btnClick", &AudiosConfig::btnClick},
        {"btnShow", &AudiosConfig::btnShow},
        {"start", &AudiosConfig::start},
        {"shapeSelect", &AudiosConfig::shapeSelect},
        {"shapeDrop", &AudiosConfig::shapeDrop},
        {"shapeBack", &AudiosConfig::shapeBack},
        {"failed", &AudiosConfig::failed},
        {"yeah", &AudiosConfig::yeah},
        {"newHighScore", &AudiosConfig::newHighScore},
        {"timing", &AudiosConfig::timing},
        {"collection", &AudiosConfig::collection},
        {"journeyFinish", &AudiosConfig::journeyFinish},
    };
    nlohmann::json asset = nlohmann::json::object();
    // Leaves timing out of the asset, while the loop further down registers a clip for it. The
    // slot must stay empty even so, because its name comes from the asset alone.
    for (const auto& [key, slot] : slots)
        if (std::string(key) != "timing") asset[key] = std::string("t_clip_") + key;
    // A key that belongs to no slot must be ignored without a log line; the line count at the end
    // would reveal one.
    asset["unknownSlot"] = "t_clip_unknown";
    WriteAsset("AudiosConfig", asset.dump());
    // The clip for yeah is held back, which makes it the slot that has a name but nothing to play.
    for (const auto& [key, slot] : slots)
        if (std::string(key) != "yeah") AddClip(std::string("t_clip_") + key);

    const AudiosConfig& audio = AudiosConfig::Instance();
    for (const auto& [key, slot] : slots) {
        SCOPED_TRACE(key);
        const std::string k(key);
        if (k == "timing") {
            EXPECT_TRUE((audio.*slot).name.empty());
            EXPECT_EQ((audio.*slot).Get(), nullptr);
        } else if (k == "yeah") {
            EXPECT_EQ((audio.*slot).Get(), nullptr);
        } else {
            ASSERT_NE((audio.*slot).Get(), nullptr);
            EXPECT_EQ((audio.*slot).Get()->name, "t_clip_" + k);
        }
    }
    // An empty slot is silent; a named but missing clip warns once for its name.
    EXPECT_EQ(Count(engine::LogLevel::Warning, "t_clip_yeah"), 1u);
    EXPECT_EQ(log_->Lines().size(), 1u);
}

// Adds nothing to the base and merely groups the collection tests under their own name.
class CollectionsTest : public ConfigAssetsTest {};

TEST_F(CollectionsTest, GetFindsTheFirstMemberByExactName) {
    WriteAsset("Collections/Fx", R"({
      "Templates": ["t_fx_a", "t_fx_b", "t_fx_a", "T_FX_C"],
      "Folders": ["Art/Fx"], "Files": ["a.prefab"], "groupIndex": 2
    })");
    auto fx = TemplatesCollection::Load("Collections/Fx");
    // The name appears at positions 0 and 2, and the first is returned. Templates come back as the
    // list entry itself, so they need no registration, while sprites and clips come back as the
    // registered object.
    EXPECT_EQ(fx->Get("t_fx_a"), &fx->Templates()[0]);
    EXPECT_EQ(fx->Get("t_fx_b"), &fx->Templates()[1]);
    // The misses differ from a member by case, by a shorter name, by a trailing blank and by being
    // empty, so matching is neither loose nor by prefix.
    for (const char* miss : {"t_fx_c", "t_fx", "t_fx_a ", ""})
        EXPECT_EQ(fx->Get(miss), nullptr) << miss;
    EXPECT_EQ(fx->Folders, std::vector<std::string>{"Art/Fx"});
    EXPECT_EQ(fx->Files, std::vector<std::string>{"a.prefab"});
    EXPECT_EQ(fx->groupIndex, 2);

    WriteAsset("Collections/Pics", R"({"Sprites": ["t_pic_a", "t_pic_b", "t_pic_gone"]})");
    WriteAsset("Collections/Sounds", R"({"AudioClips": ["t_snd_a"]})");
    const engine::Sprite* a = AddSprite("t_pic_a");
    const engine::AudioClip* snd = AddClip("t_snd_a");
    auto pics = SpritesCollection::Load("Collections/Pics");
    auto sounds = AudiosCollection::Load("Collections/Sounds");
    EXPECT_EQ(pics->Get("t_pic_a"), a);
    EXPECT_EQ(sounds->Get("t_snd_a"), snd);
    EXPECT_EQ(sounds->AudioClips().size(), 1u);
    // A member whose picture was never registered is nothing, with one warning.
    EXPECT_EQ(pics->Get("t_pic_gone"), nullptr);
    EXPECT_EQ(pics->Get("t_pic_gone"), nullptr);
    EXPECT_EQ(Count(engine::LogLevel::Warning, "t_pic_gone"), 1u);
}

TEST_F(CollectionsTest, GetRandomIsUniformAndRepeatsUnderASeed) {
    WriteAsset("Collections/Pics", R"({"Sprites": ["t_r_0", "t_r_1", "t_r_2", "t_r_3"]})");
    WriteAsset("Collections/Fx", R"({"Templates": ["t_rf_0", "t_rf_1"]})");
    for (int i = 0; i < 4; ++i) AddSprite("t_r_" + std::to_string(i));
    auto pics = SpritesCollection::Load("Collections/Pics");
    auto fx = TemplatesCollection::Load("Collections/Fx");

    // Draws from both collections in turn, so they share one stream of random numbers. Pointers
    // are kept as void because the two collections return different types.
    auto draw = [&](uint32_t seed) {
        engine::Random::SeedShared(seed);
        std::vector<const void*> out;
        for (int i = 0; i < 4000; ++i) {
            out.push_back(pics->GetRandom());
            out.push_back(fx->GetRandom());
        }
        return out;
    };
    auto picks = draw(5);
    EXPECT_EQ(picks, draw(5));
    std::map<const void*, int> counts;
    for (auto* p : picks) ++counts[p];
    // Four sprites and two templates make six distinct pointers. The sprites have to be registered
    // beforehand, since unregistered ones would come back as null.
    ASSERT_EQ(counts.size(), 6u);
    EXPECT_EQ(counts.count(nullptr), 0u);
    // Each sprite is expected 4000 / 4 = 1000 times with a deviation of about 27, and each
    // template 4000 / 2 = 2000 times with about 32. The tolerances are between four and five
    // deviations.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(counts[pics->Get("t_r_" + std::to_string(i))], 1000, 130);
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(counts[fx->Get("t_rf_" + std::to_string(i))], 2000, 150);
}

TEST_F(CollectionsTest, MissingOrUnreadableCollectionIsEmptyAndLogged) {
    // The number 5 is not a valid name, and it costs the whole collection: the list is empty, not
    // reduced to t_ok.
    WriteAsset("Collections/Bad", R"({"Sprites": ["t_ok", 5]})");
    WriteAsset("Collections/Broken", "{");
    for (const char* path : {"Collections/None", "Collections/Bad", "Collections/Broken"}) {
        SCOPED_TRACE(path);
        log_->Clear();
        auto pics = SpritesCollection::Load(path);
        // Loading gives an object even on failure, so callers can search it or draw from it
        // without a null check on the collection.
        ASSERT_NE(pics, nullptr);
        EXPECT_TRUE(pics->Sprites().empty());
        EXPECT_EQ(pics->GetRandom(), nullptr);
        EXPECT_EQ(pics->Get("t_ok"), nullptr);
        // A missing collection is logged as an error like an unreadable one, whereas a missing
        // BlocksConfig or AudiosConfig is just a warning.
        EXPECT_EQ(Count(engine::LogLevel::Error, "[SpritesCollection]"), 1u);
    }
}

}  // namespace

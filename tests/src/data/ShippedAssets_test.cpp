/*
 * Loads the game's real configuration assets and checks that the names in them lead to something
 * that was built. Pictures and sounds are generated once for the whole suite and stay in the
 * static registries, while the configurations are reset for each test. Each test walks through the
 * ids, slots or members it knows about and then requires an empty log, which also catches names
 * that fail without affecting a direct check.
 */
#include <memory>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/art/ProceduralArt.h"
#include "src/data/AudiosConfig.h"
#include "src/data/BlocksConfig.h"
#include "src/data/Collections.h"

using namespace Tile;

namespace {

// The configuration assets that ship with the game, resolved against the pictures and sounds
// the game actually makes at start-up. A name in an asset that nothing registers would show
// an empty cell or stay silent in the game.
class ShippedAssetsTest : public ::testing::Test {
protected:
    // Runs once because the generated art and sounds are shared by the tests below. Paths and
    // cached resources are reset first so that assets come from the default location and not from
    // a folder chosen by an earlier suite. The registries are emptied before building, so
    // leftovers cannot hide a missing name.
    static void SetUpTestSuite() {
        engine::Paths::ResetStatics();
        engine::Resources::ClearCache();
        engine::SpriteRegistry::ResetStatics();
        engine::AudioClipRegistry::ResetStatics();
        engine::NullRenderer renderer;
        ASSERT_GT(engine::ProceduralArt::Build(renderer), 0);
        ASSERT_GT(engine::SoundBank::Build(), 0);
    }
    static void TearDownTestSuite() {
        engine::SpriteRegistry::ResetStatics();
        engine::AudioClipRegistry::ResetStatics();
        engine::Resources::ClearCache();
    }
    // The registries are left alone here, since clearing them would remove the shared art.
    // Resetting the configurations makes each test build them with its own sink in place, so what
    // they log is captured.
    void SetUp() override {
        BlocksConfig::ResetStatics();
        AudiosConfig::ResetStatics();
        log_ = std::make_shared<engine::CaptureLogSink>();
        engine::Log::SetSink(log_);
    }
    void TearDown() override {
        BlocksConfig::ResetStatics();
        AudiosConfig::ResetStatics();
        engine::Log::ResetStatics();
    }
    // Fails on a log line of whatever level, not just on warnings, and reports each line
    // separately.
    void ExpectNoWarnings() const {
        for (const auto& line : log_->Lines())
            ADD_FAILURE() << "unexpected log line: " << line.text;
    }
    std::shared_ptr<engine::CaptureLogSink> log_;
};

TEST_F(ShippedAssetsTest, EveryColourBlockAndItemOfTheGameHasItsPictures) {
    const BlocksConfig& blocks = BlocksConfig::Instance();
    for (int id = 1; id <= 9; ++id) {
        SCOPED_TRACE(id);
        const BlockCfg* block = blocks.GetBlockData(id);
        ASSERT_NE(block, nullptr);
        const engine::Sprite* image = blocks.GetImage(id);
        ASSERT_NE(image, nullptr);
        // The lookup by id must end at the picture that the block's own entry refers to.
        EXPECT_EQ(image, block->Image.Get());
        EXPECT_FLOAT_EQ(blocks.GetNumColor(id).a, 1.0f);
        ASSERT_NE(blocks.GetClearEffect(id), nullptr);
    }
    for (int id = 101; id <= 106; ++id) {
        SCOPED_TRACE(id);
        ASSERT_NE(blocks.GetBlockItem(id), nullptr);
        const engine::Sprite* image = blocks.GetImage(id);
        const engine::Sprite* onBlock = blocks.GetItemImage(id);
        ASSERT_NE(image, nullptr);
        ASSERT_NE(onBlock, nullptr);
        // An item has one picture by itself and another for when it sits on a block; the same
        // sprite for both would point to a wrong name in the asset.
        EXPECT_NE(image, onBlock);
    }
    // Every colour block can be offered at random; no item can.
    for (int i = 0; i < 200; ++i) {
        // Nothing seeds the generator in this test, so the check has to hold for whichever blocks
        // come up.
        const BlockCfg* block = blocks.GetRandomBlock();
        ASSERT_NE(block, nullptr);
        EXPECT_LT(block->Id, 100);
    }
    ExpectNoWarnings();
}

TEST_F(ShippedAssetsTest, EverySoundSlotHasASound) {
    const AudiosConfig& audio = AudiosConfig::Instance();
    // The slots are listed by hand, so a new slot in AudiosConfig is covered once it is added
    // here.
    for (const AudioRef* slot :
         {&audio.BGM, &audio.btnClick, &audio.btnShow, &audio.start, &audio.shapeSelect,
          &audio.shapeDrop, &audio.shapeBack, &audio.failed, &audio.yeah, &audio.newHighScore,
          &audio.timing, &audio.collection, &audio.journeyFinish}) {
        SCOPED_TRACE(slot->name);
        EXPECT_NE(slot->Get(), nullptr);
    }
    ExpectNoWarnings();
}

TEST_F(ShippedAssetsTest, CollectionsResolveEveryMember) {
    auto colorBoxes = SpritesCollection::Load("Collections/ColorBoxes");
    auto cells = SpritesCollection::Load("Collections/PuzzleCells");
    auto combos = AudiosCollection::Load("Collections/ComboSounds");
    auto collects = TemplatesCollection::Load("Collections/CollectEffects");
    EXPECT_EQ(cells->Sprites().size(), 16u);
    EXPECT_FALSE(colorBoxes->Sprites().empty());
    EXPECT_FALSE(combos->AudioClips().empty());
    EXPECT_EQ(collects->Templates().size(), 6u);
    // Looks each member up by its own name, which fails if the name was not registered.
    for (const auto& ref : colorBoxes->Sprites()) EXPECT_NE(colorBoxes->Get(ref.name), nullptr);
    for (const auto& ref : cells->Sprites()) EXPECT_NE(cells->Get(ref.name), nullptr);
    for (const auto& ref : combos->AudioClips()) EXPECT_NE(combos->Get(ref.name), nullptr);
    // Ties the item ids to the effect names: item 103 needs a template called effect_collect_103.
    // The six ids from 101 to 106 match the collection size expected above.
    for (int id = 101; id <= 106; ++id)
        EXPECT_NE(collects->Get(fmt::format("effect_collect_{0}", id)), nullptr) << id;
    ExpectNoWarnings();
}

}  // namespace

// The score popup in the game scene: texts, effect, trigger and sounds of one clearing move.
#include "src/core/ScoreManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/NullAudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "src/core/TileGame.h"
#include "src/core/TileGloble.h"
#include "src/scenes/GameScene.h"
#include "src/script/GameHost.h"

namespace {

using Tile::TileGloble;

// Runs the real game scene with a sound system that records clip names instead of playing them.
// The tests call ShowAddScore directly and read the popup's widgets; from the values used, its
// third argument is the combo count, starting at 0, and its fourth picks the praise word.
class ScoreManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<Tile::Script::GameHost>(
            Tile::Script::GameHostOptions{std::nullopt, 2, &Tile::Scenes::RegisterGameScene, {}});
        engine::AudioSystem::SetCurrent(&audio_);
        // Index 3 means the tutorial is over, so the classic game starts without it.
        TileGloble::PlayerData().GuideIndex = 3;
        TileGloble::StartClassic();
        // Gives the scene time to come up before its TileGame instance is read on the next line.
        game_->host().Advance(2.0);
        score_ = Tile::TileGame::Instance()->scoreManager;
    }
    void TearDown() override {
        // The game goes first, while the sound system it may still call is registered; score_
        // points into the game and must not be used after this.
        game_.reset();
        engine::AudioSystem::SetCurrent(nullptr);
    }
    // Clips started from now on, after the frames given.
    std::vector<std::string> PlayedAfter(double seconds) {
        // The list only grows, so its length now marks where the new clips begin.
        const size_t before = audio_.played().size();
        game_->host().Advance(seconds);
        std::vector<std::string> names;
        for (size_t i = before; i < audio_.played().size(); ++i)
            names.push_back(audio_.played()[i].clip);
        return names;
    }
    std::string Clip() const { return score_->animator->currentClip()->name; }

    engine::NullAudioSystem audio_;
    std::unique_ptr<Tile::Script::GameHost> game_;
    Tile::ScoreManager* score_ = nullptr;
};

TEST_F(ScoreManagerTest, AFirstClearShowsThePlainScore) {
    const size_t before = audio_.played().size();
    score_->ShowAddScore({0, 0, 0}, 10, 0, 1, 3);
    // Texts are set during the call, but the animator needs a frame to act on the trigger before
    // its clip can be read.
    game_->host().Step();
    EXPECT_EQ(score_->txtAddScore->text(), "+10");
    EXPECT_FALSE(score_->txtWord->gameObject().activeSelf());
    EXPECT_FALSE(score_->objComboEffect->activeSelf());
    EXPECT_EQ(Clip(), "ShowScore");
    ASSERT_GT(audio_.played().size(), before);
    EXPECT_EQ(audio_.played()[before].clip, "clear_0");
}

TEST_F(ScoreManagerTest, CombosShowTheirCountAndTheEffectFromTheThird) {
    // A combo value of 1 already switches to the combo animation, but the number and the effect
    // wait for 2, the third clear in a row.
    score_->ShowAddScore({0, 0, 0}, 20, 1, 1, 3);
    game_->host().Step();
    EXPECT_EQ(Clip(), "ShowCombo");
    EXPECT_EQ(score_->txtCombo->text(), "");
    EXPECT_FALSE(score_->objComboEffect->activeSelf());
    score_->ShowAddScore({0, 0, 0}, 30, 2, 1, 3);
    EXPECT_EQ(score_->txtCombo->text(), "2");
    EXPECT_TRUE(score_->objComboEffect->activeSelf());
}

TEST_F(ScoreManagerTest, PraiseWordsHaveTheirGradientAndTheirSoundWaitsDuringACombo) {
    const size_t before = audio_.played().size();
    // With no combo the word's sound starts within the call, right after the clear sound, hence
    // index before + 1 further down.
    score_->ShowAddScore({0, 0, 0}, 30, 0, 2, 4);
    EXPECT_TRUE(score_->txtWord->gameObject().activeSelf());
    EXPECT_EQ(score_->txtWord->text(), "Gold!");
    EXPECT_TRUE(score_->txtWord->gradient());
    EXPECT_EQ(score_->txtWord->gradientTop(), score_->colorGradients[3].top);
    ASSERT_GE(audio_.played().size(), before + 2);
    EXPECT_EQ(audio_.played()[before + 1].clip, "word_gold");

    score_->ShowAddScore({0, 0, 0}, 60, 1, 3, 4);
    EXPECT_EQ(score_->txtWord->text(), "Great!");
    // During a combo the word's sound is delayed. The two windows cover 0 to 1.4 and 1.4 to 1.6
    // seconds after the call, so the clip must start at about 1.5 seconds.
    auto early = PlayedAfter(1.4);
    EXPECT_EQ(std::find(early.begin(), early.end(), "word_great"), early.end());
    auto late = PlayedAfter(0.2);
    EXPECT_NE(std::find(late.begin(), late.end(), "word_great"), late.end());
}

TEST_F(ScoreManagerTest, LongCombosUseTheComboSoundsAndThePopupStaysInsideTheBoard) {
    const size_t before = audio_.played().size();
    // An x of 3.0 lies past the limit, so the popup must stop at kPopupClampX, and a combo of 20
    // plays a combo clip in place of a clear clip.
    score_->ShowAddScore({3.0f, 0, 0}, 100, 20, 1, 1);
    game_->host().Step();
    EXPECT_EQ(audio_.played()[before].clip, "combo_3");
    EXPECT_FLOAT_EQ(score_->rectTransform->anchoredPosition().x, Tile::ScoreManager::kPopupClampX);
}

}  // namespace

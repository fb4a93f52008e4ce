/*
 * Declares the score feedback component, whose widgets and clip lists are public fields. A widget
 * left null is skipped, and the lists are matched to block ids, broken lines or combos by
 * position.
 */
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "src/data/AssetRefs.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Tile {

struct ColorGradient {
    engine::Color top;
    engine::Color bottom;
};

// The score popup: points, praise word and combo counter, plus the all-clear and new-best
// banners with their sounds.
class ScoreManager : public engine::Component {
public:
    // Limits the popup's anchored x to -220 through 220.
    static constexpr float kPopupClampX = 220;
    static constexpr int kWordSoundDelayMs = 1500;
    // Indexed by broken lines minus one; the first entry is blank because a single line earns no
    // word.
    static constexpr std::array<std::string_view, 6> words = {
        "", "Gold!", "Great!", "Excellent!", "Amazing!", "Unbelievable!"};

    engine::Animator* animator = nullptr;
    engine::Text* txtAddScore = nullptr;
    engine::Image* imgWord = nullptr;
    engine::Text* txtWord = nullptr;
    engine::Text* txtCombo = nullptr;
    engine::GameObject* objComboEffect = nullptr;
    engine::Animator* animUnbelievable = nullptr;
    engine::Text* txtUnbelievable = nullptr;
    engine::Animator* animNewHighScore = nullptr;
    std::vector<ColorGradient> colorGradients;
    // Entry 0 belongs to two broken lines, one step off from words. The last entry also sounds for
    // ShowUnbelievable.
    std::vector<AudioRef> audioClipWords;
    // Indexed by combo from 0; audioClipCombos takes over once combo reaches this list's size.
    std::vector<AudioRef> audioClipClears;
    std::vector<AudioRef> audioClipCombos;
    engine::RectTransform* rectTransform = nullptr;

    // The ticket of a praise-word sound left waiting (AudioManager::CancelWaiting), or 0.
    uint64_t ShowAddScore(engine::Vector3 pos, int addScore, int combo, int breakLines,
                          int blockId);
    void ShowUnbelievable(int blockId);
    void ShowNewHighScore();

protected:
    void Start() override;

private:
    void ApplyGradient(engine::Text* text, int blockId) const;
    // The callback captures this, so the connection must end with the component.
    engine::ScopedConnection _highScore;
};

}  // namespace Tile

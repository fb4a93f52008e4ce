/*
 * Shows the score popup with its sounds, and the banners for an unbelievable move and a new high
 * score. ShowAddScore reuses one popup: it places it, fills its parts from the combo and the
 * broken lines, triggers one of two animations and picks the sounds. Start has to run first, as it
 * fills in a missing rectTransform and connects the high score event.
 */
#include "src/core/ScoreManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/TileGloble.h"
#include "src/data/AudiosConfig.h"
#include "src/media/AudioManager.h"

namespace Tile {

using FrameWork::AudioManager;

void ScoreManager::Start() {
    // The popup moves its animator's object unless the layout names another.
    if (!rectTransform) rectTransform = &animator->transform();
    _highScore = TileGloble::onGetNewHighScore.Connect([this] { ShowNewHighScore(); });
}

void ScoreManager::ApplyGradient(engine::Text* text, int blockId) const {
    // Block ids count from 1; an id without a gradient leaves the text's colours as they were.
    if (!text || blockId < 1 || blockId > static_cast<int>(colorGradients.size())) return;
    const auto& g = colorGradients[static_cast<size_t>(blockId - 1)];
    text->SetGradient(g.top, g.bottom);
}

uint64_t ScoreManager::ShowAddScore(engine::Vector3 pos, int addScore, int combo, int breakLines,
                                    int blockId) {
    rectTransform->SetPosition(pos);
    // Read back after the world position is set, because the limits apply to the anchored x. Only
    // x is held in; y is free.
    auto p = rectTransform->anchoredPosition();
    p.x = std::clamp(p.x, -kPopupClampX, kPopupClampX);
    rectTransform->SetAnchoredPosition(p);
    txtAddScore->SetText("+" + std::to_string(addScore));
    const bool word = breakLines > 1;
    txtWord->gameObject().SetActive(word);
    if (word) {
        // Two lines take words[1], and six or more share words[5].
        txtWord->SetText(std::string(words[static_cast<size_t>(std::min(breakLines, 6) - 1)]));
        ApplyGradient(txtWord, blockId);
    }
    imgWord->gameObject().SetActive(word);
    objComboEffect->SetActive(combo > 1);
    if (combo > 0) {
        txtCombo->SetText(combo == 1 ? "" : std::to_string(combo));
        animator->SetTrigger("ShowCombo");
    } else {
        animator->SetTrigger("ShowScore");
    }

    auto* audio = AudioManager::Instance();
    const int clears = static_cast<int>(audioClipClears.size());
    // With 3 clear clips and 4 combo clips, combos 0 to 2 play the clear clips, combo 3 plays
    // combo clip 0, and combo 6 and above stay on clip 3. A combo must not be negative, as it is
    // used as an index.
    if (combo < clears) {
        audio->PlayAudio(audioClipClears[static_cast<size_t>(combo)].Get());
    } else if (!audioClipCombos.empty()) {
        const int k = std::clamp(combo - clears, 0, static_cast<int>(audioClipCombos.size()) - 1);
        audio->PlayAudio(audioClipCombos[static_cast<size_t>(k)].Get());
    }
    // Below two lines this wraps to a huge number, but the test of word returns before it is used.
    const size_t wordIndex = static_cast<size_t>(breakLines - 2);
    if (!word || wordIndex >= audioClipWords.size()) return 0;
    const int delay = combo > 0 ? kWordSoundDelayMs : 0;
    const uint64_t ticket = audio->PlayAudio(audioClipWords[wordIndex].Get(), delay);
    // Only a delayed sound gives its ticket; 0 means that no word sound is waiting.
    return delay > 0 ? ticket : 0;
}

void ScoreManager::ShowUnbelievable(int blockId) {
    ApplyGradient(txtUnbelievable, blockId);
    animUnbelievable->SetTrigger("Show");
    if (!audioClipWords.empty()) AudioManager::Instance()->PlayAudio(audioClipWords.back().Get());
}

void ScoreManager::ShowNewHighScore() {
    animNewHighScore->SetTrigger("Show");
    AudioManager::Instance()->PlayAudio(AudiosConfig::Instance().newHighScore.Get());
}

}  // namespace Tile

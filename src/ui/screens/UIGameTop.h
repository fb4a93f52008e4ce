#pragma once

#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "src/data/LevelData.h"
#include "src/framework/SingletonScene.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace Tile::UI {

class UIGuideStep;
class UILevelTarget_Item;

// The top bar of the game screen: current and best score in classic play, the level target in
// journey play, the settings and records buttons and the tutorial step indicator.
class UIGameTop : public FrameWork::SingletonScene<UIGameTop> {
public:
    engine::Button* btnTop = nullptr;
    engine::Button* btnSet = nullptr;
    UIGuideStep* uiGuideStep = nullptr;
    engine::GameObject* objRedDotSet = nullptr;
    engine::GameObject* objScore = nullptr;
    engine::Text* txtNowScore = nullptr;
    engine::Text* txtHighScore = nullptr;
    engine::Text* txtComboScore = nullptr;
    // One step of the count-up, in seconds.
    float deltaTime = 0.05f;
    engine::GameObject* objTargetScore = nullptr;
    engine::Text* txtTargetNow = nullptr;
    engine::Text* txtTargetScore = nullptr;
    engine::Slider* sliderTarget = nullptr;
    engine::GameObject* objTargetItems = nullptr;
    std::vector<UILevelTarget_Item*> lstTargetItems;

    // The current level's target score, 0 without a target.
    int targetScore() const { return _levelTarget ? _levelTarget->Score : 0; }

    void OnHighScoreChange(int old, int now);
    void OnNowScoreChange(int old, int now);
    // None switches to the classic layout.
    void SetLevelTarget(const LevelTarget* levelTarget);
    UILevelTarget_Item* GetTargetItem(int id) const;

    engine::Routine IE_ScoreAddAnim(engine::Text* text, int start, int end);

protected:
    void Start() override;

private:
    void ShowScores();
    void SetScoreText(engine::Text* text, int value);
    bool IsScoreTarget() const;

    std::optional<LevelTarget> _levelTarget;
    engine::ConnectionBag _scoreEvents;
};

}  // namespace Tile::UI

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "src/core/GameEnums.h"
#include "src/data/AssetRefs.h"
#include "src/data/LevelData.h"
#include "src/framework/SingletonScene.h"
#include "src/rules/StartRules.h"

namespace engine {
class Animator;
class RectTransform;
}  // namespace engine

namespace Tile {

class FlyItems;
class GuideLevel;
class ScoreManager;
class TileBlock;
class TileBoard;
class TileShape;
class TileShapes;

// The controller of the game scene: start sequences, the drag, the timed drop, revive, game
// over, restart and the rebuild after an undo.
class TileGame : public FrameWork::SingletonScene<TileGame> {
public:
    // Where a collected item flies to, and what it does on arrival.
    struct CollectTarget {
        engine::Vector3 pos;
        std::function<void()> arrived;
    };

    // What the game shows, raised for the screens that subscribe: it names none of them.
    // The combo meter's count: the count, whether an undo set it, whether a restart reset it.
    engine::Event<int, bool, bool> onComboCount;
    engine::Event<bool> onComboMeterShown;
    // A journey level's goals: the banner at its start, the goals (null: none, banner hidden).
    engine::Event<> onLevelTargetBanner;
    engine::Event<const LevelTarget*> onLevelTarget;
    engine::Event<bool> onGuideStepShown;
    engine::Event<int> onGuideStep;
    // The revive offer, answered yes or no; a subscriber that shows it sets shown.
    engine::Event<const std::function<void(bool)>&, bool&> onReviveOffer;
    // The goal counter an item of that id flies to, when one shows it.
    engine::Event<int, std::optional<CollectTarget>&> onCollectTarget;

    TileBoard* tileBoard = nullptr;
    TileShapes* tileShapes = nullptr;
    ScoreManager* scoreManager = nullptr;
    FlyItems* flyItems = nullptr;
    engine::Animator* comboAnim = nullptr;
    // The game screen that shakes on long combos.
    engine::RectTransform* shakeTarget = nullptr;

    float selectedTime = 0.2f;
    engine::Ease selectedEase = engine::Ease::OutCirc;
    float dragYOffset = 1.7f;
    float smoothTime = 0.01f;
    float dragScale = 1.2f;
    float dropTime = 0.2f;
    engine::Ease dropEase = engine::Ease::OutCirc;
    float backTime = 0.16f;
    engine::Ease backEase = engine::Ease::OutCirc;
    // The difficulty wave along which consecutive games walk: rate = rateCurve(phase) + 1.
    std::function<float(float)> rateCurve = Rules::StartRules::DefaultRateCurve;
    float rateOffset = Rules::StartRules::kRateOffset;
    float shakeTime = 0.5f;
    float shakeStrength = 10;
    int shakeVibrato = 10;
    bool strengthenDrop = true;

    TileShape* currentShape = nullptr;

    void SelectShape(TileShape& shape, engine::Vector3 eventPos);
    void OnDrag(engine::Vector3 inputPos);
    bool CanDropShape(TileBlock* hitBlock);
    void OnDragEnd();
    void DoShapeBack();
    void RestartGame(StartSource source);
    void DoRevive();
    void DoGameOver();
    void OnGameOver();
    void CloseCombo();
    void DoShake();
    void DoRevoke();

    engine::Routine IE_StartGame(StartSource source);
    engine::Routine IE_StartGuide(GuideLevel guideLevel);
    engine::Routine IE_DoShapeDrop();
    engine::Routine IE_CollectItem();

    TileBlock* hitBlock() const { return _hitBlock; }
    bool canDrop() const { return _canDrop; }
    float lastRateVal() const { return _lastRateVal; }
    // The strength of the latest screen shake, 0 before any.
    float lastShakeStrength() const { return _lastShakeStrength; }

protected:
    void Start() override;
    void Update() override;

private:
    void RequestStartInterstitial(bool restart);
    static void PlayClip(const AudioRef& clip);
    void ShowRevive();
    void HitTestUnderShape();
    void EndUndoneDrop();
    void FinishGuide();
    engine::Routine IE_GuideEndJourney();

    TileBlock* _hitBlock = nullptr;
    bool _canDrop = false;
    engine::Vector3 _shapeBeginPos;
    engine::Vector3 _shapeDragPos;
    engine::Vector3 shapeMoveTarget;
    engine::Vector3 velocity;
    engine::Vector3 _lastFirstBlockPos;
    bool _firstBlockSeen = false;
    float _lastRateVal = 0;
    float _lastShakeStrength = 0;
    std::vector<TileBlock*> _hitBlocks;
    // One per undo snapshot and in the same order: the drop's sequence and the ticket of the
    // praise-word sound it left waiting. An undo ends both for the drop it takes back, so
    // nothing that drop still had pending happens.
    struct DropRecord {
        engine::RoutineId sequence = 0;
        uint64_t waitingSound = 0;
    };
    std::vector<DropRecord> _drops;
    // Collected items on their way to the HUD counters; a new counter per game, so flights of
    // an ended game land on their own.
    std::shared_ptr<int> _itemsInFlight = std::make_shared<int>(0);
};

}  // namespace Tile

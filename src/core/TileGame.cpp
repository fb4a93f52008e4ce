/*
 * Runs a game from its start to its end: the opening, dragging and dropping shapes, scoring, the
 * guide, revives, undo and game over. Update moves the held shape and tests the cell under it;
 * letting go starts IE_DoShapeDrop, which places the blocks, breaks lines, pays the score, refills
 * the tray and decides whether the game is over. The game status gates input, so a new drag result
 * counts only while it is Playing. Sequences span several waits and may overlap, so they check
 * again after waiting whether their shape or game still stands.
 */
#include "src/core/TileGame.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "src/core/FlyItems.h"
#include "src/core/GameEvents.h"
#include "src/core/GuideManager.h"
#include "src/core/PropManager.h"
#include "src/core/ScoreManager.h"
#include "src/core/TileBlock.h"
#include "src/core/TileBoard.h"
#include "src/core/TileGloble.h"
#include "src/core/TileShape.h"
#include "src/core/TileShapes.h"
#include "src/data/AudiosConfig.h"
#include "src/data/BlocksConfig.h"
#include "src/data/CloudConfig.h"
#include "src/data/DefaultBoards.h"
#include "src/framework/DelayEx.h"
#include "src/logic/RandomShapeRule.h"
#include "src/logic/ShapeData.h"
#include "src/media/AudioManager.h"
#include "src/rules/ReviveRules.h"
#include "src/rules/ScoreRules.h"
#include "src/toolkits/ads/AdManager.h"
#include "src/toolkits/analytics/AnalyticsHelper.h"

namespace Tile {

using engine::Vector3;
using engine::WaitForSeconds;
using FrameWork::AudioManager;
using Vantor::Toolkits::AdManager;
using Vantor::Toolkits::AnalyticsHelper;

namespace {

// Critically damped approach to target, without a speed limit.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float dt) {
    // The lower bound keeps the division below finite.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // This fraction approximates exp(-x) without calling it. With smoothTime 0.1 and dt 0.02, x is
    // 0.4 and e about 0.67, so a shape at rest keeps a good part of its distance in that step.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = current - target;
    const Vector3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * e;
    Vector3 output = target + (change + temp) * e;
    // No overshoot past the target.
    const Vector3 toTarget = target - current;
    const Vector3 toOutput = output - target;
    // A positive dot product means the step went beyond the target. The shape then stops on it,
    // and the velocity comes out as zero because output and target are equal.
    if (toTarget.x * toOutput.x + toTarget.y * toOutput.y + toTarget.z * toOutput.z > 0) {
        output = target;
        velocity = (output - target) * (1.0f / std::max(dt, 1e-6f));
    }
    return output;
}

// The depth is set to 0 so that the drag target stays in the plane z = 0.
Vector3 ScreenToWorld(Vector3 screen) {
    Vector3 w = engine::Camera::ScreenToWorldPoint({screen.x, screen.y});
    w.z = 0;
    return w;
}

// Leaves out the square root, so limits compared with it are squared too: 1e-10 stands for a
// distance of 0.00001.
float SqrDistance(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

bool IsGuide() {
    return TileGloble::gameMode() == GameMode::Guide;
}

}  // namespace

void TileGame::PlayClip(const AudioRef& clip) {
    AudioManager::Instance()->PlayAudio(clip.Get());
}

// Chooses one of three openings: an unfinished guide level, a saved classic board, or a fresh
// game. The guide returns early, so neither IE_StartGame nor the start advert runs for it.
void TileGame::Start() {
    _lastRateVal = engine::Random::Shared().Value();
    AudioManager::Instance();
    FrameWork::DelayEx::DelayDoAction(this, 1.0f, [] {
        auto* audio = AudioManager::Instance();
        audio->SetBgmVolume(0.25f);
        audio->PlayBgm(AudiosConfig::Instance().BGM.Get());
    });
    if (const GuideLevel* guide =
            GuideManager::GuideFinished() ? nullptr : GuideManager::NowGuideLevel()) {
        GameEvents::Log("guide_start");
        StartCoroutine(IE_StartGuide(*guide));
        return;
    }
    StartSource source = StartSource::Normal;
    auto& playing = TileGloble::PlayerData().playing;
    // Board and shapes are put back before IE_StartGame runs; the Record source then keeps it from
    // laying a pre-filled board over them.
    if (TileGloble::gameMode() == GameMode::Classic && playing.boardData) {
        tileBoard->FillBoard(*playing.boardData);
        tileShapes->SetShapes(playing.shapes.value_or(std::vector<int>{}));
        onComboCount.Invoke(TileGloble::ComboNum(), false, false);
        source = StartSource::Record;
    }
    StartCoroutine(IE_StartGame(source));
    RequestStartInterstitial(false);
}

// A restart for which the restart switch is off falls through to the start switch, so it can still
// show the start placement.
void TileGame::RequestStartInterstitial(bool restart) {
    const bool journey = TileGloble::gameMode() == GameMode::Journey;
    if (restart && CloudConfig::isLevelRestart())
        AdManager::ShowInterstitial(journey ? "journey_restart" : "game_restart", -1, false);
    else if (CloudConfig::isLevelStart())
        AdManager::ShowInterstitial(journey ? "journey_start" : "game_start", -1, false);
}

// Sets up difficulty and hard mode, then splits into journey, end of guide, and classic. Each path
// calls start at its own point, and the journey and guide paths have dealt their shapes by then.
engine::Routine TileGame::IE_StartGame(StartSource source) {
    auto& pd = TileGloble::PlayerData();
    const Rules::StartPhase phase = Rules::StartRules::ChoosePhase(
        {TileGloble::gameMode() == GameMode::Classic, pd.BestScore, pd.ClassicEasyNum,
         AnalyticsHelper::allPlayCount, _lastRateVal},
        CloudConfig::randomRuleCfg(), rateCurve, rateOffset);
    // Kept for the next start, where ChoosePhase takes it as input.
    _lastRateVal = phase.lastRateVal;
    const float rate = phase.rate;
    const int easyType = static_cast<int>(phase.easyType);
    // The start clears the record for new games; the class must outlive that.
    auto start = [easyType, source] {
        TileGloble::OnGameStart(source);
        TileGloble::SetEasyType(easyType);
    };
    // Set here as well as in start, because shapes may be dealt before start runs.
    TileGloble::SetEasyType(easyType);
    // Drops of the previous game must not be reachable by an undo in this one.
    _drops.clear();

    switch (Rules::StartRules::HardModeAtStart(CloudConfig::hardModeCfg(),
                                               AnalyticsHelper::continuousLoginDays())) {
        case Rules::HardModeStart::SwitchOff:
            pd.isHardMode = false;
            break;
        case Rules::HardModeStart::Reset:
            pd.ResetHardMode();
            break;
        case Rules::HardModeStart::Keep:
            break;
    }
    Logic::RandomShapeRule::ResetLimit(rate);

    // Tested before GuideEnd, so a journey takes this path after its guide too. The shapes come
    // 1.5 seconds later, once the banner has had time to show.
    if (TileGloble::gameMode() == GameMode::Journey) {
        pd.playing.Clear();
        onLevelTargetBanner.Invoke();
        if (TileGloble::nowLevel) {
            tileBoard->FillLevel(*TileGloble::nowLevel);
            onLevelTarget.Invoke(&TileGloble::nowLevel->Target);
        }
        co_await WaitForSeconds(1.5);
        tileShapes->RandomShapes();
        start();
        co_return;
    }
    // The shapes are dealt at once, without the opening sound, a pre-filled board or the fill
    // animation.
    if (source == StartSource::GuideEnd) {
        tileShapes->RefreshShapes();
        start();
        co_return;
    }
    onLevelTarget.Invoke(nullptr);
    PlayClip(AudiosConfig::Instance().start);
    TileGloble::classicLevelId = 0;
    // A resumed game keeps its own board; the pre-filled boards are for new games.
    if (source != StartSource::Record &&
        Rules::StartRules::UsesDefaultBoard(CloudConfig::classicDefault(), pd.ClassicCount,
                                            pd.BestScore)) {
        const auto& group = DefaultBoards::Levels();
        // No pick leaves the board as it is and classicLevelId at 0.
        if (const auto pick =
                Rules::StartRules::PickDefaultBoard(group.Count(), engine::Random::Shared())) {
            const auto& level = group.Levels[static_cast<size_t>(*pick)];
            tileBoard->FillLevel(level);
            TileGloble::classicLevelId = level.Id;
        }
    }
    // The fill runs on the board and its callback holds just the tray pointer, so it does not
    // reach back into this object. The shapes are refreshed when the fill ends, while start below
    // does not wait for it.
    TileShapes* shapes = tileShapes;
    tileBoard->StartCoroutine(
        tileBoard->IE_FillFull(tileBoard->fillDeltaTime, [shapes] { shapes->RefreshShapes(); }));
    start();
}

// Plays one guide step: the hints, the board, the one shape, then a hand that shows the move. The
// level is taken by value because the routine goes on using it after its waits.
engine::Routine TileGame::IE_StartGuide(GuideLevel guideLevel) {
    if (guideLevel.Id > 1) {
        onGuideStep.Invoke(guideLevel.Id);
        co_await WaitForSeconds(0.5);
    } else {
        onGuideStepShown.Invoke(true);
        onGuideStep.Invoke(1);
        onComboMeterShown.Invoke(false);
        if (PropManager::haveInstance()) PropManager::Instance()->objRevoke->SetActive(false);
        if (TileGloble::gameMode() == GameMode::Journey) {
            if (GuideManager::haveInstance()) GuideManager::Instance()->ShowHint("Novice's Guide");
            co_await WaitForSeconds(2.5);
        }
    }
    onLevelTarget.Invoke(nullptr);
    TileGloble::OnGuideStart(guideLevel);
    tileBoard->FillLevel(guideLevel);
    if (GuideManager::GuideIndex() == 0) {
        PlayClip(AudiosConfig::Instance().start);
        tileBoard->StartCoroutine(tileBoard->IE_FillFull(tileBoard->fillDeltaTime, nullptr));
        // Shorter than the full fill, which takes 1.7 seconds at the default step of 0.1, so the
        // shape appears while the rows are still fading out.
        co_await WaitForSeconds(1.2);
    }
    tileShapes->SetGuideShape(guideLevel.ShapeId, guideLevel.ShapeBlockId);
    co_await WaitForSeconds(0.5);
    // No hand is shown if the player has already picked the shape up during the wait.
    if (!currentShape && GuideManager::haveInstance() && tileShapes->shapes.size() > 1 &&
        tileShapes->shapes[1]) {
        TileBlock* target = tileBoard->GetBlock(guideLevel.TargetPos.x, guideLevel.TargetPos.y);
        if (target)
            GuideManager::Instance()->HandMoveAnim(tileShapes->shapes[1]->transform().position(),
                                                   target->CenterPos());
    }
}

// Begins a drag. The finger's start is kept as the origin for OnDrag, and clearing _firstBlockSeen
// makes the next Update test the cell below even if the shape has not moved.
void TileGame::SelectShape(TileShape& shape, Vector3 eventPos) {
    currentShape = &shape;
    _firstBlockSeen = false;
    _shapeBeginPos = _shapeDragPos = eventPos;
    velocity = {};
    // Stops an animation still moving or scaling the shape, such as its way back to the tray.
    engine::Tweens::Kill(&shape.transform());
    // Brings the shape's blocks to the size of board cells: with cells of 120 and shape blocks of
    // 60 the scale is 2.
    const float scale = static_cast<float>(tileBoard->blockSize) / shape.blockSize;
    // Full size is the moment a scripted player of the window may start to move.
    engine::Tweens::DOScale(shape.transform(), scale, selectedTime)
        .SetEase(selectedEase)
        .OnComplete([] { engine::Log::Debug("[Tray] shape picked up"); });
    shapeMoveTarget = ScreenToWorld(eventPos) + Vector3{0, dragYOffset, 0};
    PlayClip(AudiosConfig::Instance().shapeSelect);
    if (IsGuide() && GuideManager::haveInstance()) GuideManager::Instance()->HandHide();
}

// Works in a fixed order: take the finger's position, move the shape, test the cell below, and
// only then look for the end of the touch. The release thus uses the place the shape has reached
// in this frame.
void TileGame::Update() {
    if (!currentShape) return;
    const int touches = engine::Input::touchCount();
    if (touches > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Moved)
            OnDrag({touch.position.x, touch.position.y, 0});
    }
    auto& t = currentShape->transform();
    t.SetPosition(
        SmoothDamp(t.position(), shapeMoveTarget, velocity, smoothTime, engine::Time::deltaTime()));
    // The preview follows the drawn shape: after a quick move the shape is still gliding once
    // the finger has stopped, and the drop must land under it.
    const Vector3 first = currentShape->firstBlockPos();
    // The test is skipped while the first block rests, as physics would give the same cell again.
    if (!_firstBlockSeen || SqrDistance(first, _lastFirstBlockPos) > 1e-10f) {
        _firstBlockSeen = true;
        _lastFirstBlockPos = first;
        HitTestUnderShape();
    }
    if (touches > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Canceled) {
        // The system took the touch away (a call, a gesture): the shape goes back to the tray
        // wherever it was, as a player who never let go did not drop it.
        if (_canDrop) tileBoard->CancelLightingBlocks();
        _canDrop = false;
        OnDragEnd();
        return;
    }
    // No touch at all also ends the drag, so a shape is not left hanging when the frame with the
    // Ended phase was missed.
    if (touches == 0 || engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended) OnDragEnd();
}

// Only moves the target; Update lets the shape glide to it.
void TileGame::OnDrag(Vector3 inputPos) {
    if (TileGloble::gameStatus() != GameStatus::Playing || !currentShape) return;
    if (SqrDistance(inputPos, _shapeDragPos) < 1e-10f) return;
    _shapeDragPos = inputPos;
    // The finger's path is scaled from where it began: at a dragScale of 1.5, 100 pixels of finger
    // move the shape's target by 150, so far cells need less reach.
    const Vector3 moved = _shapeBeginPos + (inputPos - _shapeBeginPos) * dragScale;
    shapeMoveTarget = ScreenToWorld(moved) + Vector3{0, dragYOffset, 0};
}

// Finds the cell at the centre of the shape's first block and keeps _canDrop and _hitBlock up to
// date. OnDragEnd relies on that result and does not test again.
void TileGame::HitTestUnderShape() {
    if (TileGloble::gameStatus() != GameStatus::Playing || !currentShape ||
        !currentShape->firstBlock)
        return;
    const Vector3 first = currentShape->firstBlockPos();
    const auto hit = engine::Physics2D::Raycast({first.x, first.y}, {0, 0}, 1);
    TileBlock* block = hit ? hit.collider->GetComponent<TileBlock>() : nullptr;
    if (block) {
        // On the same cell the last answer still holds. With strengthenDrop it may not, since the
        // choice among neighbours depends on the exact position.
        if (!strengthenDrop && block == _hitBlock) return;
        _hitBlock = block;
        _canDrop = CanDropShape(block);
    } else {
        if (_canDrop) tileBoard->CancelLightingBlocks();
        _hitBlock = nullptr;
        _canDrop = false;
    }
}

// Tries the cell below first and, with strengthenDrop, its neighbours from near to far. A true
// result leaves the preview on the board, ready for the drop; a false one leaves none.
bool TileGame::CanDropShape(TileBlock* hitBlock) {
    if (!hitBlock || !currentShape) return false;
    if (IsGuide()) {
        const GuideLevel* level = GuideManager::NowGuideLevel();
        // In the guide just the target cell is accepted, so the step cannot be solved in another
        // way.
        if (!level || !(hitBlock->boardPos == level->TargetPos)) {
            if (_canDrop) tileBoard->CancelLightingBlocks();
            return false;
        }
    }
    if (tileBoard->OnShapeDrag(*currentShape, *hitBlock)) return true;
    if (strengthenDrop) {
        const Vector3 first = currentShape->firstBlockPos();
        // The shape's block size cancels out, which leaves the side of one board cell in world
        // units. A box that size around the first block touches the cells it partly covers.
        const float side = currentShape->blockSize *
                           (static_cast<float>(tileBoard->blockSize) / currentShape->blockSize) *
                           engine::Canvas::kWorldUnitsPerCanvasUnit;
        std::vector<engine::Collider2D*> found;
        engine::Physics2D::OverlapBoxNonAlloc({first.x, first.y}, {side, side}, 0, found);
        _hitBlocks.clear();
        for (engine::Collider2D* c : found) {
            auto* b = c->GetComponent<TileBlock>();
            if (b && b != hitBlock) _hitBlocks.push_back(b);
        }
        // Nearest first, so the shape snaps to the closest cell where it fits.
        std::sort(_hitBlocks.begin(), _hitBlocks.end(), [first](TileBlock* a, TileBlock* b) {
            return SqrDistance(a->CenterPos(), first) < SqrDistance(b->CenterPos(), first);
        });
        for (TileBlock* b : _hitBlocks)
            if (tileBoard->OnShapeDrag(*currentShape, *b)) return true;
    }
    tileBoard->CancelLightingBlocks();
    return false;
}

// Update keeps calling this while the drop animation holds currentShape. The status check and the
// switch to Droping let the first call alone start a drop.
void TileGame::OnDragEnd() {
    if (TileGloble::gameStatus() != GameStatus::Playing) return;
    TileGloble::SetgameStatus(GameStatus::Droping);
    if (_canDrop) {
        _canDrop = false;
        // Saved before the drop touches board or score, so that DoRevoke has the earlier state to
        // return to.
        TileGloble::SavePlayerData(true);
        // Makes room by forgetting the oldest record; its sequence is not stopped by this.
        if (_drops.size() >= TileGloble::kMaxSnapshots) _drops.erase(_drops.begin());
        // The record is there before the sequence's first steps run.
        _drops.emplace_back();
        _drops.back().sequence = StartCoroutine(IE_DoShapeDrop());
        PlayClip(AudiosConfig::Instance().shapeDrop);
    } else {
        DoShapeBack();
        TileGloble::SetgameStatus(GameStatus::Playing);
        PlayClip(AudiosConfig::Instance().shapeBack);
    }
}

// Both pointers are cleared at once, though the animation goes on: Update stops steering the
// shape, and a waiting drop sequence sees that it lost it.
void TileGame::DoShapeBack() {
    if (currentShape) currentShape->PlayBackAnim(backTime, backEase);
    currentShape = nullptr;
    _hitBlock = nullptr;
}

// Carries one drop through to the end. The player may act again after the lines are broken, so a
// second sequence can run during the later waits; score and combo are therefore read anew where
// they change.
engine::Routine TileGame::IE_DoShapeDrop() {
    const engine::WeakRef<TileShape> dropped = currentShape;
    if (!dropped) co_return;
    dropped->PlayDropAnim(dropTime, dropEase);
    co_await WaitForSeconds(dropTime);
    // A restart or the end of the game in the meantime took the shape back.
    TileShape* shape = dropped.get();
    // The weak reference covers a destroyed shape, the comparison one that went back to the tray.
    if (!shape || shape != currentShape) co_return;

    const int colourId = shape->blockId;
    const int cells = static_cast<int>(shape->Blocks().size());
    Vector3 scorePos = shape->transform().position();
    tileBoard->OnShapeDrop(*shape);
    tileShapes->OnShapeDrop(*shape);
    currentShape = nullptr;
    _hitBlock = nullptr;
    // Counted right after the shape left the tray, both to spot an empty tray and to notice
    // further drops at the end.
    const size_t left = tileShapes->ViewShapes().size();
    const bool refill = left == 0;
    // One point for each cell placed, whether or not a line breaks.
    TileGloble::SetNowScore(TileGloble::NowScore() + cells);
    co_await WaitForSeconds(0.1);

    // Lines go first, so the recount in UpdateData gives the filled cells that remain; the
    // all-clear test below depends on it.
    const int lines = tileBoard->CheckAndBreakLines(colourId, scorePos);
    tileBoard->UpdateData();
    if (!tileBoard->lstCollectItems.empty()) StartCoroutine(IE_CollectItem());
    // Set back only from Droping, so a game that ended or paused for another reason is not set to
    // Playing again.
    if (TileGloble::gameStatus() == GameStatus::Droping)
        TileGloble::SetgameStatus(GameStatus::Playing);
    // Said once the next shape may be picked up.
    if (engine::Log::DebugEnabled())
        engine::Log::Debug(fmt::format("[Board] shape dropped: {0} cells", cells));

    if (lines > 0) {
        TileGloble::PlayerData().playing.NoClearRound = 0;
        const bool classic = TileGloble::gameMode() == GameMode::Classic;
        const int combo = TileGloble::ComboNum();
        // Uses the combo as it was before this clear; AfterClear raises the stored state further
        // down.
        const int score = Rules::ScoreRules::ClearScore(lines, combo, classic);
        if (combo > 0) comboAnim->SetTrigger("Show");
        if (combo > 1) DoShake();
        const bool allClear = Rules::ScoreRules::IsAllClear(classic, tileBoard->fillBlocks);
        const uint64_t sound =
            scoreManager->ShowAddScore(scorePos, score, combo, allClear ? 1 : lines, colourId);
        if (!_drops.empty()) _drops.back().waitingSound = sound;
        if (allClear) {
            co_await WaitForSeconds(0.35);
            TileGloble::SetNowScore(TileGloble::NowScore() + Rules::ScoreRules::kAllClearBonus);
            tileBoard->StartCoroutine(tileBoard->IE_FillFull(tileBoard->fillDeltaTime, nullptr));
            scoreManager->ShowUnbelievable(colourId);
        }
        // Read again, as an all-clear has waited 0.35 seconds since the combo was first read.
        const Rules::ComboState next =
            Rules::ScoreRules::AfterClear({TileGloble::ComboNum(), TileGloble::ComboDropNum()});
        TileGloble::SetComboNum(next.comboNum);
        TileGloble::SetComboDropNum(next.comboDropNum);
        onComboCount.Invoke(TileGloble::ComboNum(), false, false);
        co_await WaitForSeconds(1.0);
        // Added a second after it is shown. An undo during the wait stops the sequence, so these
        // points are then not paid.
        TileGloble::SetNowScore(TileGloble::NowScore() + score);
    }

    if (refill) {
        // The combo starts from zero at each guide step, and the next step or the end of the guide
        // brings the new shapes instead of a refill.
        if (IsGuide()) {
            TileGloble::SetComboNum(0);
            TileGloble::SetComboDropNum(0);
            if (const GuideLevel* next = GuideManager::NextGuideLevel())
                StartCoroutine(IE_StartGuide(*next));
            else
                FinishGuide();
        } else {
            bool closed = false;
            const Rules::ComboState next = Rules::ScoreRules::AfterRefill(
                {TileGloble::ComboNum(), TileGloble::ComboDropNum()}, closed);
            TileGloble::SetComboDropNum(next.comboDropNum);
            if (closed) {
                CloseCombo();
                if (CloudConfig::comboCollectCfg().continuity) onComboCount.Invoke(0, false, false);
            }
            // A successful refill counts as one more round without a clear; a later clear sets the
            // count to 0.
            if (tileShapes->RefreshShapes()) TileGloble::PlayerData().playing.NoClearRound += 1;
        }
    }

    const size_t offered = tileShapes->ViewShapes().size();
    // A different count means another drop came in during the waits. If this drop left 2 shapes
    // and now 1 remains, that later drop does the end check. Three shapes are a fresh tray, so the
    // check goes on after a refill.
    if (offered != left && offered != 3) co_return;
    if (tileShapes->CheckCanDrop()) co_return;
    co_await WaitForSeconds(1.0);
    // Items still flying to their counters may meet the level's targets: a met level is won.
    co_await engine::WaitWhile([this] { return *_itemsInFlight > 0; });
    // The game may have ended during the two waits above, and must not be ended twice.
    if (TileGloble::gameStatus() == GameStatus::End) co_return;
    if (TileGloble::JourneyTargetMet()) {
        TileGloble::EndJourney(true);
        co_return;
    }

    auto& playing = TileGloble::PlayerData().playing;
    // Logged while no revive has been used, so that it marks the first time the player got stuck;
    // level_end_final in DoGameOver follows after revives.
    if (playing.ReviveNum == 0)
        GameEvents::Log("level_end_first", TileGloble::LevelEndArgs(TileGloble::NowScore()));
    if (Rules::ReviveRules::CanRevive(playing.ReviveNum, CloudConfig::reviveLimit(),
                                      [] { return AdManager::IsRewardedVideoReady(true); }))
        ShowRevive();
    else
        DoGameOver();
}

// The status leaves Playing first, so drags have no effect while the offer is open.
void TileGame::ShowRevive() {
    TileGloble::SetgameStatus(GameStatus::WaitingRevive);
    // The offer says it itself; the banner would show around the dialog.
    tileShapes->objNoSpace->SetActive(false);
    bool shown = false;
    onReviveOffer.Invoke(
        [this](bool yes) {
            if (yes)
                DoRevive();
            else
                DoGameOver();
        },
        shown);
    // With nobody to show the offer no answer would come, and the game would wait for ever.
    if (!shown) DoGameOver();
}

void TileGame::FinishGuide() {
    if (GuideManager::haveInstance()) GuideManager::Instance()->HandHide();
    onGuideStepShown.Invoke(false);
    // Comes before the mode is read below, since gameMode can itself be Guide while a guide runs.
    TileGloble::OnGuideEnd();
    // The combo meter and the undo panel belong to classic play; a journey has neither.
    const bool classic = TileGloble::gameMode() == GameMode::Classic;
    onComboMeterShown.Invoke(classic);
    if (PropManager::haveInstance()) PropManager::Instance()->objRevoke->SetActive(classic);
    if (TileGloble::gameMode() == GameMode::Journey)
        StartCoroutine(IE_GuideEndJourney());
    else
        StartCoroutine(IE_StartGame(StartSource::GuideEnd));
}

engine::Routine TileGame::IE_GuideEndJourney() {
    co_await WaitForSeconds(0.5);
    if (GuideManager::haveInstance()) GuideManager::Instance()->ShowHint("Guide End");
    co_await WaitForSeconds(1.5);
    // Awaited inside this routine, so the journey's start follows the hint in one sequence.
    co_await IE_StartGame(StartSource::GuideEnd);
}

// Copies the list, because a later drop refills it between launches. Holding its own reference to
// the counter lets late arrivals from an old game lower the old count, not that of the new one.
engine::Routine TileGame::IE_CollectItem() {
    const std::vector<CollectItem> items = tileBoard->lstCollectItems;
    // Counted from the start, so items not launched yet count as in flight too.
    const std::shared_ptr<int> flights = _itemsInFlight;
    *flights += static_cast<int>(items.size());
    for (const CollectItem& item : items) {
        std::optional<CollectTarget> target;
        onCollectTarget.Invoke(item.ItemId, target);
        if (target && FlyItems::instance) {
            FlyItems::instance->NewCollectItem(BlocksConfig::Instance().GetImage(item.ItemId),
                                               item.pos, {80, 80}, target->pos,
                                               [arrived = target->arrived, flights] {
                                                   // Lowered before arrived runs, so the callback
                                                   // already sees the count without this item.
                                                   --*flights;
                                                   if (arrived) arrived();
                                               });
        } else {
            // An item without a counter to fly to is done at once; otherwise the wait at the end
            // of a drop would not finish.
            --*flights;
        }
        // Spaces the launches: five items leave over 0.2 seconds.
        co_await WaitForSeconds(0.05);
    }
}

// Drop records from before the revive are forgotten, so an undo no longer stops one of them.
void TileGame::DoRevive() {
    _drops.clear();
    tileShapes->OnRevive();
    Logic::RandomShapeRule::OnRevive();
    TileGloble::OnGameRevive();
}

// Brings the scene to rest: combo closed, a held shape returned, its preview removed, routines
// stopped.
void TileGame::OnGameOver() {
    CloseCombo();
    if (currentShape) {
        DoShapeBack();
        tileBoard->CancelLightingBlocks();
        _canDrop = false;
    }
    StopAllCoroutines();
    // A stopped collect routine leaves its unlaunched items counted for good, so the next game
    // needs a fresh counter.
    _itemsInFlight = std::make_shared<int>(0);
}

// Count, score, mode and event data are taken before anything closes, as OnGameOver already resets
// the combo and the calls after it end the game.
void TileGame::DoGameOver() {
    const int reviveNum = TileGloble::PlayerData().playing.ReviveNum;
    const int score = TileGloble::NowScore();
    const GameMode mode = TileGloble::gameMode();
    auto args = TileGloble::LevelEndArgs(score);
    OnGameOver();
    AudioManager::Instance()->StopBgm();
    if (mode == GameMode::Classic)
        TileGloble::OnGameEnd();
    else
        TileGloble::EndJourney(false);
    if (reviveNum > 0) GameEvents::Log("level_end_final", args);
}

// Empties board and tray before the new start, which may fill them again. The fresh counter keeps
// items still flying from holding up the new game's end check.
void TileGame::RestartGame(StartSource source) {
    CloseCombo();
    tileBoard->ClearBoard();
    tileShapes->OnRestart();
    _itemsInFlight = std::make_shared<int>(0);
    StartCoroutine(IE_StartGame(source));
    onComboCount.Invoke(0, false, true);
    // Replay alone counts as a restart for the adverts.
    RequestStartInterstitial(source == StartSource::Replay);
}

// The trigger is sent before the reset, since the count tells whether a combo is showing at all.
void TileGame::CloseCombo() {
    if (TileGloble::ComboNum() > 0 && comboAnim) comboAnim->SetTrigger("Hide");
    TileGloble::SetComboNum(0);
    TileGloble::SetComboDropNum(0);
}

void TileGame::DoShake() {
    const float combo = static_cast<float>(TileGloble::ComboNum());
    // The strength grows by a tenth for each combo and stops at double: combo 3 gives 1.3 times,
    // combo 10 and more give 2 times.
    _lastShakeStrength = shakeStrength * std::min(1.0f + combo / 10.0f, 2.0f);
    // Ends a shake still running, so that two do not add up on the same target.
    engine::Tweens::Kill(shakeTarget);
    engine::Tweens::DOShakePosition(*shakeTarget, shakeTime, _lastShakeStrength, shakeVibrato, 90,
                                    false, true);
}

// Stops the newest drop with whatever it still had to do, and the sound it had queued. A
// waitingSound of 0 means none was queued.
void TileGame::EndUndoneDrop() {
    if (_drops.empty()) return;
    StopCoroutine(_drops.back().sequence);
    if (_drops.back().waitingSound != 0 && AudioManager::haveInstance())
        AudioManager::Instance()->CancelWaiting(_drops.back().waitingSound);
    _drops.pop_back();
}

// The newest sequence is ended first; otherwise its pending score, refill or game-over check would
// act on the restored board. Without a saved board nothing is restored.
void TileGame::DoRevoke() {
    EndUndoneDrop();
    auto& playing = TileGloble::PlayerData().playing;
    if (!playing.boardData) return;
    tileBoard->FillBoard(*playing.boardData);
    tileShapes->SetShapes(playing.shapes.value_or(std::vector<int>{}));
    onComboCount.Invoke(TileGloble::ComboNum(), true, false);
    comboAnim->SetTrigger(TileGloble::ComboNum() > 0 ? "Show" : "Hide");
}

}  // namespace Tile

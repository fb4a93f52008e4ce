#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "src/core/GuideLevel.h"
#include "src/framework/SingletonScene.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Tile {

// The tutorial's boards, its hand pointer and its hint text.
class GuideManager : public FrameWork::SingletonScene<GuideManager> {
public:
    static constexpr int kBoardCount = 3;

    engine::RectTransform* rtHand = nullptr;
    engine::Text* txtHint = nullptr;

    static const std::vector<GuideLevel>& guideLevels() { return GuideLevel::Boards(); }

    static int GuideIndex();
    static bool GuideFinished() { return GuideIndex() >= kBoardCount; }
    // The current board, or null when the tutorial is finished.
    static const GuideLevel* NowGuideLevel();
    static const GuideLevel* NextGuideLevel();

    // Logs each reference the builder left out; the methods use them unchecked.
    bool CheckRefs() const;
    bool handMoving() const { return _handMoveAnim; }
    void HandMoveAnim(engine::Vector3 beginPos, engine::Vector3 endPos);
    void HandHide();
    void ShowHint(const std::string& text);

protected:
    void Awake() override;

private:
    engine::Routine ShowGuideHandAnim(engine::Vector3 beginPos, engine::Vector3 endPos);

    bool _handMoveAnim = false;
    engine::RoutineId _handRoutine = 0;
};

}  // namespace Tile

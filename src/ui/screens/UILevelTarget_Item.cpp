/*
 * Runs one item counter, from a hidden count to the done mark. SetData prepares the picture and
 * the starting state, SetCount reveals the number when the banner's target arrives, and GetOneItem
 * takes collected items off it until the goal is met. The count field carries the state between
 * them: -1 is not revealed, 0 is done, and a positive number is still to collect.
 */
#include "src/ui/screens/UILevelTarget_Item.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/TileGloble.h"
#include "src/data/AudiosConfig.h"
#include "src/data/BlocksConfig.h"
#include "src/framework/AutoDestroy.h"
#include "src/rules/JourneyRules.h"
#include "src/ui/screens/ScreenSounds.h"

namespace Tile::UI {

engine::Vector3 UILevelTarget_Item::pos() const {
    return transform().position();
}

engine::Vector2 UILevelTarget_Item::size() const {
    return imgIcon->transform().size();
}

void UILevelTarget_Item::SetData(int id, int newCount) {
    gameObject().SetActive(true);
    itemId = id;
    count = newCount;
    imgIcon->SetSprite(BlocksConfig::Instance().GetImage(id));
    // With 5 the number shows, with 0 only the done mark, and with -1 neither of them.
    txtCount->gameObject().SetActive(count > 0);
    if (count > 0) txtCount->SetText(std::to_string(count));
    objDone->SetActive(count == 0);
    objDoneEffect->SetActive(false);
}

void UILevelTarget_Item::SetCount(int newCount) {
    PlayEffect();
    count = newCount;
    txtCount->gameObject().SetActive(true);
    txtCount->SetText(std::to_string(count));
}

void UILevelTarget_Item::GetOneItem() {
    PlayEffect();
    PlayScreenSound(AudiosConfig::Instance().collection);
    // An item collected while the count is hidden or already used up still gets its effect and
    // sound, but changes nothing, so the goal is not reported a second time.
    if (count <= 0) return;
    const bool met = Rules::JourneyRules::TakeItem(count);
    txtCount->SetText(std::to_string(count));
    if (!met) return;
    txtCount->gameObject().SetActive(false);
    PlayDoneAnim();
    TileGloble::OnCollectItemFinish(itemId);
}

void UILevelTarget_Item::PlayEffect() {
    // Item 101 uses the first template and 103 the third; an id outside the list is logged and
    // gets no effect.
    const int index = itemId - kFirstItemId;
    if (index < 0 || index >= static_cast<int>(lstEffectTemplates.size())) {
        engine::Log::Warning(fmt::format("[UILevelTarget_Item] no effect for item {0}", itemId));
        return;
    }
    engine::GameObject* effect = engine::Instantiate(lstEffectTemplates[index], &gameObject());
    if (!effect) return;
    auto* cleanup = effect->AddComponent<FrameWork::AutoDestroy>();
    cleanup->delayTime = kEffectTime;
}

void UILevelTarget_Item::PlayDoneAnim() {
    objDoneEffect->SetActive(true);
    objDone->SetActive(true);
    // Starts at five times its size and shrinks to normal, like a stamp coming down.
    objDone->transform().SetLocalScale({5, 5, 5});
    engine::Tweens::DOScale(objDone->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutCubic);
}

}  // namespace Tile::UI

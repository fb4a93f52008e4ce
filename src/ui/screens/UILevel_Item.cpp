/*
 * Draws one picture cell in either of two forms, numbered or framed, and can replace its colour
 * with a marker sprite. Both SetData forms go through SetCell, which hides the whole cell when its
 * id is 0.
 */
#include "src/ui/screens/UILevel_Item.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tile::UI {

void UILevel_Item::SetCell(int cellId, int num) {
    id = cellId;
    gameObject().SetName(fmt::format("Item_{0}", num));
    gameObject().SetActive(id > 0);
}

void UILevel_Item::SetData(int cellId, int num, const engine::Sprite* sprite, bool isPass) {
    SetCell(cellId, num);
    imgBg->gameObject().SetActive(!isPass);
    txtNum->gameObject().SetActive(!isPass);
    txtNum->SetText(std::to_string(num));
    imgColor->gameObject().SetActive(isPass);
    // The sprite is assigned only for a passed cell, so the image keeps its old one while hidden.
    if (isPass) imgColor->SetSprite(sprite);
}

void UILevel_Item::SetData(int cellId, int num, const engine::Sprite* bg,
                           const engine::Sprite* color, bool isPass) {
    SetCell(cellId, num);
    imgBg->gameObject().SetActive(true);
    imgBg->SetSprite(bg);
    txtNum->gameObject().SetActive(false);
    imgColor->gameObject().SetActive(isPass);
    if (isPass) imgColor->SetSprite(color);
}

void UILevel_Item::SetPitch(const engine::Sprite* sprite, bool anim) {
    imgColor->gameObject().SetActive(true);
    imgColor->SetSprite(sprite);
    engine::RectTransform& t = imgColor->transform();
    // A scale tween still running from an earlier call would fight with the size set below.
    engine::Tweens::Kill(&t);
    if (!anim) {
        // An animation stopped halfway leaves the image small, so the full size is set explicitly.
        t.SetLocalScale(engine::Vector3::one());
        return;
    }
    t.SetLocalScale(engine::Vector3::zero());
    engine::Tweens::DOScale(t, 1.0f, 0.3f).SetEase(engine::Ease::OutQuart);
}

}  // namespace Tile::UI

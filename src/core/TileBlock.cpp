/*
 * Draws one board cell and keeps the id of the block in it, 0 when empty. One image serves settled
 * blocks and previews alike: SetBlockImage and HideBlock change the id with the picture, while
 * TryDrop and TryFill change the look and leave the id alone. BackFill restores the look that
 * TryFill stored, so the two are called as a pair.
 */
#include "src/core/TileBlock.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "src/data/BlocksConfig.h"
#include "src/framework/DelayEx.h"

namespace Tile {

using engine::Ease;

bool TileBlock::CheckRefs() const {
    return engine::Check::Refs("TileBlock", {{"TileBlock.guideImage", guideImage},
                                             {"TileBlock.fillFullImage", fillFullImage},
                                             {"TileBlock.blockImage", blockImage},
                                             {"TileBlock.lightImage", lightImage}});
}

const engine::Sprite* TileBlock::BlockImage() const {
    return blockImage->sprite();
}
engine::Vector2 TileBlock::BlockSize() const {
    return blockImage->transform().size();
}
engine::Vector3 TileBlock::CenterPos() const {
    return blockImage->transform().position();
}

void TileBlock::SetBlockImage(const engine::Sprite* sprite, int id) {
    // A fade still running would go on writing the colour over the white set below.
    engine::Tweens::Kill(blockImage);
    blockImage->SetSprite(sprite);
    blockImage->SetColor(engine::Color::white());
    blockID = id;
}

void TileBlock::SetBlockId(int id) {
    if (id <= 0) {
        HideBlock(false);
        return;
    }
    SetBlockImage(BlocksConfig::Instance().GetImage(id), id);
}

void TileBlock::HideBlock(bool anim) {
    // The id is cleared at once even when the picture fades, so the cell counts as empty during
    // the 0.1 s.
    blockID = 0;
    isTryDrop = false;
    engine::Tweens::Kill(blockImage);
    if (anim) {
        engine::Tweens::DOFade(blockImage, 0, 0.1f).SetEase(Ease::InCirc);
    } else {
        blockImage->SetSprite(static_cast<const engine::Sprite*>(nullptr));
        blockImage->SetColor(colorAlpha0);
    }
    lightImage->gameObject().SetActive(false);
}

void TileBlock::TryDrop(const engine::Sprite* sprite) {
    // Stays set until HideBlock clears it; placing a block through SetBlockImage does not.
    isTryDrop = true;
    blockImage->SetSprite(sprite);
    blockImage->SetColor(colorTryDrop);
}

void TileBlock::TryFill(const engine::Sprite* sprite, float fillTime) {
    // Only one look is kept, so a second TryFill before BackFill would store the preview as the
    // old look.
    _oldSprite = blockImage->sprite();
    _oldColor = blockImage->color();
    blockImage->SetSprite(sprite);
    if (fillTime > 0)
        engine::Tweens::DOColor(blockImage, engine::Color::white(), fillTime);
    else
        blockImage->SetColor(engine::Color::white());
}

void TileBlock::BackFill(float fillTime) {
    if (fillTime > 0) {
        // Copied to a local so that a later TryFill, which overwrites _oldSprite, cannot change
        // what this completion puts back. The old sprite returns only after the colour has.
        const engine::Sprite* old = _oldSprite;
        engine::Image* image = blockImage;
        engine::Tweens::DOColor(blockImage, _oldColor, fillTime).OnComplete([image, old] {
            image->SetSprite(old);
        });
    } else {
        blockImage->SetSprite(_oldSprite);
        blockImage->SetColor(_oldColor);
    }
}

void TileBlock::ShowLight() {
    engine::RawImage* light = lightImage;
    engine::Tweens::Kill(light);
    light->gameObject().SetActive(true);
    light->SetAlpha(0);
    engine::Tweens::DOFade(light, 1, 0.15f).SetEase(Ease::OutCubic);
    // The delay equals the rise time, so the light climbs until 0.15 s, falls until 0.3 s and is
    // then switched off by the action below.
    engine::Tweens::DOFade(light, 0, 0.15f).SetEase(Ease::InCubic).SetDelay(0.15f);
    FrameWork::DelayEx::DelayDoAction(this, 0.3f,
                                      [light] { light->gameObject().SetActive(false); });
}

}  // namespace Tile

/*
 * Flies short-lived copies of an item image to a target and tells the caller when the flight is
 * done. Spawn makes and places the copy, and the three flight methods differ in the tweens they
 * run on it and in when the callback comes. Each flight destroys its own copy at the end. The
 * delay, duration and ease fields are shared, so changing one alters several kinds of flight.
 */
#include "src/core/FlyItems.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "src/framework/DelayEx.h"

namespace Tile {

using engine::Tweens;

void FlyItems::Awake() {
    instance = this;
}

FlyItems::~FlyItems() {
    // Another instance may have taken the pointer in its Awake, so it is cleared only while it
    // still points here.
    if (instance == this) instance = nullptr;
}

engine::Image* FlyItems::Spawn(const engine::Sprite* sprite, engine::Vector3 pos,
                               engine::Vector2 size) {
    engine::GameObject* copy = objItem.Instantiate(&gameObject());
    copy->SetActive(true);
    auto* image = copy->GetComponent<engine::Image>();
    if (!image) image = copy->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    copy->transform().SetSizeDelta(size);
    copy->transform().SetPosition(pos);
    return image;
}

void FlyItems::NewCollectItem(const engine::Sprite* sprite, engine::Vector3 pos,
                              engine::Vector2 size, engine::Vector3 target,
                              std::function<void()> onFlyEnd) {
    engine::Image* image = Spawn(sprite, pos, size);
    auto& t = image->transform();
    Tweens::DOScale(t, scaleRate, scaleTime).SetEase(scaleEase);
    // The growing starts at once; move, shrink and spin start together after d. With flyDelay 0.1,
    // collectHover 0.2 and flyTime 0.5, the copy arrives at 0.8 s and is destroyed at 0.9 s, after
    // the fade.
    const float d = flyDelay + collectHover;
    Tweens::DOScale(t, 0.5f, flyTime).SetEase(flyEase).SetDelay(d);
    Tweens::DOLocalRotate(t, 720, flyTime).SetEase(engine::Ease::InCirc).SetDelay(d);
    Tweens::DOMove(t, target, flyTime).SetEase(flyEase).SetDelay(d).OnComplete(std::move(onFlyEnd));
    engine::GameObject* object = &image->gameObject();
    engine::Tweens::DOFade(image, 0, 0.1f).SetDelay(d + flyTime).OnComplete([object] {
        engine::Destroy(object);
    });
}

float FlyItems::NewItem_NoScale(const engine::Image& source, engine::Vector3 target,
                                std::function<void()> onFlyEnd) {
    engine::Image* image =
        Spawn(source.sprite(), source.transform().position(), source.transform().size());
    auto& t = image->transform();
    engine::GameObject* object = &image->gameObject();
    // A local copy lets the completion below do without this object's fields.
    const float shrink = scaleTime;
    Tweens::DOMove(t, target, flyTime)
        .SetEase(flyEase)
        .SetDelay(flyDelay)
        .OnComplete([&t, object, shrink, onFlyEnd = std::move(onFlyEnd)] {
            if (onFlyEnd) onFlyEnd();
            Tweens::DOScale(t, 0.0f, shrink).OnComplete([object] { engine::Destroy(object); });
        });
    // The time until arrival, when onFlyEnd runs; the shrinking that follows is not counted.
    return flyDelay + flyTime;
}

void FlyItems::NewItem(const engine::Sprite* sprite, engine::Vector3 pos, engine::Vector2 size,
                       engine::Vector3 target, engine::Vector2 targetSize,
                       std::function<void()> onFlyEnd) {
    engine::Image* image = Spawn(sprite, pos, size);
    auto& t = image->transform();
    engine::GameObject* object = &image->gameObject();
    Tweens::DOMove(t, target, flyTime).SetEase(flyEase).SetDelay(flyDelay);
    // Resizing waits for the arrival, so here onFlyEnd comes scaleTime after the copy has landed.
    Tweens::DOSizeDelta(t, targetSize, scaleTime)
        .SetEase(scaleEase)
        .SetDelay(flyDelay + flyTime)
        .OnComplete([object, onFlyEnd = std::move(onFlyEnd)] {
            if (onFlyEnd) onFlyEnd();
            engine::Destroy(object);
        });
}

}  // namespace Tile

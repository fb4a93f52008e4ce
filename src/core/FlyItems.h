/*
 * Offers three kinds of picture flight that share one prefab and one set of timings, all durations
 * in seconds.
 */
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/tween/Ease.h"

namespace engine {
struct Sprite;
class GameObject;
class Image;
}  // namespace engine

namespace Tile {

// Pictures flying from one place on screen to another, calling back on arrival.
class FlyItems : public engine::Component {
public:
    // Set in Awake and cleared by the destructor if it still points here, so it can be null.
    static inline FlyItems* instance = nullptr;

    engine::Prefab objItem;
    float scaleRate = 1.2f;
    float scaleTime = 0.3f;
    engine::Ease scaleEase = engine::Ease::OutQuart;
    float flyDelay = 0.15f;
    float flyTime = 0.6f;
    engine::Ease flyEase = engine::Ease::OutQuart;
    // Extra wait before a NewCollectItem flight, added to flyDelay; the other flights ignore it.
    float collectHover = 0.5f;

    void NewCollectItem(const engine::Sprite* sprite, engine::Vector3 pos, engine::Vector2 size,
                        engine::Vector3 target, std::function<void()> onFlyEnd);
    // Takes sprite, place and size from source, and returns the seconds until onFlyEnd is due.
    float NewItem_NoScale(const engine::Image& source, engine::Vector3 target,
                          std::function<void()> onFlyEnd);
    // onFlyEnd runs once the picture has reached targetSize, which is scaleTime after landing.
    void NewItem(const engine::Sprite* sprite, engine::Vector3 pos, engine::Vector2 size,
                 engine::Vector3 target, engine::Vector2 targetSize,
                 std::function<void()> onFlyEnd);

    ~FlyItems() override;

protected:
    void Awake() override;

private:
    engine::Image* Spawn(const engine::Sprite* sprite, engine::Vector3 pos, engine::Vector2 size);
};

}  // namespace Tile

#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace FrameWork {

class SceneEx {
public:
    // "rrggbb" or "rrggbbaa", lower case; channels rounded to nearest, ties to even.
    static std::string ColorToHex(engine::Color color, bool needAlpha);
    // Reads "rrggbb" (alpha 1) or "rrggbbaa" without a leading '#'. Text that is not hex is
    // logged and gives opaque white.
    static engine::Color HexToColor(std::string_view hex);
    // Whether the two rectangles overlap on the screen as the engine's one camera shows them.
    static bool Overlaps(const engine::RectTransform& me, const engine::RectTransform& other);

    template <class T>
    static T* GetOrAddComponent(engine::GameObject& object) {
        if (auto* existing = object.GetComponent<T>()) return existing;
        return object.AddComponent<T>();
    }
};

}  // namespace FrameWork

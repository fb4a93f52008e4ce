/*
 * Computes the clip rectangle afresh on each call from the object's current transform.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransformUtility.h"

namespace engine {

Rect RectMask2D::ScreenRect() const {
    return RectTransformUtility::ScreenBounds(transform());
}

}  // namespace engine

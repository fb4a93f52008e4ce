#pragma once

#include "src/ui/framework/UIBase.h"

namespace UIFrame {

// A panel of the panel manager: a draw order among its canvas's children and, for panels
// placed in a scene, whether it starts visible.
class UIPanel : public UIBase {
public:
    bool defaultShow = false;

    int SortOrder() const { return _sortOrder; }
    // Values >= 0 become the sibling index on the next sort; negative values leave it alone.
    void SetSortOrder(int order) { _sortOrder = order; }
    bool IsDefaultShow() const { return defaultShow; }

    void Show() override;
    // Unregisters and destroys the panel through the panel manager, when there is one.
    void Remove();
    void UpdateShortOrder();

protected:
    // Creation: the panel is visible exactly when it is default-shown.
    void Awake() override;

private:
    int _sortOrder = -1;
};

}  // namespace UIFrame

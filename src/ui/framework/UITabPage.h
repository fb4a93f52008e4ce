#pragma once

#include <functional>

#include "src/ui/framework/UIBase.h"

namespace UIFrame {

// The page a tab button shows.
class UITabPage : public UIBase {
public:
    std::function<void()> onShow;

    void Show() override;
};

}  // namespace UIFrame

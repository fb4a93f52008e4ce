#include "src/ui/screens/AndroidHelper.h"

#include "src/ui/screens/UIToast.h"

namespace FrameWork {

void AndroidHelper::ShowToast(const std::string& text) {
    Tile::UI::UIToast::Show(text);
}

}  // namespace FrameWork

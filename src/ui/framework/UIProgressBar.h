#pragma once

#include <string>

#include "src/ui/framework/UIBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace UIFrame {

// A filled bar with an optional caption.
class UIProgressBar : public UIBase {
public:
    engine::Image* imgFill = nullptr;
    engine::Text* txtText = nullptr;  // optional

    void SetProgress(float progress);
    void SetProgress(float progress, const std::string& text);
};

}  // namespace UIFrame

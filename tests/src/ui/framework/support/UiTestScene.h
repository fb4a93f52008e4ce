#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "engine/ui/Canvas.h"
#include "src/ui/framework/UIConfig.h"
#include "src/ui/framework/UISystem.h"

namespace uitest {

// A fresh process with a scene holding the two canvases and a panel manager whose catalogue
// the test fills.
class UiTestScene {
public:
    UiTestScene();
    ~UiTestScene();

    engine::TestHost& host() { return *host_; }
    UIFrame::UISystem* system = nullptr;
    engine::Canvas* mainCanvas = nullptr;
    engine::Canvas* dlgCanvas = nullptr;

    // Registers a template and its catalogue entry.
    void AddEntry(const std::string& className, int order,
                  std::function<void(engine::GameObject&)> build);
    template <class T>
    void AddPanel(const std::string& className, int order,
                  std::function<void(T&)> configure = nullptr) {
        AddEntry(className, order, [configure](engine::GameObject& root) {
            T* panel = root.AddComponent<T>();
            if (configure) configure(*panel);
        });
    }

private:
    std::unique_ptr<engine::TestHost> host_;
    UIFrame::UIConfig config_;
};

}  // namespace uitest

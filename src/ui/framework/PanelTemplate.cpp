/*
 * Wraps the caller's build function in a prefab that switches each new root off, fills it, then
 * switches it on.
 */
#include "src/ui/framework/PanelTemplate.h"

#include "engine/core/GameObject.h"

namespace UIFrame {

engine::Prefab MakePanelTemplate(std::string name,
                                 std::function<void(engine::GameObject& root)> build) {
    return engine::Prefab(std::move(name), [build = std::move(build)](engine::GameObject& root) {
        root.SetActive(false);
        build(root);
        root.SetActive(true);
    });
}

}  // namespace UIFrame

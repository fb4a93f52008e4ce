#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tile {

// The home scene's controller: asks the consent component to show its form once per home
// scene, when the consent information has loaded.
class HomeScene : public engine::Component {
public:
    void OnUMPLoaded();

protected:
    void Awake() override;
    // Schedules the reminders again at every home start.
    void Start() override;
    void OnDestroy() override;

private:
    engine::Connection _umpLoaded;
};

}  // namespace Tile

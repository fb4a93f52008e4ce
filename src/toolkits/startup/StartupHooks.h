#pragma once

namespace Vantor::Toolkits {

// What runs once before the first scene: the stored remote settings, the save files, then
// analytics and the ad policy. The window build and the headless host both start through here until
// the start-up orchestrator takes it over.
void RunStartupHooks();

}  // namespace Vantor::Toolkits

#pragma once

namespace Vantor::Toolkits {

// What runs once before the first scene, in the app's start-up order: the stored remote
// settings and the save files, then the Dispatcher (device settings, consent, permissions,
// analytics, and later the ad policy) and the player statistics. The window build and the
// headless host both start through here.
void RunStartupHooks();

}  // namespace Vantor::Toolkits

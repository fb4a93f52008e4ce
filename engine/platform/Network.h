#pragma once

namespace engine {

enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

// What the device reports about its connection. The desktop build has no way to tell a
// carrier from a local network and reports ViaLocalArea; tests set it to simulate going offline.
class Network {
public:
    static Reachability InternetReachability();
    static void SetInternetReachability(Reachability reachability);
    static bool IsReachable() { return InternetReachability() != Reachability::NotReachable; }
    static void ResetStatics();
};

}  // namespace engine

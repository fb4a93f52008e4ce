/*
 * Holds the simulated connection state in one atomic, so a setter and readers may run on different
 * threads; a reset returns it to the local network.
 */
#include "engine/platform/Network.h"

#include <atomic>

#include "engine/core/StaticResets.h"

namespace engine {

namespace {
std::atomic<Reachability> g_reachability{Reachability::ViaLocalArea};
}

Reachability Network::InternetReachability() {
    return g_reachability;
}

void Network::SetInternetReachability(Reachability reachability) {
    g_reachability = reachability;
}

void Network::ResetStatics() {
    g_reachability = Reachability::ViaLocalArea;
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::Network);

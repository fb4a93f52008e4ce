/*
 * Draws ranged numbers from a Mersenne Twister whose seed is given, mixed from the clock, or taken
 * from the calling thread's counter while the override is on.
 */
#include "engine/core/Random.h"

#include <atomic>
#include <chrono>

namespace engine {

namespace {
// Per thread, so that simulations running side by side each repeat on their own.
thread_local bool g_overrideClock = false;
thread_local uint32_t g_overrideSeed = 0;
}  // namespace

Random::Random() : gen_(ClockSeed()) {}
Random::Random(uint32_t seed) : gen_(seed) {}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(gen_);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    float v = min + static_cast<float>(NextDouble()) * (max - min);
    // Rounding can lift v to max itself, since a double just under 1 may become 1.0f; returning
    // min then keeps max out of the range.
    return v < max ? v : min;
}

double Random::NextDouble() {
    return std::generate_canonical<double, 53>(gen_);
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

void Random::SeedShared(uint32_t seed) {
    Shared() = Random(seed);
}

uint32_t Random::ClockSeed() {
    if (g_overrideClock) return g_overrideSeed++;
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // The salt moves on with every call, so two generators made in the same clock tick get
    // different seeds.
    static std::atomic<uint32_t> salt{0x9e3779b9u};
    return static_cast<uint32_t>(now) ^ static_cast<uint32_t>(now >> 32) ^ (salt += 0x6d2b79f5u);
}

void Random::SetClockSeedOverride(bool enabled, uint32_t seed) {
    g_overrideSeed = seed;
    g_overrideClock = enabled;
}

}  // namespace engine

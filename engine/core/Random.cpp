#include "engine/core/Random.h"

#include <atomic>
#include <chrono>
#include <cstdint>

namespace engine {

namespace {
// Per thread, so that simulations running side by side each repeat on their own.
thread_local bool g_overrideClock = false;
thread_local uint32_t g_overrideSeed = 0;
}  // namespace

Random::Random() : gen_(ClockSeed()) {}
Random::Random(uint32_t seed) : gen_(seed) {}

// The standard leaves a distribution's algorithm to each library, and the browser's differs
// from GCC's: this is the one GCC's library runs for a 32-bit generator (Lemire's nearly
// divisionless method), written out so every platform draws the window build's numbers.
int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto range = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    uint64_t product = static_cast<uint64_t>(static_cast<uint32_t>(gen_())) * range;
    auto low = static_cast<uint32_t>(product);
    if (low < range) {
        const uint32_t threshold = static_cast<uint32_t>(-range) % range;
        while (low < threshold) {
            product = static_cast<uint64_t>(static_cast<uint32_t>(gen_())) * range;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32));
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

#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Seedable uniform generator. Ranges are half-open: [min, max).
class Random {
public:
    Random();  // seeded from the clock
    explicit Random(uint32_t seed);

    // Integer in [min, max); min when max <= min.
    int Range(int min, int max);
    // Float in [min, max).
    float Range(float min, float max);
    // Integer in [0, max).
    int Next(int max) { return Range(0, max); }
    // Double in [0, 1).
    double NextDouble();
    float Value() { return static_cast<float>(NextDouble()); }

    // The generator behind the engine's default draws; tests fix its seed.
    static Random& Shared();
    static void SeedShared(uint32_t seed);
    // Seeds for generators created from the clock; fixed by tests to make them repeatable.
    // The override belongs to the calling thread: with it on, that thread's clock-seeded
    // generators take seed, seed + 1, ... in the order they are made.
    static uint32_t ClockSeed();
    static void SetClockSeedOverride(bool enabled, uint32_t seed = 0);

private:
    std::mt19937 gen_;
};

}  // namespace engine

#pragma once

// Static state that a fresh process would not have. A class with static members defines
// ResetStatics() and registers it next to its definition:
//
//     TILEVO_REGISTER_RESET(Tile::Logic::ShapeDatas);
//
// ResetAll() then puts every registered class back to its initial values, which is how the test
// host, the headless script runner and test fixtures start from a clean slate.
namespace engine {

class StaticResets {
public:
    using ResetFn = void (*)();

    // Returns true so that registration can initialise a namespace-scope constant.
    static bool Register(const char* name, ResetFn fn);

    // Runs every registered reset, in registration order.
    static void ResetAll();

    // Whether a class registered its reset, for tests that check a class is covered.
    static bool IsRegistered(const char* name);
};

}  // namespace engine

#define TILEVO_RESET_CONCAT_INNER(a, b) a##b
#define TILEVO_RESET_CONCAT(a, b) TILEVO_RESET_CONCAT_INNER(a, b)
#define TILEVO_REGISTER_RESET(Class)                                               \
    namespace {                                                                    \
    [[maybe_unused]] const bool TILEVO_RESET_CONCAT(kResetRegistered_, __LINE__) = \
        ::engine::StaticResets::Register(#Class, [] { Class::ResetStatics(); });   \
    }

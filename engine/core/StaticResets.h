#pragma once

// Static state that a fresh process would not have. A class with static members defines
// ResetStatics() and registers it next to its definition:
//
//     TILEVO_REGISTER_RESET(Tile::Logic::ShapeDatas);
//
// ResetAll() then puts every registered class back to its initial values, which is how the test
// host, the headless script runner and test fixtures start from a clean slate. A class template
// registers each of its classes the first time that class builds its state.
#include <string>
#include <string_view>

namespace engine {

class StaticResets {
public:
    using ResetFn = void (*)();

    // Resets run stage by stage; within a stage, in registration order, which follows the link
    // order and so must not matter.
    enum class Stage {
        // The live scene tree, its routines and queued work: they go first, because tearing
        // them down runs OnDestroy hooks that still reach the other statics.
        SceneTree,
        // Everything else.
        State,
        // The log sink goes last, so that what the other resets log reaches the sink in use.
        Log,
    };

    // Returns true so that registration can initialise a namespace-scope constant. A name
    // registers once; name must outlive the process (a literal).
    static bool Register(const char* name, ResetFn fn, Stage stage = Stage::State);

    // Runs every registered reset.
    static void ResetAll();

    // For class templates: registers C, one class of the template, once, as "kind<typeName>".
    template <class C>
    static void RegisterTemplateClass(std::string_view kind, std::string_view typeName) {
        static const std::string name = std::string(kind) + "<" + std::string(typeName) + ">";
        [[maybe_unused]] static const bool registered =
            Register(name.c_str(), [] { C::ResetStatics(); });
    }

    // Whether a class registered its reset, for tests that check a class is covered.
    static bool IsRegistered(const char* name);
};

}  // namespace engine

#define TILEVO_RESET_CONCAT_INNER(a, b) a##b
#define TILEVO_RESET_CONCAT(a, b) TILEVO_RESET_CONCAT_INNER(a, b)
#define TILEVO_REGISTER_RESET_AT(Class, stage)                                        \
    namespace {                                                                       \
    [[maybe_unused]] const bool TILEVO_RESET_CONCAT(kResetRegistered_, __COUNTER__) = \
        ::engine::StaticResets::Register(                                             \
            #Class, [] { Class::ResetStatics(); }, stage);                            \
    }
#define TILEVO_REGISTER_RESET(Class) \
    TILEVO_REGISTER_RESET_AT(Class, ::engine::StaticResets::Stage::State)

#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Run-time checks, the second tier beside TILEVO_ASSERT: for what may really be absent while the
// game runs (a panel a catalogue lacks, a reference a scene did not wire). The failure is logged
// with the condition, file and line, and the caller returns a safe value.
namespace engine {

class Check {
public:
    // Logs "[Check] <condition> failed at <file>:<line>" as an error.
    static void Fail(const char* condition, const char* file, int line);
    // The path from the project's top folders on ("src/core/TileGame.cpp"), as written.
    static std::string_view ProjectPath(std::string_view file);

    struct NamedRef {
        std::string_view name;
        const void* ref;
    };
    // Logs each missing reference of `owner` by name, once, and answers whether all are there.
    static bool Refs(std::string_view owner, std::initializer_list<NamedRef> refs);
};

}  // namespace engine

// Returns the given value (or nothing, for a void function) when the condition fails.
#define TILEVO_CHECK(condition, ...)                               \
    do {                                                           \
        if (!(condition)) {                                        \
            ::engine::Check::Fail(#condition, __FILE__, __LINE__); \
            return __VA_ARGS__;                                    \
        }                                                          \
    } while (0)

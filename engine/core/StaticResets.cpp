#include "engine/core/StaticResets.h"

#include <string_view>
#include <vector>

namespace engine {

namespace {
struct ResetEntry {
    const char* name;
    StaticResets::ResetFn fn;
    StaticResets::Stage stage;
};

// A function-local list: registrations run during static initialisation, in any order of
// translation units, so the list must exist before the first of them.
std::vector<ResetEntry>& Entries() {
    static std::vector<ResetEntry> entries;
    return entries;
}
}  // namespace

bool StaticResets::Register(const char* name, ResetFn fn, Stage stage) {
    for (const ResetEntry& e : Entries())
        if (std::string_view(e.name) == name) return true;
    Entries().push_back({name, fn, stage});
    return true;
}

void StaticResets::ResetAll() {
    for (Stage stage : {Stage::SceneTree, Stage::State, Stage::Log}) {
        // A reset may register a class template's class for the first time: index, not iterate.
        for (size_t i = 0; i < Entries().size(); ++i)
            if (Entries()[i].stage == stage) Entries()[i].fn();
    }
}

bool StaticResets::IsRegistered(const char* name) {
    for (const ResetEntry& e : Entries())
        if (std::string_view(e.name) == name) return true;
    return false;
}

}  // namespace engine

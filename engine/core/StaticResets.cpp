#include "engine/core/StaticResets.h"

#include <string_view>
#include <vector>

namespace engine {

namespace {
struct Entry {
    const char* name;
    StaticResets::ResetFn fn;
};

// A function-local list: registrations run during static initialisation, in any order of
// translation units, so the list must exist before the first of them.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

bool StaticResets::Register(const char* name, ResetFn fn) {
    for (const Entry& e : Entries())
        if (std::string_view(e.name) == name) return true;
    Entries().push_back({name, fn});
    return true;
}

void StaticResets::ResetAll() {
    for (const Entry& e : Entries()) e.fn();
}

bool StaticResets::IsRegistered(const char* name) {
    for (const Entry& e : Entries())
        if (std::string_view(e.name) == name) return true;
    return false;
}

}  // namespace engine

/*
 * Reports failed run-time checks to the log and lets the caller carry on. Fail shortens the source
 * path through ProjectPath before logging it.
 */
#include "engine/core/Check.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

std::string_view Check::ProjectPath(std::string_view file) {
    // A header reached through the build's layer folders: build/<preset>/layers/<library>/...
    if (const size_t layers = file.find("/layers/"); layers != std::string_view::npos) {
        // Skips the 8 characters of "/layers/" and then the library's name:
        // build/dev/layers/core/engine/A.h gives engine/A.h.
        const size_t library = file.find('/', layers + 8);
        if (library != std::string_view::npos) return file.substr(library + 1);
    }
    static constexpr std::array<std::string_view, 6> kTops = {"/src/", "/engine/", "/sdk/",
                                                              "/app/", "/tests/",  "/bench/"};
    // npos is the largest value, so min passes over folders that are not found and keeps the
    // leftmost match.
    size_t first = std::string_view::npos;
    for (std::string_view top : kTops) first = std::min(first, file.find(top));
    return first == std::string_view::npos ? file : file.substr(first + 1);
}

void Check::Fail(const char* condition, const char* file, int line) {
    Log::Error(fmt::format("[Check] {0} failed at {1}:{2}", condition, ProjectPath(file), line));
}

bool Check::Refs(std::string_view owner, std::initializer_list<NamedRef> refs) {
    bool all = true;
    for (const NamedRef& r : refs) {
        // Goes on after a missing reference so that one call logs them all.
        if (r.ref) continue;
        all = false;
        Log::Error(fmt::format("[Check] {0}: missing reference {1}", owner, r.name));
    }
    return all;
}

}  // namespace engine

/*
 * Sends every failed condition through one replaceable function pointer, which is never null
 * because a null handler is swapped for the default.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

namespace engine {

void Assert::SetHandler(Handler handler) {
    handler_ = handler ? handler : &Default;
}

void Assert::Fail(const char* condition, const char* message, const char* file, int line) {
    // A handler that returns lets the caller run on past the failed check, so DetachFromOwner
    // tests the same condition again after asserting it.
    handler_(condition, message, file, line);
}

void Assert::Default(const char* condition, const char* message, const char* file, int line) {
    const std::string text =
        fmt::format("[Assert] {0} ({1}) at {2}:{3}", message, condition, file, line);
    Log::Error(text);
    std::fprintf(stderr, "%s\n", text.c_str());  // the log's sink may be a buffer
    std::abort();
}

void Assert::ResetStatics() {
    handler_ = &Default;
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::Assert);

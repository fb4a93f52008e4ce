#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace fuzz {

namespace {

// Readers log every bad input; the fuzzer would spend its time printing.
class DiscardSink : public engine::LogSink {
public:
    void Write(const engine::LogLine&) override {}
};

}  // namespace

const std::filesystem::path& Setup() {
    static const std::filesystem::path folder = [] {
        engine::Log::SetSink(std::make_shared<DiscardSink>());
        auto dir =
            std::filesystem::temp_directory_path() / ("tilevo-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Paths::SetPersistentDataPath(dir);
        // The folder goes with the process; leftovers of a crash are small.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(engine::Paths::PersistentDataPath(), ec);
        });
        return dir;
    }();
    return folder;
}

void WriteFile(const std::filesystem::path& file, std::string_view contents) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz property broken: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzz

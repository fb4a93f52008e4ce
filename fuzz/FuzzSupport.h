#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// The fuzz input as text.
inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Once per process: a quiet log, a data folder of the process's own under the temporary
// folder, and the shipped assets. Returns the data folder.
const std::filesystem::path& Setup();

// Writes `contents` to `file`, replacing it.
void WriteFile(const std::filesystem::path& file, std::string_view contents);

// Aborts with `what` so the fuzzer records the input: a property the reader must keep broke.
[[noreturn]] void Fail(const std::string& what);

}  // namespace fuzz

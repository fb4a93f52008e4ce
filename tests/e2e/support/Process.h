#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

// The program's full path from PATH, or empty.
std::string FindOnPath(const std::string& program);

// Runs argv without a shell, output (and errors) to a file, killed with its process group after
// the time-out. env entries replace inherited variables of the same name.
RunResult RunProgram(const std::vector<std::string>& args, const std::filesystem::path& outputFile,
                     const std::vector<std::string>& env, int timeoutSeconds = 120);

}  // namespace e2e

/*
 * Lets a test write a script to disk, run it through the real runner and read the output back as
 * JSON. Run replaces the file and empties both streams first, so Dumps and the error text speak
 * for the latest run alone.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "src/script/ScriptRunner.h"

namespace script_test {

using Json = nlohmann::ordered_json;

// Runs script texts from a file in a folder of its own and keeps what they print.
class ScriptFixture : public ::testing::Test {
protected:
    ScriptFixture() {
        // The process id keeps parallel test processes apart, the counter the fixtures within one
        // process.
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("tilevo-runner-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~ScriptFixture() override {
        // The error code overload keeps a failed removal from throwing out of the destructor,
        // which would end the process.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::filesystem::path ScriptFile() const { return dir_ / "script.json"; }

    int Run(const std::string& text, const Tile::Script::RunOptions& options = {}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the runner opens it.
        std::ofstream(ScriptFile()) << text;
        out_.str("");
        err_.str("");
        return Tile::Script::RunScriptFile(ScriptFile(), options, out_, err_);
    }
    // Runs a script that must succeed and answers its dumps.
    std::vector<Json> Dumps(const std::string& text, const Tile::Script::RunOptions& options = {}) {
        // A failed run does not stop the test here, so callers check the number of dumps before
        // they index them.
        EXPECT_EQ(Run(text, options), 0) << err_.str();
        return Dumps();
    }
    std::vector<Json> Dumps() const {
        std::vector<Json> lines;
        std::istringstream in(out_.str());
        for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
        return lines;
    }
    static bool HasEvent(const Json& dump, const std::string& name) {
        for (const auto& e : dump["events"])
            if (e[0] == name) return true;
        return false;
    }

    std::filesystem::path dir_;
    std::ostringstream out_;
    std::ostringstream err_;
};

}  // namespace script_test

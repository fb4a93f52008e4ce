/*
 * Runs a child program without a shell and returns its exit code with its combined output.
 * posix_spawn does not search PATH, so a bare name has to go through FindOnPath first. RunProgram
 * collects the output in a file and reads it once the child has ended.
 */
#include "tests/e2e/support/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace e2e {

namespace fs = std::filesystem;

// The first match in PATH order wins.
std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        fs::path p = fs::path(dir) / program;
        if (access(p.c_str(), X_OK) == 0) return p.string();
    }
    return {};
}

RunResult RunProgram(const std::vector<std::string>& args, const fs::path& outputFile,
                     const std::vector<std::string>& env, int timeoutSeconds) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The given variables replace inherited ones of the same name.
    std::vector<std::string> envStrings = env;
    for (char** e = environ; *e; ++e) {
        std::string var(*e);
        // The name keeps its equals sign, so PATH= does not match an entry such as PATHEXT=x.
        std::string name = var.substr(0, var.find('=') + 1);
        bool replaced = false;
        for (const auto& mine : env) replaced = replaced || mine.rfind(name, 0) == 0;
        if (!replaced) envStrings.push_back(var);
    }
    std::vector<char*> envp;
    // The pointers lead into envStrings, so it must not grow or change from here until the spawn.
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Actions run in the order added: descriptor 1 must already be the file when 2 becomes its
    // copy.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // Its own process group, so a time-out also ends the display server it started.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = 0;
    RunResult run;
    int rc = posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // A failed start leaves exitCode at -1 and the output empty.
    if (rc != 0) return run;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    // With WNOHANG the call returns 0 while the child still runs, which leaves room to check the
    // deadline about every 50 ms.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            // A negative id signals the whole group, whose id equals the child's pid. The wait
            // after it reaps the child, and exitCode stays -1.
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            run.output = "timed out";
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(outputFile);
    run.output.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

}  // namespace e2e

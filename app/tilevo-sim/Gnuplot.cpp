/*
 * Runs gnuplot as a child process whose standard input is one end of a socket pair. The
 * constructor does not throw on a failed start but keeps the message for Wait. Send writes the
 * script and closes the socket, and Wait collects the child and turns its exit status into a
 * message. The destructor also waits, so a started child is collected even when no script was
 * sent.
 */
#include "app/tilevo-sim/Gnuplot.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

// C linkage, as in the C library's headers, which a later unit of a batch may include.
extern "C" char** environ;

namespace Tile::SimApp {

namespace {

// MSG_NOSIGNAL: a gnuplot that died must not take the command down with SIGPIPE.
bool SendAll(int socket, std::string_view text) {
    // A send may take just part of the text, so the loop goes on with the rest.
    while (!text.empty()) {
        const ssize_t sent = ::send(socket, text.data(), text.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        text.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

}  // namespace

Gnuplot::Gnuplot(const std::filesystem::path& folder) {
    std::array<int, 2> ends{};
    // Close-on-exec keeps the parent's end out of the child, which would otherwise hold its own
    // input open and not see it end. The copy made by dup2 loses the flag and stays open as
    // standard input.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0) {
        _error = fmt::format("cannot run gnuplot: {0}", std::strerror(errno));
        return;
    }
    std::string program = "gnuplot";
    std::array<char*, 2> argv = {program.data(), nullptr};
    const std::string dir = folder.empty() ? "." : folder.string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    // Changes the folder in the child alone; the caller's working directory stays as it is.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    const int error =
        ::posix_spawnp(&_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    // posix_spawnp returns the error number itself and does not report through errno.
    if (error != 0) {
        ::close(ends[0]);
        _pid = -1;
        _error = fmt::format("cannot run gnuplot: {0}", std::strerror(error));
        return;
    }
    _socket = ends[0];
}

Gnuplot::~Gnuplot() {
    Wait();
}

bool Gnuplot::Send(const std::string& script) {
    if (_socket < 0) return false;
    // The leading newline ends a last script line that has none, so that exit stands on its own
    // line.
    _sent = SendAll(_socket, script) && SendAll(_socket, "\nexit\n");
    ::shutdown(_socket, SHUT_WR);
    ::close(_socket);
    _socket = -1;
    return _sent;
}

// Send's result can be dropped, because Wait reports a failed start or send from the stored state.
std::string Gnuplot::Draw(const std::string& script) {
    Send(script);
    return Wait();
}

std::string Gnuplot::Wait() {
    if (!_error.empty()) return _error;
    if (_socket >= 0) {
        // Never sent: gnuplot ends at the end of its input.
        ::close(_socket);
        _socket = -1;
    }
    if (_pid < 0) return _sent ? "" : "gnuplot got no script";
    int status = 0;
    pid_t done = -1;
    do {
        done = ::waitpid(_pid, &status, 0);
    } while (done < 0 && errno == EINTR);
    // Forgotten once collected, so that a later call, such as the destructor's, does not wait on a
    // process id the system may have reused.
    _pid = -1;
    if (done < 0) return "gnuplot did not finish";
    // Checked before _sent, so a gnuplot that failed midway is reported as a script failure and
    // not as a broken send.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "gnuplot failed on its script";
    if (!_sent) return "gnuplot stopped reading its script";
    return {};
}

}  // namespace Tile::SimApp

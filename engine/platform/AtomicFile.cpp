#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::atomic<bool> g_crashBeforeRename{false};
// Writes left before the simulated kill; negative when off. Once dead, nothing more is written.
std::atomic<int> g_writesBeforeCrash{-1};
std::atomic<bool> g_dead{false};
std::function<void(const fs::path&)> g_onWritten;

std::string ErrnoText(std::string_view what, const fs::path& file) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

// write may take fewer bytes than asked: if 4 of 10 go out, the loop continues with the other 6.
// An interruption by a signal is retried; other failures leave errno for the caller's message.
bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        ssize_t n = ::write(fd, contents.data(), contents.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        contents.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Some file systems cannot sync a folder at all; that is not a failed write.
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

bool RemoveAnything(const fs::path& path) {
    std::error_code ec;
    const auto type = fs::symlink_status(path, ec).type();
    if (type == fs::file_type::not_found) return false;
    if (type == fs::file_type::directory) return fs::remove_all(path, ec) > 0;
    return fs::remove(path, ec);
}

}  // namespace

fs::path AtomicFile::TempPathFor(const fs::path& file) {
    fs::path temp = file;
    // Appended, not substituted: "save.json" becomes "save.json.tmp".
    temp += ".tmp";
    return temp;
}

bool AtomicFile::Write(const fs::path& file, std::string_view contents, std::string* error) {
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    if (g_dead) return fail("simulated crash: nothing more is written");
    const fs::path temp = TempPathFor(file);
    // Whatever an earlier run left in the temporary's place goes first (a pipe there would
    // block the open, a folder or a link would take the write elsewhere); the new file is then
    // created afresh, never followed through a link, and opened without blocking.
    RemoveAnything(temp);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                    0644);
    if (fd < 0) return fail(ErrnoText("cannot create", temp));
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
        std::string reason = ErrnoText("cannot write", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(reason);
    }
    if (::close(fd) != 0) {
        std::string reason = ErrnoText("cannot close", temp);
        ::unlink(temp.c_str());
        return fail(reason);
    }
    if (g_writesBeforeCrash == 0) g_dead = true;
    if (g_writesBeforeCrash > 0) --g_writesBeforeCrash;
    if (g_crashBeforeRename || g_dead)
        return fail("simulated crash before renaming " + temp.string());
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        std::string reason = ErrnoText("cannot rename onto", file);
        ::unlink(temp.c_str());
        return fail(reason);
    }
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    if (!SyncFolder(folder)) return fail(ErrnoText("cannot sync folder", folder));
    if (g_onWritten) g_onWritten(file);
    return true;
}

void AtomicFile::SetOnWritten(std::function<void(const fs::path&)> onWritten) {
    g_onWritten = std::move(onWritten);
}

void AtomicFile::SetSimulateCrashBeforeRename(bool enabled) {
    g_crashBeforeRename = enabled;
}

void AtomicFile::SetSimulateCrashAfterWrites(int writes) {
    g_writesBeforeCrash = writes;
    g_dead = false;
}

int AtomicFile::RemoveLeftovers(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        // A folder may be someone's own; a write that meets one in its way removes it then.
        std::error_code typeError;
        if (path.extension() != ".tmp" ||
            it->symlink_status(typeError).type() == fs::file_type::directory)
            continue;
        if (RemoveAnything(path)) {
            ++removed;
            Log::Info("[AtomicFile] removed " + path.string() + ", left by an interrupted write");
        }
    }
    return removed;
}

void AtomicFile::ResetStatics() {
    g_crashBeforeRename = false;
    g_writesBeforeCrash = -1;
    g_dead = false;
    g_onWritten = nullptr;
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::AtomicFile);

/*
 * Writes the contents to a neighbouring temporary file and renames it over the target, reporting
 * failures through one lambda that fills the optional error text. Once the temporary file is open,
 * a real failure up to and including the rename deletes it. The simulated crash leaves it behind,
 * as a killed process would.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/StaticResets.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::atomic<bool> g_crashBeforeRename{false};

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
    const fs::path temp = TempPathFor(file);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(ErrnoText("cannot create", temp));
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
        // Taken before close and unlink, which may change errno.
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
    if (g_crashBeforeRename) return fail("simulated crash before renaming " + temp.string());
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        std::string reason = ErrnoText("cannot rename onto", file);
        ::unlink(temp.c_str());
        return fail(reason);
    }
    fs::path folder = file.parent_path();
    // A bare name such as "save.json" has no parent path, so the current folder is synced.
    if (folder.empty()) folder = ".";
    if (!SyncFolder(folder)) return fail(ErrnoText("cannot sync folder", folder));
    return true;
}

void AtomicFile::SetSimulateCrashBeforeRename(bool enabled) {
    g_crashBeforeRename = enabled;
}

void AtomicFile::ResetStatics() {
    g_crashBeforeRename = false;
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::AtomicFile);

/*
 * Guards text from disk or elsewhere before a JSON parser sees it. ReadText loads a regular file
 * through one descriptor; CheckLimits throws the reason LimitError finds, and Parse calls it
 * before parsing. KeepAside renames an unreadable file out of the way and returns a file system
 * failure as text instead of throwing it.
 */
#include "engine/platform/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText() {
    return std::strerror(errno);
}

// Closes the descriptor on every way out of ReadText.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::optional<std::string> JsonFile::ReadText(const fs::path& file, size_t maxBytes) {
    // Non-blocking, so a FIFO in the file's place cannot stall the game at start.
    Fd in{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (in.fd < 0) {
        // Only an absent path counts as no file; a refused permission, for example, throws.
        if (errno == ENOENT) return std::nullopt;
        throw Error(fmt::format("cannot open {0}: {1}", file.string(), ErrnoText()));
    }
    struct stat info {};
    // Asked of the open descriptor, so the checks concern the very file that is read, even if the
    // path is replaced meanwhile.
    if (::fstat(in.fd, &info) != 0)
        throw Error(fmt::format("cannot read {0}: {1}", file.string(), ErrnoText()));
    if (S_ISDIR(info.st_mode)) throw Error(file.string() + " is a directory, not a file");
    if (!S_ISREG(info.st_mode))
        throw Error(file.string() + " is not a regular file (a device, pipe or socket)");
    if (static_cast<uint64_t>(info.st_size) > maxBytes)
        throw Error(fmt::format("{0} is {1} bytes, more than the {2} a file may hold",
                                file.string(), info.st_size, maxBytes));
    std::string text;
    // Sized from fstat, then grown when full, since only a read that returns 0 proves the end. A
    // 10000-byte file fills the buffer, grows it to 14096, reads 0 and is cut back to 10000; an
    // empty file gives empty text, not nullopt.
    text.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    // The file may grow while it is read; one byte past the limit is enough to tell.
    while (true) {
        if (done == text.size()) {
            if (text.size() > maxBytes)
                throw Error(fmt::format("{0} is more than the {1} bytes a file may hold",
                                        file.string(), maxBytes));
            text.resize(text.size() + 4096);
        }
        ssize_t n = ::read(in.fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw Error(fmt::format("cannot read {0}: {1}", file.string(), ErrnoText()));
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    text.resize(done);
    return text;
}

std::optional<std::string> JsonFile::LimitError(std::string_view text, size_t maxBytes) {
    if (text.size() > maxBytes)
        return fmt::format("{0} bytes, more than the {1} allowed", text.size(), maxBytes);
    // Brackets inside strings do not nest; a backslash escapes the next character.
    int depth = 0;
    bool inString = false;
    // A single pass that tracks nesting and strings only; whether the brackets match is left to
    // the parser.
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // In "a\"[" the escaped quote does not end the string, so the bracket after it is
                // not counted.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // 64 open brackets pass; in a text of brackets alone the 65th, at byte 64, is
            // reported.
            if (++depth > kMaxDepth)
                return fmt::format("nested deeper than {0} levels at byte {1}", kMaxDepth, i);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

void JsonFile::CheckLimits(std::string_view text, size_t maxBytes) {
    if (auto reason = LimitError(text, maxBytes)) throw Error("JSON text " + *reason);
}

fs::path JsonFile::AsidePathFor(const fs::path& file) {
    fs::path aside = file;
    aside += ".corrupt";
    return aside;
}

std::string JsonFile::KeepAside(const fs::path& file) {
    const fs::path aside = AsidePathFor(file);
    std::error_code ec;
    // One copy per file, the newest: an older one (even a folder) makes way.
    if (fs::symlink_status(aside, ec).type() == fs::file_type::directory) {
        fs::remove_all(aside, ec);
    } else {
        fs::remove(aside, ec);
    }
    // Errors from clearing the old copy are dropped: the rename alone decides the result.
    ec.clear();
    fs::rename(file, aside, ec);
    return ec ? ec.message() : std::string();
}

}  // namespace engine

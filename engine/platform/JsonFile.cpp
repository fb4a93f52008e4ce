#include "engine/platform/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string LastErrorText() {
    return std::strerror(errno);
}

// Closes the descriptor on every way out of ReadText.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

void RefuseUnlessRegular(const fs::path& file, const struct stat& info) {
    if (S_ISDIR(info.st_mode)) throw JsonFile::Error(file.string() + " is a directory, not a file");
    if (!S_ISREG(info.st_mode))
        throw JsonFile::Error(file.string() + " is not a regular file (a device, pipe or socket)");
}

}  // namespace

std::optional<std::string> JsonFile::ReadText(const fs::path& file, size_t maxBytes) {
    // A device is refused before it is opened: opening one alone can block or act.
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        if (errno == ENOENT) return std::nullopt;
        throw Error(fmt::format("cannot open {0}: {1}", file.string(), LastErrorText()));
    }
    RefuseUnlessRegular(file, info);
    // Non-blocking and never a controlling terminal, in case the file was swapped meanwhile.
    Fd in{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (in.fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw Error(fmt::format("cannot open {0}: {1}", file.string(), LastErrorText()));
    }
    if (::fstat(in.fd, &info) != 0)
        throw Error(fmt::format("cannot read {0}: {1}", file.string(), LastErrorText()));
    RefuseUnlessRegular(file, info);
    if (static_cast<uint64_t>(info.st_size) > maxBytes)
        throw Error(fmt::format("{0} is {1} bytes, more than the {2} a file may hold",
                                file.string(), info.st_size, maxBytes));
    std::string text;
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
            throw Error(fmt::format("cannot read {0}: {1}", file.string(), LastErrorText()));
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

fs::path JsonFile::AsidePathFor(const fs::path& file, int age) {
    fs::path aside = file;
    aside += ".corrupt";
    if (age > 0) aside += "." + std::to_string(age);
    return aside;
}

namespace {

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

void RemoveAny(const fs::path& path) {
    std::error_code ec;
    if (fs::symlink_status(path, ec).type() == fs::file_type::directory) {
        fs::remove_all(path, ec);
    } else {
        fs::remove(path, ec);
    }
}

// Byte for byte, regular files only; anything else counts as different.
bool SameContents(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(a, ec)) ||
        !fs::is_regular_file(fs::symlink_status(b, ec)) ||
        fs::file_size(a, ec) != fs::file_size(b, ec) || ec)
        return false;
    std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
    std::array<char, 1 << 16> x{}, y{};
    while (first && second) {
        first.read(x.data(), x.size());
        second.read(y.data(), y.size());
        if (first.gcount() != second.gcount() ||
            !std::equal(x.begin(), x.begin() + first.gcount(), y.begin()))
            return false;
    }
    return first.eof() && second.eof();
}

}  // namespace

std::string JsonFile::KeepAside(const fs::path& file) {
    // The copies stay numbered without gaps, newest first. A copy equal to this file makes way
    // (so every kept copy differs), else the first free place, else the oldest copy.
    int free = kAsideCopies - 1;
    for (int age = 0; age < kAsideCopies; ++age) {
        const fs::path aside = AsidePathFor(file, age);
        if (!Exists(aside) || SameContents(file, aside)) {
            free = age;
            break;
        }
    }
    RemoveAny(AsidePathFor(file, free));
    std::error_code ec;
    for (int age = free - 1; age >= 0; --age)
        fs::rename(AsidePathFor(file, age), AsidePathFor(file, age + 1), ec);
    ec.clear();
    fs::rename(file, AsidePathFor(file), ec);
    return ec ? ec.message() : std::string();
}

}  // namespace engine

/*
 * Appends analytics records to a text file, one JSON object per line, and reads them back. Write
 * stamps a record and hands the finished line to AppendLine, which opens and closes the file for
 * each event, so no descriptor stays open between calls. ReadAll loads the text and ParseLines
 * turns it into objects, skipping bad lines.
 */
#include "sdk/analyticsjournal/AnalyticsJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Paths.h"

namespace analyticsjournal {

namespace {

std::string UtcNow() {
    using namespace std::chrono;
    const auto now = floor<milliseconds>(system_clock::now());
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}Z", now);
}

// Appends to a regular file only, opened without blocking: a pipe there must not stall the game.
bool AppendLine(const std::filesystem::path& path, std::string_view text) {
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat info {};
    // Opening a pipe that has a reader succeeds, so the file type is checked on the open
    // descriptor before anything is written.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    while (ok && !text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        // A write may take only part of the text, so the loop goes on with the rest; a result of 0
        // counts as failure, or the loop might never end.
        ok = n > 0;
        if (ok) text.remove_prefix(static_cast<size_t>(n));
    }
    // close stands first so that the descriptor is released even when ok is false.
    return ::close(fd) == 0 && ok;
}

}  // namespace

std::filesystem::path AnalyticsJournal::FilePath() {
    return engine::Paths::PersistentDataPath() / "analytics.jsonl";
}

void AnalyticsJournal::Write(std::string_view sink, nlohmann::ordered_json record) {
    nlohmann::ordered_json line;
    line["time"] = UtcNow();
    line["sink"] = sink;
    // A record with its own "time" or "sink" member replaces the stamped value but keeps its place
    // at the front.
    for (auto& [key, value] : record.items()) line[key] = value;
    const auto path = FilePath();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // dump escapes line breaks inside strings, so a record stays on one line; invalid UTF-8 is
    // replaced where the default handler would throw.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    // A read-only folder, or a pipe or folder in the journal's place, fails every event; one
    // line says it.
    if (!AppendLine(path, text) && !writeFailureLogged_) {
        writeFailureLogged_ = true;
        engine::Log::Error(
            fmt::format("[AnalyticsJournal] cannot write {0}; events of this run are not journaled",
                        path.string()));
    }
}

std::vector<nlohmann::ordered_json> AnalyticsJournal::ReadAll() {
    try {
        if (auto text = engine::JsonFile::ReadText(FilePath(), kMaxBytes)) return ParseLines(*text);
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("[AnalyticsJournal] not read: {0}", e.what()));
    }
    return {};
}

std::vector<nlohmann::ordered_json> AnalyticsJournal::ParseLines(std::string_view text) {
    std::vector<nlohmann::ordered_json> lines;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty()) continue;
        // Starting as discarded sends a line over the limit down the same warning path as one that
        // does not parse.
        nlohmann::ordered_json parsed = nlohmann::ordered_json::value_t::discarded;
        if (!engine::JsonFile::LimitError(line, engine::JsonFile::kStoredMaxBytes))
            parsed = nlohmann::ordered_json::parse(line, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            engine::Log::Warning(
                fmt::format("[AnalyticsJournal] line {0} is not a JSON object", number));
            continue;
        }
        lines.push_back(std::move(parsed));
    }
    return lines;
}

nlohmann::ordered_json AnalyticsJournal::Parameter(std::string_view name, std::string_view type,
                                                   nlohmann::ordered_json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

}  // namespace analyticsjournal

namespace analyticsjournal {

void AnalyticsJournal::ResetStatics() {
    writeFailureLogged_ = false;
}

}  // namespace analyticsjournal

TILEVO_REGISTER_RESET(analyticsjournal::AnalyticsJournal);

/*
 * Keeps a list of notifications in memory, mirrored to a JSON file, and hands out those that have
 * come due. Call checks a method's arguments, then changes the list through Post or directly, and
 * each change rewrites the whole file. TakeDue is the reading side: it compares due times with the
 * given time and remembers which ids it gave out. All of this shares one static State, which
 * ResetStatics replaces.
 */
#include "sdk/notifications/Notifications.h"

#include <ctime>
#include <exception>
#include <iomanip>
#include <optional>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/JsonNumbers.h"
#include "engine/platform/Paths.h"

namespace vantor::notifications {

namespace {

constexpr const char* kFile = "notifications.json";

struct State {
    std::function<LocalTime()> clock;
    std::function<void(const std::string&)> toast;
    // Empty means the file has not been read yet; an engaged but empty list means it was read, or
    // failed to read, and is not read again.
    std::optional<std::vector<Entry>> entries;  // read on first use
    // Never saved, so an entry still in the file can be handed out again after a restart or a
    // reset.
    std::vector<int> shown;                     // ids handed to the banner in this run
};

State& S() {
    static State state;
    return state;
}

LocalTime SystemNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    using namespace std::chrono;
    // The tm fields count years from 1900 and months from 0, so tm_year 125 with tm_mon 0 becomes
    // January 2025.
    return local_days{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday} +
           hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

LocalTime ClockNow() {
    return S().clock ? S().clock() : SystemNow();
}

std::optional<LocalTime> ParseLocalTime(const std::string& text) {
    std::tm t{};
    std::istringstream in(text);
    in >> std::get_time(&t, "%Y-%m-%dT%H:%M:%S");
    if (in.fail()) return std::nullopt;
    using namespace std::chrono;
    return local_days{year{t.tm_year + 1900} / (t.tm_mon + 1) / t.tm_mday} + hours{t.tm_hour} +
           minutes{t.tm_min} + seconds{t.tm_sec};
}

std::filesystem::path FilePath() {
    return engine::Paths::PersistentDataPath() / kFile;
}

// An unreadable file is moved aside before the first save writes over it.
void KeepAside(const std::string& reason) {
    // An empty result means the file was moved aside; otherwise it holds the reason it could not
    // be.
    const std::string failed = engine::JsonFile::KeepAside(FilePath());
    engine::Log::Error(fmt::format(
        "[Notifications] {0} unreadable, starting empty{1}: {2}", kFile,
        failed.empty() ? ", the file is kept as " +
                             engine::JsonFile::AsidePathFor(FilePath()).filename().string()
                       : ", and could not keep it aside: " + failed,
        reason));
}

std::vector<Entry>& Entries() {
    auto& entries = S().entries;
    if (entries) return *entries;
    // Engaged before the read, so a file that fails to parse leaves an empty list and is not tried
    // and logged again on every call.
    entries.emplace();
    try {
        if (auto text = engine::JsonFile::ReadText(FilePath()))
            *entries = Notifications::ParseFile(*text);
    } catch (const std::exception& e) {
        KeepAside(e.what());
    }
    return *entries;
}

// Writes the complete list each time. A failed write is only logged: the list in memory keeps the
// change, and the next Store tries again with everything.
void Store() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& e : Entries())
        list.push_back({{"kind", e.kind},
                        {"id", e.id},
                        {"title", e.title},
                        {"content", e.content},
                        {"picture", e.picture},
                        {"due", FormatLocalTime(e.due)}});
    nlohmann::ordered_json doc = {{"notifications", list}};
    if (!engine::AtomicFile::Write(FilePath(), doc.dump(2) + "\n"))
        engine::Log::Error(fmt::format("[Notifications] cannot write {0}", FilePath().string()));
}

// Ids are unique across immediate and scheduled notifications, so an old entry with this id goes
// first. Its shown mark goes too: if id 7 was already handed out and is posted again, TakeDue must
// return the new one.
void Post(Entry entry) {
    auto& entries = Entries();
    std::erase_if(entries, [&](const Entry& e) { return e.id == entry.id; });
    std::erase(S().shown, entry.id);
    entries.push_back(std::move(entry));
    Store();
}

}  // namespace

// All or nothing: one missing field, bad time or bad id throws, and Entries then starts empty
// rather than with part of the list.
std::vector<Entry> Notifications::ParseFile(std::string_view text) {
    const auto doc = engine::JsonFile::Parse(text);
    std::vector<Entry> entries;
    for (const auto& j : doc.at("notifications")) {
        auto due = ParseLocalTime(j.at("due").get<std::string>());
        if (!due) throw std::invalid_argument("bad due time " + j.at("due").dump());
        const auto id = engine::JsonInteger<int>(j.at("id"));
        if (!id) throw std::invalid_argument("bad id " + j.at("id").dump());
        entries.push_back(
            {j.at("kind"), *id, j.at("title"), j.at("content"), j.at("picture"), *due});
    }
    return entries;
}

namespace {

// Reads the boxed arguments of one call by their Java types.
class Args {
public:
    // Keeps references to both parameters, so they must outlive this object.
    Args(const std::vector<JavaArg>& args, std::string& error) : args_(args), error_(error) {}
    template <class T>
    T Next() {
        // The stored type must match exactly; nothing is converted. A delay passed as a Java int
        // where a long is expected is an error.
        if (index_ < args_.size()) {
            if (const T* v = std::get_if<T>(&args_[index_])) {
                ++index_;
                return *v;
            }
        }
        // Only the first error is kept, and a failed read still advances and returns a default.
        // Callers can therefore read all their arguments in a row and check once with Done.
        if (error_.empty())
            error_ = fmt::format("argument {0} is missing or of another type", index_ + 1);
        ++index_;
        return T{};
    }
    bool Done() {
        // Catches surplus arguments, which Next cannot see: two strings for ShowToast give "2
        // arguments given, 1 expected".
        if (error_.empty() && index_ != args_.size())
            error_ = fmt::format("{0} arguments given, {1} expected", args_.size(), index_);
        return error_.empty();
    }

private:
    const std::vector<JavaArg>& args_;
    std::string& error_;
    size_t index_ = 0;
};

const char* KindOf(int32_t type) {
    static const char* kinds[] = {"text", "bigText", "bigPicture", "custom", "iconText"};
    return type >= 0 && type < 5 ? kinds[type] : "scheduled";
}

}  // namespace

std::string FormatLocalTime(LocalTime time) {
    using namespace std::chrono;
    // Rounds down rather than toward zero, so the time of day stays positive even for dates before
    // 1970.
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    return fmt::format("{0:04}-{1:02}-{2:02}T{3:02}:{4:02}:{5:02}", int{date.year()},
                       unsigned{date.month()}, unsigned{date.day()}, clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count());
}

// Each branch reads its arguments in the Java parameter order and returns on a failed Done before
// it touches the list, the file or the toast sink, so a rejected call changes nothing.
bool Notifications::Call(const std::string& method, const std::vector<JavaArg>& args,
                         std::string& error) {
    error.clear();
    Args in(args, error);
    const LocalTime now = ClockNow();
    if (method == "ShowToast") {
        const auto text = in.Next<std::string>();
        if (!in.Done()) return false;
        if (S().toast) S().toast(text);
        return true;
    }
    if (method == "textNotification" || method == "bigTextNotification" ||
        method == "bigPictureNotification" || method == "customBigPictureNotification") {
        in.Next<std::string>();  // channel
        const int32_t kind = in.Next<int32_t>();
        // The kind number doubles as the id, so a second text notification replaces the first.
        // KindOf counts from 0 and these kinds from 1: kind 1 becomes "text", kind 3 "bigPicture".
        Entry entry{KindOf(kind - 1), kind, "", "", "", now};
        if (method != "customBigPictureNotification") {
            entry.title = in.Next<std::string>();
            entry.content = in.Next<std::string>();
        }
        if (method == "bigPictureNotification" || method == "customBigPictureNotification")
            entry.picture = in.Next<std::string>();
        if (!in.Done()) return false;
        Post(std::move(entry));
        return true;
    }
    if (method == "sendNotification") {
        const int32_t type = in.Next<int32_t>();
        in.Next<std::string>();  // channel
        Entry entry{KindOf(type), in.Next<int32_t>(), "", "", "", {}};
        entry.title = in.Next<std::string>();
        entry.content = in.Next<std::string>();
        entry.picture = in.Next<std::string>();
        const int64_t delay = in.Next<int64_t>();
        if (!in.Done()) return false;
        // The delay counts from midnight, not from the call. At 15:30 on 6 January, 72000 seconds
        // gives 20:00 that day and 115200 gives 08:00 on the 7th, while 36000 gives 10:00, already
        // past and so due at once.
        entry.due = std::chrono::floor<std::chrono::days>(now) + std::chrono::seconds{delay};
        Post(std::move(entry));
        return true;
    }
    if (method == "cancelNotification") {
        const int32_t id = in.Next<int32_t>();
        if (!in.Done()) return false;
        // An unknown id is no error: the list stays as it is, the file is still rewritten and the
        // call succeeds.
        std::erase_if(Entries(), [&](const Entry& e) { return e.id == id; });
        Store();
        return true;
    }
    if (method == "cancelAllNotification") {
        if (!in.Done()) return false;
        Entries().clear();
        Store();
        return true;
    }
    error = "no method " + method;
    return false;
}

std::vector<Entry> Notifications::Scheduled() {
    // A copy of the whole list, including immediate entries and those already shown.
    return Entries();
}

std::vector<Entry> Notifications::TakeDue(LocalTime now) {
    std::vector<Entry> due;
    for (const auto& e : Entries()) {
        // The id is marked inside the loop, so if a file holds one id twice, only its first due
        // entry is returned. Entries handed out stay in the list until they are cancelled or
        // replaced.
        if (e.due > now || std::find(S().shown.begin(), S().shown.end(), e.id) != S().shown.end())
            continue;
        S().shown.push_back(e.id);
        due.push_back(e);
    }
    return due;
}

LocalTime Notifications::Now() {
    return ClockNow();
}

void Notifications::SetClock(std::function<LocalTime()> now) {
    S().clock = std::move(now);
}

void Notifications::SetToastSink(std::function<void(const std::string&)> sink) {
    S().toast = std::move(sink);
}

void Notifications::ResetStatics() {
    // Drops the cached list but leaves the file alone; the next use reads it again from the data
    // folder current by then.
    S() = State{};
}

}  // namespace vantor::notifications

TILEVO_REGISTER_RESET(vantor::notifications::Notifications);

/*
 * Passes each log message to a shared list of sinks. The level functions all end in Log::Write,
 * which builds one line and hands it to the sinks in list order under the lock that also guards
 * changes to the list. CaptureLogSink has a mutex of its own, so its lines can be read while other
 * threads log.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <utility>

#include "engine/core/StaticResets.h"

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks{std::make_shared<ConsoleLogSink>()};
    // Atomic because the gate is read and set without taking the mutex.
    std::atomic<bool> debug{false};
};

LogState& Logs() {
    // Built on first use, so code that logs during static initialization already finds the console
    // sink.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "I ";
        case LogLevel::Warning:
            return "W ";
        case LogLevel::Error:
            return "E ";
    }
    return "";
}

}  // namespace

void ConsoleLogSink::Write(const LogLine& line) {
    std::fprintf(stderr, "%s%s\n", Prefix(line.level), line.text.c_str());
}

void CaptureLogSink::Write(const LogLine& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
}

std::vector<LogLine> CaptureLogSink::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<LogLine> CaptureLogSink::TakeLines() {
    std::lock_guard lock(mutex_);
    // Copying and emptying under one lock means no line written in between is lost.
    return std::exchange(lines_, {});
}

bool CaptureLogSink::Contains(std::string_view fragment) const {
    // Takes no lock here: Count locks the same non-recursive mutex.
    return Count(fragment) > 0;
}

bool CaptureLogSink::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

size_t CaptureLogSink::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

void CaptureLogSink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Debug(std::string_view text) {
    // A passed line carries the Info level, so the console shows it with "I ".
    if (DebugEnabled()) Write(LogLevel::Info, text);
}

void Log::SetDebugEnabled(bool enabled) {
    Logs().debug = enabled;
}
bool Log::DebugEnabled() {
    return Logs().debug;
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    if (!sink) return;
    std::lock_guard lock(Logs().mutex);
    Logs().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(Logs().mutex);
    auto& sinks = Logs().sinks;
    // Drops every entry of this sink; one added twice received each line twice.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(Logs().mutex);
    Logs().sinks.clear();
    if (sink) Logs().sinks.push_back(std::move(sink));
}

void Log::ResetStatics() {
    SetSink(std::make_shared<ConsoleLogSink>());
    SetDebugEnabled(false);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    // Held while sinks run, so a sink's Write must not call Log's writing or sink functions: the
    // mutex is not recursive.
    std::lock_guard lock(Logs().mutex);
    for (auto& sink : Logs().sinks) sink->Write(line);
}

}  // namespace engine

TILEVO_REGISTER_RESET_AT(engine::Log, engine::StaticResets::Stage::Log);

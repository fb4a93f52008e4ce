#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

// Writes to standard error, one line per message, with the level as a prefix.
class ConsoleLogSink : public LogSink {
public:
    void Write(const LogLine& line) override;
};

// Keeps every line in memory so tests and the script runner can read what was logged.
class CaptureLogSink : public LogSink {
public:
    void Write(const LogLine& line) override;
    std::vector<LogLine> Lines() const;
    std::vector<LogLine> TakeLines();
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

// The process-wide log. Safe to call from any thread; sinks run under one lock.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    // Debug lines are information lines that only pass when the debug gate is open.
    static void Debug(std::string_view text);

    static void SetDebugEnabled(bool enabled);
    static bool DebugEnabled();

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // Replaces every sink with the given one (nullptr: no sink at all).
    static void SetSink(std::shared_ptr<LogSink> sink);

    // Back to one console sink and the debug gate closed.
    static void ResetStatics();

private:
    static void Write(LogLevel level, std::string_view text);
};

}  // namespace engine

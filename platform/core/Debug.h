#pragma once
// The engine's log: info, warning and error lines to stderr, and to an in-memory capture that
// tests read. Safe to call from any thread.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
};

struct Debug {
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Lines below this level are kept in the capture but not printed.
    static void SetConsoleLevel(LogLevel level);
    // Silences the console entirely (benchmarks, quiet headless runs); the capture still records.
    static void SetConsoleEnabled(bool enabled);
};

// The in-memory capture, bounded to the most recent kCapacity lines.
struct LogCapture {
    static constexpr std::size_t kCapacity = 10000;

    static std::vector<LogEntry> Entries();
    static void Clear();
    // True when a line of this level with exactly this text was logged since the last Clear().
    static bool Contains(LogLevel level, std::string_view message);
    static int Count(LogLevel level, std::string_view message);
};

/*
 * Stores each message in a bounded list and then prints it if the console settings allow. One
 * LogState holds the list and the settings, and its mutex is held for each access, so printed
 * lines and stored entries keep the same order across threads. LogCapture's functions read that
 * same list.
 */
#include "platform/core/Debug.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogEntry> entries;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
};

LogState& State()
{
    // Built on first use, so logging also works from other files' static initialisers.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}

} // namespace

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, std::string_view message)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.entries.size() >= LogCapture::kCapacity)
        s.entries.pop_front();
    s.entries.push_back({level, std::string(message)});
    // A string_view need not end in a zero byte, so its length is passed along.
    if (s.consoleEnabled && level >= s.consoleLevel)
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

void Debug::SetConsoleLevel(LogLevel level)
{
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

void Debug::SetConsoleEnabled(bool enabled)
{
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
}

std::vector<LogEntry> LogCapture::Entries()
{
    std::lock_guard lock(State().mutex);
    // The copy is made under the lock, so later logging does not change what the caller holds.
    return {State().entries.begin(), State().entries.end()};
}

void LogCapture::Clear()
{
    std::lock_guard lock(State().mutex);
    State().entries.clear();
}

bool LogCapture::Contains(LogLevel level, std::string_view message)
{
    // Takes no lock itself: Count does, and this mutex must not be locked twice by one thread.
    return Count(level, message) > 0;
}

int LogCapture::Count(LogLevel level, std::string_view message)
{
    std::lock_guard lock(State().mutex);
    int n = 0;
    for (const LogEntry& e : State().entries)
        if (e.level == level && e.message == message)
            ++n;
    return n;
}

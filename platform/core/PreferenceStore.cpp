/*
 * Keeps typed values in memory under text keys, reads them from a text file once at construction
 * and writes the whole set back on a save. The setters go through one function that raises the
 * changed flag only when something really differs; a successful save clears that flag and a failed
 * one sets it. A hold copies both the values and the flag, blocks writing, and restores the copy
 * on release. The static functions at the end forward to the store of the current engine, so they
 * need a running engine.
 */
#include "platform/core/PreferenceStore.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

// File format, one value a line after a header line:
//   tiltrider-preferences 1
//   i<TAB>key<TAB>42
//   f<TAB>key<TAB>0.5
//   s<TAB>key<TAB>text with \t, \n and \\ escaped

namespace {

constexpr std::string_view kHeader = "tiltrider-preferences 1";

// Tabs and line feeds separate fields and lines in the file, so they must not appear raw in a key
// or text. The backslash is escaped too, or a stored backslash followed by t would read back as a
// tab.
std::string Escape(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// Reverses Escape. A lone backslash at the end or an unknown escape gives nullopt, which Load
// treats as damage.
std::optional<std::string> Unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

// The number must fill the whole text: "42" parses, while "42x", " 42", an empty text or a value
// out of range for T gives nullopt.
template <typename T>
std::optional<T> ParseNumber(std::string_view text)
{
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Without a precision, to_chars gives the shortest text that reads back as exactly the same value,
// whatever the locale, so a float survives any number of saves and loads.
template <typename T>
std::string FormatNumber(T value)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : m_file(std::move(file))
{
    Load();
}

// Fills a local map and moves it into the store only at the end, so a damaged file leaves the
// store empty rather than half read. A file that can't be opened also means an empty store,
// without a warning. The changed flag stays clear, so loading alone causes no write.
void PreferenceStore::Load()
{
    std::ifstream in(m_file, std::ios::binary);
    if (!in)
        return;
    std::ostringstream whole;
    whole << in.rdbuf();
    const std::string content = whole.str();
    std::istringstream lines(content);
    std::string line;
    std::map<std::string, Value, std::less<>> values;
    bool damaged = !std::getline(lines, line) || line != kHeader;
    // Every line is written with its line feed: a last line without one was cut short (the
    // file lost its end), so its value is not the one that was stored. The lines before it are.
    bool cut = false;
    while (!damaged && std::getline(lines, line)) {
        // Reaching the end of input while reading a line means no line feed followed it. A stored
        // 42 cut to 4 would still parse as a number, so parsing alone can't catch this.
        if (lines.eof() && !content.empty() && content.back() != '\n') {
            cut = true;
            break;
        }
        if (line.empty())
            continue;
        // The type is one character, so the first tab must be at index 1. For i, tab, lives, tab,
        // 42 the tabs are at 1 and 7, the key is the 5 characters from index 2 and the value
        // starts at 8.
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab1 != 1 || tab2 == std::string::npos) {
            damaged = true;
            break;
        }
        const auto key = Unescape(std::string_view(line).substr(2, tab2 - 2));
        const std::string_view raw = std::string_view(line).substr(tab2 + 1);
        if (!key) {
            damaged = true;
            break;
        }
        if (line[0] == 'i') {
            const auto v = ParseNumber<int>(raw);
            // A bad value ends the loop through its condition. If a key occurs twice, the later
            // line wins.
            damaged = !v;
            if (v)
                values[*key] = *v;
        } else if (line[0] == 'f') {
            const auto v = ParseNumber<float>(raw);
            damaged = !v;
            if (v)
                values[*key] = *v;
        } else if (line[0] == 's') {
            const auto v = Unescape(raw);
            damaged = !v;
            if (v)
                values[*key] = *v;
        } else {
            damaged = true;
        }
    }
    if (damaged) {
        Debug::LogWarning("The preferences file " + m_file.string() + " is damaged; starting with empty preferences.");
        return;
    }
    if (cut)
        Debug::LogWarning("The preferences file " + m_file.string() + " ends in a cut line; its last value is dropped.");
    m_values = std::move(values);
}

void PreferenceStore::Hold(bool held)
{
    // A repeated hold keeps the first copy, and a release without a hold does nothing.
    if (held && !m_beforeHold) {
        m_beforeHold = Kept{m_values, m_changed};
    } else if (!held && m_beforeHold) {
        m_values = std::move(m_beforeHold->values);
        // A change made before the hold but not yet written is still pending afterwards, so the
        // flag returns with the values.
        m_changed = m_beforeHold->changed;
        m_beforeHold.reset();
    }
}

bool PreferenceStore::Save()
{
    if (held())
        return true;
    std::ostringstream out;
    out << kHeader << '\n';
    for (const auto& [key, value] : m_values) {
        if (const int* i = std::get_if<int>(&value))
            out << "i\t" << Escape(key) << '\t' << *i << '\n';
        else if (const float* f = std::get_if<float>(&value))
            out << "f\t" << Escape(key) << '\t' << FormatNumber(*f) << '\n';
        else
            out << "s\t" << Escape(key) << '\t' << Escape(std::get<std::string>(value)) << '\n';
    }
    // A failure is retried at the next save, but logged only when its reason changes, so a
    // read-only or full data folder gives one line rather than one a frame.
    if (AtomicFile::Result written = AtomicFile::Write(m_file, out.str()); !written) {
        if (written.error != m_lastWriteError)
            Debug::LogError("Could not write the preferences file " + m_file.string() + " (" + written.error + ")");
        m_lastWriteError = written.error;
        // Set even if nothing had changed before this call, so that SaveIfChanged tries again.
        m_changed = true;
        return false;
    }
    // Forgetting the reason lets the same error be logged again if it returns after a good save.
    m_lastWriteError.clear();
    m_changed = false;
    return true;
}

// Storing an equal value leaves the flag alone and so causes no write. The comparison includes the
// type: replacing int 1 with float 1.0 counts as a change.
void PreferenceStore::Put(std::string_view key, Value value)
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        m_values.emplace(std::string(key), std::move(value));
    else if (it->second != value)
        it->second = std::move(value);
    else
        return;
    m_changed = true;
}

// A value stored under another type reads as the default, as the engine's store does.
int PreferenceStore::GetInt(std::string_view key, int defaultValue) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end())
        return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end())
        return defaultValue;
    // Nothing is converted: after SetInt with 1, GetFloat on that key returns its default, not
    // 1.0.
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end())
        return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) { Put(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

// True for a value of any type, so a getter of another type may still return its default.
bool PreferenceStore::HasKey(std::string_view key) const
{
    return m_values.find(key) != m_values.end();
}

void PreferenceStore::DeleteKey(std::string_view key)
{
    if (const auto it = m_values.find(key); it != m_values.end()) {
        m_values.erase(it);
        m_changed = true;
    }
}

void PreferenceStore::DeleteAll()
{
    // Clearing an empty store is no change and needs no write.
    if (!m_values.empty())
        m_changed = true;
    m_values.clear();
}

namespace {
// Looked up on every call, so the functions below follow whichever engine is current.
PreferenceStore& Store() { return Engine::Current().preferences(); }
} // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float Preferences::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue)
{
    return Store().GetString(key, defaultValue);
}
void Preferences::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
bool Preferences::HasKey(std::string_view key) { return Store().HasKey(key); }
void Preferences::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Preferences::DeleteAll() { Store().DeleteAll(); }
// The result is dropped here; after a failure the store keeps its values and its changed flag.
void Preferences::Save() { Store().Save(); }

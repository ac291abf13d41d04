#pragma once
// The key-value preference store for small player settings (int, float, text), kept in one file
// in the persistent data folder. Changes are written at the end of the frame in which they were
// made, atomically: a temporary file in the same folder is written, flushed and renamed over the
// old one, so a crash leaves either the old or the new values.
//
// The store can be held (a replay holds it while it plays): while held it never writes, and
// when the hold ends every value is back as it was when the hold began.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

class PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.txt";

    explicit PreferenceStore(std::filesystem::path file);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes now when anything changed since the last write. Returns false when the write failed
    // (the values stay in memory and the next save tries again). While held, writes nothing and
    // returns true.
    bool Save();
    bool SaveIfChanged() { return m_changed ? Save() : true; }
    const std::filesystem::path& file() const { return m_file; }
    // Holding keeps the values as they are now; releasing puts them back, dropping every change
    // made in between.
    void Hold(bool held);
    bool held() const { return m_beforeHold.has_value(); }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void Put(std::string_view key, Value value);

    std::filesystem::path m_file;
    std::map<std::string, Value, std::less<>> m_values;
    bool m_changed = false;
    // The values and their changed flag when the hold began; present while held.
    struct Kept {
        std::map<std::string, Value, std::less<>> values;
        bool changed = false;
    };
    std::optional<Kept> m_beforeHold;
    std::string m_lastWriteError;  // of the last failed save, "" after a good one
};

// Game code's access to the store, as the engine's preference API offers it.
struct Preferences {
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

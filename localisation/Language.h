#pragma once
// One language of the table: its name as the header gives it (upper-cased, trimmed) and its texts
// by key. Keys are the game's English texts.

#include <string>
#include <string_view>
#include <unordered_map>

namespace Localization {

class Language {
public:
    explicit Language(std::string_view languageName);

    std::string name;  // upper-cased, trimmed of surrounding white space
    std::unordered_map<std::string, std::string> keyValuePair;

    // Adds the entry; a key that is already there keeps its first text.
    void SetKeyValue(const std::string& key, const std::string& value);
    // The text of `key`, or an empty text when the language has none.
    std::string ValueOfKey(const std::string& key) const;
    bool HasKey(const std::string& key) const { return keyValuePair.contains(key); }
};

} // namespace Localization

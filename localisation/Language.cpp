/*
 * Normalises a language's name once, at construction, and answers text lookups from a hash map; to
 * a caller of ValueOfKey, a missing key and an empty text look the same.
 */
#include "localisation/Language.h"

#include <cctype>

namespace Localization {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

} // namespace

Language::Language(std::string_view languageName)
{
    std::size_t begin = 0;
    std::size_t end = languageName.size();
    while (begin < end && IsSpace(languageName[begin]))
        ++begin;
    while (end > begin && IsSpace(languageName[end - 1]))
        --end;
    name.reserve(end - begin);
    // The cast matters: std::toupper is undefined for negative values, which bytes from 0x80 up
    // would give where char is signed.
    for (std::size_t i = begin; i < end; ++i)
        name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(languageName[i]))));
}

void Language::SetKeyValue(const std::string& key, const std::string& value) { keyValuePair.emplace(key, value); }

std::string Language::ValueOfKey(const std::string& key) const
{
    const auto it = keyValuePair.find(key);
    return it == keyValuePair.end() ? std::string() : it->second;
}

} // namespace Localization

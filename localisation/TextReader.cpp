/*
 * Turns the tab-separated table into one key-to-text store per language. Awake makes the first
 * reader the shared instance, then splits the text into rows before it builds the languages,
 * because the second step works on the rows left by the first. The instance pointer and the
 * language count are class-wide, and both are reset when that reader is destroyed.
 */
#include "localisation/TextReader.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Localization {

namespace {

// Keeps empty parts, so there is one part more than there are separators: "a,,b" split at commas
// gives three, and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

void TextReader::Awake()
{
    if (Instance && Instance != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
    ReadTextAndSplitFromResources();
    CountLanguagesAndSetTexts();
}

void TextReader::OnDestroy()
{
    // A later copy that removed itself also ends up here and must leave the first reader's state
    // alone.
    if (Instance == this) {
        Instance = nullptr;
        numberOfLanguages = 0;
    }
}

void TextReader::ReadTextAndSplitFromResources()
{
    if (multiLanguageTextAsset.empty()) {
        const std::filesystem::path file = std::filesystem::path(Application::dataPath()) / (resourceFileName + ".txt");
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::ostringstream content;
            content << in.rdbuf();
            multiLanguageTextAsset = content.str();
        } else {
            Debug::LogError("Language table " + file.string() + " could not be read; texts keep their English words.");
        }
    }
    allLangCombinedText = multiLanguageTextAsset;
    splitTextsIntoLines = Split(allLangCombinedText, '\n');
}

void TextReader::CountLanguagesAndSetTexts()
{
    allLanguages.clear();
    numberOfLanguages = 0;
    if (allLangCombinedText.empty() || splitTextsIntoLines.empty())
        return;
    const std::vector<std::string> header = Split(splitTextsIntoLines[0], '\t');
    // The first header cell stands above the keys and names no language, so four cells give three
    // languages.
    numberOfLanguages = static_cast<int>(header.size()) - 1;
    for (std::size_t j = 1; j < header.size(); ++j)
        allLanguages.emplace_back(header[j]);
    for (std::size_t row = 1; row < splitTextsIntoLines.size(); ++row) {
        const std::vector<std::string> cells = Split(splitTextsIntoLines[row], '\t');
        // With at least one language, the empty row after a final line feed has a single cell and
        // ends the loop here.
        if (static_cast<int>(cells.size()) < numberOfLanguages + 1)
            break;
        for (int j = 0; j < numberOfLanguages; ++j)
            allLanguages[static_cast<std::size_t>(j)].SetKeyValue(cells[0], cells[static_cast<std::size_t>(j) + 1]);
    }
}

const Language* TextReader::LanguageAt(int index) const
{
    if (allLanguages.empty())
        return nullptr;
    if (index < 0 || index >= static_cast<int>(allLanguages.size()))
        index = 0;
    // Points into allLanguages, so rebuilding the table invalidates the result.
    return &allLanguages[static_cast<std::size_t>(index)];
}

} // namespace Localization

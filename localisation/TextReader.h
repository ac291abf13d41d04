#pragma once
// Reads the language table, a tab-separated text resource: the header row names the languages,
// every further row holds one key (the English text) and its text in each language. One reader
// lives for the whole run.
//
// Rows end at a line feed only (a carriage return stays in the row's last cell); cells end at a
// tab; header names are upper-cased and trimmed; keys and texts are taken as written. For each
// language the first row of a key wins. Reading stops at the first row with too few cells, the
// rows before it staying loaded.

#include "localisation/Language.h"
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace Localization {

class TextReader : public Component {
public:
    static inline TextReader* Instance = nullptr;
    static inline int numberOfLanguages = 0;

    // scene data
    std::string resourceFileName = "MultiLanguageData";  // a ".txt" file in the assets folder
    // The resource's text. A builder may set it in place of the file; otherwise it is loaded.
    std::string multiLanguageTextAsset;

    // state
    std::string allLangCombinedText;
    std::vector<std::string> splitTextsIntoLines;
    std::vector<Language> allLanguages;

    // Loads the resource (a missing or unreadable file logs and gives an empty table) and splits
    // it into rows.
    void ReadTextAndSplitFromResources();
    // Builds the languages from the header and fills them from the rows.
    void CountLanguagesAndSetTexts();

    // Ours: the language of `index`, or language 0 when the index is outside the table; null
    // when the table has no language at all.
    const Language* LanguageAt(int index) const;

    // engine hooks
    // The first reader registers, survives scene loads and loads the table; a later copy
    // removes itself.
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Localization

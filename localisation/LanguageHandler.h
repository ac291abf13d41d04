#pragma once
// Owns the current language: its index in the language table, kept in the preference
// "LanguageIndex" and read on every access. At its start it takes the device's language the first
// time, and afterwards keeps what is stored. It redraws every registered observer when the
// language changes and once at the end of each scene load (observers enabled while a scene is
// loading wait for that; those enabled later draw at once).
//
//   LanguageHandler::GetCurrentLanguageText("Internet Not Available")  // the text in the current language
//
// A stored index outside the table reads as language 0.

#include "platform/core/Component.h"

#include <cstdint>
#include <string>
#include <vector>

class Observer;
class Text;

class LanguageHandler : public Component {
public:
    static constexpr const char* kLanguageIndexKey = "LanguageIndex";

    static inline std::vector<Observer*> observers;  // registered while enabled, not owned
    static inline bool isSceneLoading = true;        // true from the start of a run to its first loaded scene
    static inline LanguageHandler* _instance = nullptr;
    // The handler, looked for among the loaded objects when none has registered.
    static LanguageHandler* Instance();

    static int currentLanguageIndex();
    static void SetCurrentLanguageIndex(int index);

    // The first choice at start: the stored index, else the device's language by name.
    void SetLanguageIndex();
    // The language whose name is `language` upper-cased; no match keeps the stored index. Redraws.
    void SetLanguageIndex(const std::string& language);
    // Stores `indx` as the current index and redraws.
    void SetLanguageIndex(int indx);
    void UpdateLanguageText();
    void OnLanguageChanged() { UpdateLanguageText(); }

    // The text of `key` in the current language; empty when the language has no such key.
    static std::string GetCurrentLanguageText(const std::string& key);
    // Ours, for texts the game builds at run time: the current language's text of `key`, or `key`
    // itself when the table has none (no reader, no such key), so no word ever goes blank.
    static std::string Translate(const std::string& key);

    // Ours, for texts that hold numbers ("3 LAPS", "DAY 2", "500 Coins Added Successfully"): the
    // text with each of its fixed words translated, the numbers kept where they stand. Fixed
    // words are what lies between the numbers and line breaks, trimmed, holding a letter; a whole
    // text that is a key is translated as one.
    static std::string TranslateText(const std::string& text);
    // The fixed words of a text, by the rule above.
    static std::vector<std::string> FixedWords(const std::string& text);

    // Observer registration (called by the observers themselves).
    static void Register(Observer* observer);
    static void Unregister(Observer* observer);
    static void Redraw(Observer& observer);

    // Ours: a `UITextObserver` that follows the label's own text, for every text the engine's UI
    // makers create, so every page of the game follows the language without wiring each label.
    static void AttachFollower(Text& text);

    // engine hooks
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::uint64_t m_loadedToken = 0;    // the scene events' listener tokens
    std::uint64_t m_unloadedToken = 0;
    bool m_subscribed = false;
};

/*
 * Turns the stored language index into text on screen. A language choice writes the index to the
 * preferences and then walks the registered observers, handing each the text found for its key in
 * TextReader's table. Scene events drive the same redraw: between an unload and the next load,
 * isSceneLoading holds back the drawing of newly registered observers. Text composed at run time
 * goes through TranslateText instead, which splits it at digits and line breaks and translates the
 * pieces.
 */
#include "localisation/LanguageHandler.h"

#include "localisation/Observer.h"
#include "localisation/TextReader.h"
#include "localisation/UITextObserver.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cctype>

LanguageHandler* LanguageHandler::Instance()
{
    // Can still give null, with no engine running for instance, so callers must check. A handler
    // found here stays cached until its OnDestroy clears it.
    if (!_instance && Engine::HasCurrent())
        _instance = Engine::Current().world().FindObjectOfType<LanguageHandler>();
    return _instance;
}

int LanguageHandler::currentLanguageIndex() { return Preferences::GetInt(kLanguageIndexKey, 0); }

void LanguageHandler::SetCurrentLanguageIndex(int index) { Preferences::SetInt(kLanguageIndexKey, index); }

void LanguageHandler::Awake()
{
    _instance = this;
    DefaultControls::textCreated = &LanguageHandler::AttachFollower;
}

void LanguageHandler::OnEnable()
{
    // A second subscription would overwrite the tokens, and the first pair of listeners could then
    // no longer be removed.
    if (m_subscribed)
        return;
    m_subscribed = true;
    m_loadedToken = SceneManager::sceneLoaded().AddListener([this](Scene&, LoadSceneMode) {
        UpdateLanguageText();
        isSceneLoading = false;
    });
    m_unloadedToken = SceneManager::sceneUnloaded().AddListener([](const std::string&, int) { isSceneLoading = true; });
}

void LanguageHandler::Start() { SetLanguageIndex(); }

void LanguageHandler::OnDisable()
{
    if (!m_subscribed)
        return;
    m_subscribed = false;
    SceneManager::sceneLoaded().RemoveListener(m_loadedToken);
    SceneManager::sceneUnloaded().RemoveListener(m_unloadedToken);
}

void LanguageHandler::OnDestroy()
{
    // When a later handler's Awake has taken over _instance, the hook and the loading flag are its
    // concern and stay untouched.
    if (_instance != this)
        return;
    _instance = nullptr;
    // target gives null unless the hook holds a plain function of this type, so a hook that
    // someone else has installed since is left in place.
    if (auto* hook = DefaultControls::textCreated.target<void (*)(Text&)>(); hook && *hook == &LanguageHandler::AttachFollower)
        DefaultControls::textCreated = nullptr;
    // The next run of the engine starts loading its first scene again.
    isSceneLoading = true;
}

void LanguageHandler::SetLanguageIndex()
{
    // HasKey is needed because currentLanguageIndex gives 0 both for a stored 0 and for nothing
    // stored.
    if (Preferences::HasKey(kLanguageIndexKey)) {
        UpdateLanguageText();
        return;
    }
    SetLanguageIndex(Application::systemLanguage());
}

void LanguageHandler::SetLanguageIndex(const std::string& language)
{
    // Table names are upper-cased, so "English" has to become "ENGLISH" before the exact
    // comparison. Without a match nothing is stored, and a first start is then repeated next time
    // with the device's language.
    std::string wanted = language;
    std::transform(wanted.begin(), wanted.end(), wanted.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (Localization::TextReader* reader = Localization::TextReader::Instance) {
        for (std::size_t j = 0; j < reader->allLanguages.size(); ++j) {
            if (reader->allLanguages[j].name == wanted) {
                SetCurrentLanguageIndex(static_cast<int>(j));
                break;
            }
        }
    }
    UpdateLanguageText();
}

void LanguageHandler::SetLanguageIndex(int indx)
{
    SetCurrentLanguageIndex(indx);
    UpdateLanguageText();
}

void LanguageHandler::UpdateLanguageText()
{
    // A redraw may enable or disable other elements: walk a copy and skip those that left.
    const std::vector<Observer*> snapshot = observers;
    for (Observer* observer : snapshot)
        if (std::find(observers.begin(), observers.end(), observer) != observers.end())
            Redraw(*observer);
}

std::string LanguageHandler::GetCurrentLanguageText(const std::string& key)
{
    const Localization::TextReader* reader = Localization::TextReader::Instance;
    const Localization::Language* language = reader ? reader->LanguageAt(currentLanguageIndex()) : nullptr;
    return language ? language->ValueOfKey(key) : std::string();
}

std::string LanguageHandler::Translate(const std::string& key)
{
    const Localization::TextReader* reader = Localization::TextReader::Instance;
    const Localization::Language* language = reader ? reader->LanguageAt(currentLanguageIndex()) : nullptr;
    if (!language)
        return key;
    // Unlike GetCurrentLanguageText, this treats an entry with an empty text as missing and gives
    // the key back.
    const auto it = language->keyValuePair.find(key);
    return it == language->keyValuePair.end() || it->second.empty() ? key : it->second;
}

namespace {

bool HasLetter(std::string_view text)
{
    // Bytes from 0x80 up count as letters whatever the locale, so a stretch made only of non-ASCII
    // characters is still passed on.
    for (const char c : text)
        if (std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

bool IsBreak(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '\n'; }

// Calls piece(begin, end) for each stretch between numbers and line breaks, trimmed of spaces,
// that holds a letter.
template <typename Piece>
void ForEachWord(const std::string& text, Piece piece)
{
    std::size_t start = 0;
    // Reads start by reference, so start may move past a break only after the flush. Adjacent
    // breaks give an empty stretch, which holds no letter and is dropped, as is the " / " in "1 /
    // 3".
    const auto flush = [&](std::size_t end) {
        std::size_t b = start;
        std::size_t e = end;
        while (b < e && text[b] == ' ')
            ++b;
        while (e > b && text[e - 1] == ' ')
            --e;
        if (HasLetter(std::string_view(text).substr(b, e - b)))
            piece(b, e);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsBreak(text[i])) {
            flush(i);
            start = i + 1;
        }
    }
    // The last stretch has no break after it; without this call "3 LAPS" would yield no word.
    flush(text.size());
}

} // namespace

std::vector<std::string> LanguageHandler::FixedWords(const std::string& text)
{
    std::vector<std::string> words;
    ForEachWord(text, [&](std::size_t b, std::size_t e) { words.push_back(text.substr(b, e - b)); });
    return words;
}

std::string LanguageHandler::TranslateText(const std::string& text)
{
    const Localization::TextReader* reader = Localization::TextReader::Instance;
    const Localization::Language* language = reader ? reader->LanguageAt(currentLanguageIndex()) : nullptr;
    if (!language || text.empty())
        return text;
    // Comes before the split because a key may itself contain digits or line breaks, and its
    // pieces need not be keys.
    if (language->HasKey(text))
        return Translate(text);
    std::string out;
    std::size_t copied = 0;
    // copied marks the end of the source already written out. For "3 LAPS" the word spans 2 to 6:
    // "3 " is copied as it stands, the translation of "LAPS" follows, and the final append from 6
    // adds nothing.
    ForEachWord(text, [&](std::size_t b, std::size_t e) {
        out.append(text, copied, b - copied);
        out += Translate(text.substr(b, e - b));
        copied = e;
    });
    out.append(text, copied, std::string::npos);
    return out;
}

void LanguageHandler::Register(Observer* observer)
{
    // Registering twice adds no second entry. The list holds raw pointers, so an observer must
    // unregister before it is destroyed.
    if (std::find(observers.begin(), observers.end(), observer) == observers.end())
        observers.push_back(observer);
    if (!isSceneLoading)
        Redraw(*observer);
}

void LanguageHandler::Unregister(Observer* observer) { std::erase(observers, observer); }

void LanguageHandler::Redraw(Observer& observer)
{
    // Has to run first, since the lookup below reads observer.key. A key the language lacks
    // reaches the observer as an empty text.
    observer.RefreshKey();
    observer.OnLanguageChanged(GetCurrentLanguageText(observer.key));
}

void LanguageHandler::AttachFollower(Text& text)
{
    GameObject* go = text.gameObject();
    if (!go || go->GetComponent<Observer>())
        return;
    go->AddComponent<UITextObserver>(true);
}

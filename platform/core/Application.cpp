/*
 * Gives game code static access to facts about the program (its folders, names and language), to
 * its pause, focus and quit state, and to opening web pages. FromEnvironment works out an
 * ApplicationInfo from environment variables. Apart from the launch time, the Application
 * functions used here go through Engine::Current(), so what they read and change belongs to the
 * current engine.
 */
#include "platform/core/Application.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

#include <chrono>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <utility>

extern char** environ;

namespace {

std::string EnvOr(const char* name, const char* fallback)
{
    // A variable that is set but empty counts as unset.
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

ApplicationInfo& Info() { return Engine::Current().info(); }

// Taken while the program loads, before main() runs.
const std::chrono::steady_clock::time_point g_launch = std::chrono::steady_clock::now();

} // namespace

std::string ApplicationInfo::LanguageFromLocale(const std::string& locale)
{
    static const std::pair<const char*, const char*> kLanguages[] = {
        {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
        {"ca", "Catalan"},   {"zh", "Chinese"},    {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},
        {"en", "English"},   {"et", "Estonian"},   {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},
        {"de", "German"},    {"el", "Greek"},      {"he", "Hebrew"},     {"hi", "Hindi"},      {"hu", "Hungarian"},
        {"is", "Icelandic"}, {"id", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},
        {"lv", "Latvian"},   {"lt", "Lithuanian"}, {"nb", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},
        {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},    {"sr", "SerboCroatian"}, {"sk", "Slovak"},
        {"sl", "Slovenian"}, {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
        {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
    };
    // The plain system locales name no language, and an empty string means that no variable was
    // set; both count as English.
    if (locale.empty() || locale == "C" || locale.starts_with("C.") || locale == "POSIX")
        return "English";
    // Only the part before the territory, encoding or modifier is compared, so "pt_BR.UTF-8"
    // becomes "pt" and gives Portuguese. The match is exact and case-sensitive; a code not in the
    // table gives "Unknown".
    const std::string code = locale.substr(0, locale.find_first_of("_.@"));
    for (const auto& [iso, name] : kLanguages)
        if (code == iso)
            return name;
    return "Unknown";
}

ApplicationInfo ApplicationInfo::FromEnvironment(const std::filesystem::path& dataPath)
{
    ApplicationInfo info;
    std::filesystem::path dataHome = EnvOr("XDG_DATA_HOME", "");
    // Without XDG_DATA_HOME the folder is .local/share under HOME, or under the working directory
    // when HOME is unset too.
    if (dataHome.empty())
        dataHome = std::filesystem::path(EnvOr("HOME", ".")) / ".local" / "share";
    info.persistentDataPath = dataHome / info.productName;
    info.dataPath = dataPath;
    // The first entry of the language list (LANGUAGE=hi:en) comes before the locale's own.
    std::string locale = EnvOr("LANGUAGE", "");
    // With no colon, find gives npos and the whole string is kept. A list that starts with a colon
    // leaves an empty entry, and the search goes on with LC_ALL.
    locale = locale.substr(0, locale.find(':'));
    if (locale.empty())
        locale = EnvOr("LC_ALL", "");
    if (locale.empty())
        locale = EnvOr("LC_MESSAGES", "");
    if (locale.empty())
        locale = EnvOr("LANG", "");
    info.systemLanguage = LanguageFromLocale(locale);
    return info;
}

std::string Application::persistentDataPath() { return Info().persistentDataPath.string(); }
std::string Application::dataPath() { return Info().dataPath.string(); }
std::string Application::productName() { return Info().productName; }
std::string Application::companyName() { return Info().companyName; }
std::string Application::identifier() { return Info().identifier; }
std::string Application::version() { return Info().version; }
std::string Application::systemLanguage() { return Info().systemLanguage; }
NetworkReachability Application::internetReachability() { return Info().internetReachability; }
void Application::SetInternetReachability(NetworkReachability reachability) { Info().internetReachability = reachability; }

double Application::secondsSinceLaunch()
{
    // The steady clock is not moved by changes to the system time, so the result does not jump or
    // run backwards.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_launch).count();
}

void Application::Quit() { Engine::Current().Quit(); }
bool Application::isQuitting() { return Engine::Current().quitRequested(); }
void Application::SetPaused(bool paused) { Engine::Current().SetPaused(paused); }
bool Application::isPaused() { return Engine::Current().paused(); }
void Application::SetFocus(bool focused) { Engine::Current().SetFocused(focused); }
bool Application::hasFocus() { return Engine::Current().focused(); }

bool Application::OpenURL(const std::string& url)
{
    // Recorded before anything is decided, so openedURLs also lists addresses that no browser was
    // started for.
    Engine::Current().openedUrls().push_back(url);
    Debug::Log("OpenURL: " + url);
    std::string address = url;
    constexpr std::string_view kStore = "market://";
    if (url.starts_with(kStore) && !Info().storeWebBase.empty()) {
        address = Info().storeWebBase;
        for (char c : url.substr(kStore.size()))
            address += c == ' ' ? std::string("%20") : std::string(1, c);
    }
    // Tests the rewritten address, not the one passed in, so a store link counts as a web page
    // once it has a web base.
    const bool web = address.starts_with("http://") || address.starts_with("https://");
    // With the browser switched off this returns false without raising UrlNotOpened, unlike the
    // two failures below.
    if (!Info().openUrlsInBrowser)
        return false;
    if (!web) {
        Debug::LogWarning("No browser page for " + url);
        UrlNotOpened.Invoke(url);
        return false;
    }
    // The address goes to the browser as one argument, never through a shell.
    std::string program = Info().browserProgram;
    // The argument list needs writable strings, which is why program and address are local copies,
    // and it must end with a null pointer.
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp looks the program up in PATH and returns an error number, 0 on success. The
    // call does not wait for the browser, so true means that the process was started, not that the
    // page was shown.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Debug::LogWarning("Could not start the browser for " + url);
        UrlNotOpened.Invoke(url);
        return false;
    }
    return true;
}

const std::vector<std::string>& Application::openedURLs() { return Engine::Current().openedUrls(); }

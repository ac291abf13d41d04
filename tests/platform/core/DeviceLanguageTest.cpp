// The device's language as the game reads it from the locale environment, in the order the C
// library honours it: the first entry of LANGUAGE, then LC_ALL, LC_MESSAGES and LANG.
#include "platform/core/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets the four variables for one case and puts the old values back afterwards.
class LocaleEnvironment {
public:
    LocaleEnvironment(const char* language, const char* all, const char* messages, const char* lang)
    {
        const char* values[] = {language, all, messages, lang};
        for (int i = 0; i < 4; ++i) {
            if (const char* old = std::getenv(kNames[i]))
                m_saved[i] = old;
            if (values[i])
                setenv(kNames[i], values[i], 1);
            else
                unsetenv(kNames[i]);
        }
    }
    ~LocaleEnvironment()
    {
        for (int i = 0; i < 4; ++i) {
            if (m_saved[i])
                setenv(kNames[i], m_saved[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> m_saved[4];
};

TEST(DeviceLanguage, ComesFromTheFirstLocaleVariableSet)
{
    struct LocaleCase {
        const char* language;
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    };
    const LocaleCase cases[] = {
        {"hi:en", "fr_FR.UTF-8", nullptr, "de_DE.UTF-8", "Hindi"},
        {"", "fr_FR.UTF-8", "es_ES", "de_DE.UTF-8", "French"},
        {nullptr, nullptr, "es_ES.UTF-8", "de_DE.UTF-8", "Spanish"},
        {nullptr, nullptr, nullptr, "pt_BR.UTF-8", "Portuguese"},
        {nullptr, nullptr, nullptr, "C.UTF-8", "English"},
        {nullptr, nullptr, nullptr, nullptr, "English"},
        {nullptr, nullptr, nullptr, "xx_XX", "Unknown"},
    };
    for (const LocaleCase& c : cases) {
        LocaleEnvironment environment(c.language, c.all, c.messages, c.lang);
        EXPECT_EQ(ApplicationInfo::FromEnvironment("/tmp").systemLanguage, c.expected)
            << (c.language ? c.language : "-") << " " << (c.all ? c.all : "-") << " " << (c.lang ? c.lang : "-");
    }
}

} // namespace

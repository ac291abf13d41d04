// The network time's text form and the running date-time built on it.

#include "services/hub/PluginManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

// Checks how the network time's text, day-month-year#hour:minute:second, is parsed, and how the
// hub builds a running date-time on the result. Text that is no real time gives an empty optional.
TEST(NetworkTime, StringToDateTimeReadsDayMonthYearHashTime)
{
    struct Case {
        const char* text;
        const char* expected;  // nullptr: not a time
    };
    // Single digits and a trailing line break are accepted. 29-02-2021 fails because 2021 is no
    // leap year, and hour 24 is out of range.
    const Case cases[] = {
        {"31-12-2020#23:59:59", "2020-12-31 23:59:59"},
        {"07-03-2021#18:05:09", "2021-03-07 18:05:09"},
        {"7-3-2021#8:5:9\n", "2021-03-07 08:05:09"},
        {"29-02-2020#00:00:00", "2020-02-29 00:00:00"},
        {"29-02-2021#00:00:00", nullptr},
        {"32-12-2020#00:00:00", nullptr},
        {"31-12-2020#24:00:00", nullptr},
        {"31-12-2020", nullptr},
        {"2021-03-07 18:05:09", nullptr},
        {"a-b-c#d:e:f", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<DateTime> parsed = PluginManager::StringToDateTime(c.text);
        if (c.expected) {
            ASSERT_TRUE(parsed) << c.text;
            EXPECT_EQ(parsed->ToString(), c.expected);
        } else {
            EXPECT_FALSE(parsed) << c.text;
        }
    }
}

TEST(NetworkTime, CurrentDateTimeAddsTheRealTimeSinceTheStart)
{
    EngineHarness engine;
    PluginManager* hub = GameObject::Create("PluginManager")->AddComponent<PluginManager>();
    engine.RunUntil([] { return Time::realtimeSinceStartup() >= 10.0f; });
    hub->currentDateTime = *PluginManager::StringToDateTime("31-12-2020#23:59:59");
    // The stored time counts as the moment of start-up, not of the assignment: 23:59:59 plus 10
    // seconds is 00:00:09 in the new year.
    EXPECT_EQ(hub->CurrentDateTime().ToString(), "2021-01-01 00:00:09");
}

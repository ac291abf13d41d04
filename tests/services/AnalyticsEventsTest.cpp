// Page events reach the four analytics services with their exact payloads, in the fixed order;
// the app-analytics service's start-up writes its lines and lets the game go on when its check
// fails; the social network's events wait for its initialisation while the others go out.

#include "tests/services/AnalyticsFixture.h"

#include "game/ServiceCalls.h"

#include <functional>

using namespace AnalyticsFixture;
using Page = AnalyticsHandler_Quorvel::Page;

// Works through the four ways of calling SetReachedPage: a page or a string, each with and without
// a number. The records keep growing from case to case, so each comparison takes the newest line
// and ignores what the boot or an earlier case left.
TEST_F(AnalyticsGame, EachEventFormReachesTheFourServicesWithItsExactPayload)
{
    // Reachability matters here: offline the social network is never initialised, its record would
    // stay empty, and the check at the facebook entry would stop the test.
    BootToMenu(Boot().Online());
    struct Case {
        std::function<void()> send;
        // Matched by index with kServices in the loop below, so both lists have to keep the same
        // order.
        std::array<const char*, 4> payloads;  // firebase, facebook, gameanalytics, appsflyer
    };
    PluginManager& hub = *PluginManager::Instance;
    // Without a number, appsflyer carries the text Quorvel and the other three an empty list. With
    // one, 7 becomes an int64 level_no for firebase, an int named after the event for facebook, a
    // float named value for gameanalytics and the text "7" for appsflyer. The facebook valueToSum
    // stays 1 either way.
    const Case cases[] = {
        {[&] { hub.SetReachedPage(Page::LC_page); },
         {R"({"event":"LC_page","parameters":[]})", R"({"event":"LC_page","valueToSum":1,"parameters":[]})",
          R"({"event":"LC_page","category":"design","parameters":[]})",
          R"({"event":"LC_page","parameters":[{"name":"LC_page","type":"text","value":"Quorvel"}]})"}},
        {[&] { hub.SetReachedPage(Page::Menu_Page); },
         {R"({"event":"Menu_Page","parameters":[]})", R"({"event":"Menu_Page","valueToSum":1,"parameters":[]})",
          R"({"event":"Menu_Page","category":"design","parameters":[]})",
          R"({"event":"Menu_Page","parameters":[{"name":"Menu_Page","type":"text","value":"Quorvel"}]})"}},
        {[&] { hub.SetReachedPage("New_RatePop_later_Button_Clicked"); },
         {R"({"event":"New_RatePop_later_Button_Clicked","parameters":[]})",
          R"({"event":"New_RatePop_later_Button_Clicked","valueToSum":1,"parameters":[]})",
          R"({"event":"New_RatePop_later_Button_Clicked","category":"design","parameters":[]})",
          R"({"event":"New_RatePop_later_Button_Clicked","parameters":[{"name":"New_RatePop_later_Button_Clicked","type":"text","value":"Quorvel"}]})"}},
        {[&] { hub.SetReachedPage("New_RatePop_Rate_Button_Clicked", 7); },
         {R"({"event":"New_RatePop_Rate_Button_Clicked","parameters":[{"name":"level_no","type":"int64","value":7}]})",
          R"({"event":"New_RatePop_Rate_Button_Clicked","valueToSum":1,"parameters":[{"name":"New_RatePop_Rate_Button_Clicked","type":"int","value":7}]})",
          R"({"event":"New_RatePop_Rate_Button_Clicked","category":"design","parameters":[{"name":"value","type":"float","value":7}]})",
          R"({"event":"New_RatePop_Rate_Button_Clicked","parameters":[{"name":"New_RatePop_Rate_Button_Clicked","type":"text","value":"7"}]})"}},
        {[&] { hub.SetReachedPage(Page::Level_Failed, 12); },
         {R"({"event":"Level_Failed","parameters":[{"name":"level_no","type":"int64","value":12}]})",
          R"({"event":"Level_Failed","valueToSum":1,"parameters":[{"name":"Level_Failed","type":"int","value":12}]})",
          R"({"event":"Level_Failed","category":"design","parameters":[{"name":"value","type":"float","value":12}]})",
          R"({"event":"Level_Failed","parameters":[{"name":"Level_Failed","type":"text","value":"12"}]})"}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        cases[i].send();
        // Events wait in a queue until flushed; read earlier, a file could still end with the
        // previous case's line.
        FlushAll();
        for (std::size_t s = 0; s < kServices.size(); ++s) {
            const std::vector<std::string> payloads = Payloads(game->dataFolder(), kServices[s]);
            // Fatal on purpose, because back() on an empty vector is undefined.
            ASSERT_FALSE(payloads.empty()) << kServices[s];
            EXPECT_EQ(payloads.back(), cases[i].payloads[s]) << "case " << i << ", " << kServices[s];
        }
    }
}

TEST_F(AnalyticsGame, OneEventGoesToTheServicesInTheirFixedOrder)
{
    BootToMenu(Boot().Online());
    // Drops the lines of the boot, whose menu page went through the same services and would add to
    // the order compared below.
    LogCapture::Clear();
    ServiceCalls::SetReachedPage(Page::Revive_Clicked);
    std::vector<std::string> order;
    // No flush is needed, as these lines are logged while the event is being sent. The prefix also
    // picks up other analytics messages, so an unexpected one fails the comparison too.
    for (const LogEntry& entry : LogCapture::Entries())
        if (entry.message.starts_with("Analytics "))
            order.push_back(entry.message);
    EXPECT_EQ(order, (std::vector<std::string>{"Analytics firebase: Revive_Clicked", "Analytics facebook: Revive_Clicked",
                                               "Analytics gameanalytics: Revive_Clicked",
                                               "Analytics appsflyer: Revive_Clicked"}));
}

TEST_F(AnalyticsGame, BeforeTheSocialNetworkIsInitialisedItsEventsAreDroppedAndTheOthersStillGoOut)
{
    // Offline the hub never initialises the social network.
    BootToMenu(Boot());
    // The precondition of the whole test: with an initialised social network the empty record
    // expected below would prove nothing.
    ASSERT_FALSE(FacebookHandler_Quorvel::Instance->isInitialized);
    ServiceCalls::SetReachedPage(Page::Level_Completed);
    FlushAll();
    const std::string completed = "Level_Completed";
    for (const char* service : {"firebase", "gameanalytics", "appsflyer"}) {
        const std::vector<std::string> payloads = Payloads(game->dataFolder(), service);
        ASSERT_FALSE(payloads.empty()) << service;
        EXPECT_NE(payloads.back().find(R"("event":"Level_Completed")"), std::string::npos) << service;
    }
    // An empty record means the boot's Menu_Page was dropped as well, not queued for later. A file
    // that was never created reads as empty too.
    EXPECT_TRUE(Payloads(game->dataFolder(), "facebook").empty());
    // The drop has to be silent. Start clears the log before it opens the boot scene, so this
    // covers the start-up as well as the event.
    for (const LogEntry& entry : LogCapture::Entries())
        EXPECT_EQ(entry.message.find("Social network SDK"), std::string::npos) << entry.message;
}

// Three outcomes: offline one line is logged and nothing follows, online with a passing check the
// messaging handlers get registered, and online with a forced failure the status is quoted in the
// last line. The log texts are compared letter for letter, spelling included.
TEST_F(AnalyticsGame, AppAnalyticsStartUpWritesItsLinesForEachReachabilityAndCheckOutcome)
{
    struct Case {
        NetworkReachability reachability;
        std::string status;
        std::vector<std::string> errorLines;  // in this order
        bool messaging;
    };
    const std::string online = "ReachableViaLocalAreaNetwork";
    const Case cases[] = {
        {NetworkReachability::NotReachable, "", {"Firebase Not Avaialble:NotReachable"}, false},
        {NetworkReachability::ReachableViaLocalAreaNetwork,
         "",
         {"Firebase Not Avaialble:" + online, "Firebase Not Avaialble_1:" + online, "Firebase Avaialble"},
         true},
        {NetworkReachability::ReachableViaCarrierDataNetwork,
         "UnavailableOther",
         {"Firebase Not Avaialble:ReachableViaCarrierDataNetwork",
          "Firebase Not Avaialble_1:ReachableViaCarrierDataNetwork", "Firebase Not Avaialble",
          "Could not resolve all Firebase dependencies: UnavailableOther"},
         false},
    };
    for (const Case& c : cases) {
        BootToMenu(Boot().Online(c.reachability).Check(c.status));
        const std::size_t expected = c.errorLines.size();
        // Reads the log afresh on each call, so it serves both as the condition to wait on and as
        // the final result.
        auto firebaseLines = [] {
            std::vector<std::string> lines;
            for (const LogEntry& entry : LogCapture::Entries())
                if (entry.level == LogLevel::Error && entry.message.find("Firebase") != std::string::npos)
                    lines.push_back(entry.message);
            return lines;
        };
        // The check answers on the SDK's own thread.
        RunUntilAnswered(*game, [&] { return firebaseLines().size() >= expected; });
        // Reports a wait that ran out as well: the lines that did arrive are then fewer than
        // expected and are printed.
        EXPECT_EQ(firebaseLines(), c.errorLines) << c.status;
        FirebaseSdk& sdk = *FirebaseAnalyticsHandler_Quorvel::Instance->sdk();
        EXPECT_EQ(sdk.messagingHandlersRegistered(), c.messaging) << c.status;
        // The token arrives separately from the check's lines, so it gets a wait of its own.
        if (c.messaging) {
            EXPECT_TRUE(RunUntilAnswered(
                *game, [] { return LogCapture::Contains(LogLevel::Info, "Received Registration Token: "); }));
        }
        // Ends this game before the next one is built. Assigning the new harness in Start would
        // otherwise construct it while the old one is still alive.
        game.reset();
    }
}

TEST_F(AnalyticsGame, AFailedDependencyCheckContinuesToTheNextScene)
{
    // The connectivity probe of a slow server holds the start-up for ten seconds; the failed
    // check moves the game on long before.
    DevServerProcess server("slow");
    // With an empty origin Start would fall back to an address where nothing listens, and no slow
    // probe would hold the start-up.
    ASSERT_FALSE(server.origin().empty());
    Start(Boot().Online().At(server.origin()).Check("UnavailableMissing"));
    EXPECT_TRUE(game->RunUntilScene("MenuScene", 120));
    // Ties the scene change to the forced check result, whose status is quoted in the line.
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableMissing"));
}

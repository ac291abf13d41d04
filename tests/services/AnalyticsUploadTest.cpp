// The analytics records reach the collector of the local service server in batches; what a
// failing or absent collector did not take is kept on disk and delivered on the next run; a line
// damaged by a crash is passed over without holding back the rest.

#include "tests/services/AnalyticsFixture.h"

#include "game/ServiceCalls.h"
#include "platform/sdk/AnalyticsRecorder.h"

#include <charconv>
#include <thread>

using namespace AnalyticsFixture;
using Page = AnalyticsHandler_Quorvel::Page;

namespace {

// Reads how many bytes of a service's record count as delivered. A missing or empty file, or one
// that does not begin with a digit, leaves the result at 0, because from_chars does not touch its
// output when it fails.
std::uint64_t SentBytesIn(const std::filesystem::path& folder, const std::string& service)
{
    const std::string text = ReadText(folder / (service + ".sent"));
    std::uint64_t bytes = 0;
    std::from_chars(text.data(), text.data() + text.size(), bytes);
    return bytes;
}

// For records kept by the booted game, which lie in the analytics subfolder. Recorders that a test
// creates itself use their own folder and go through SentBytesIn.
std::uint64_t SentBytes(const std::filesystem::path& dataFolder, const std::string& service)
{
    return SentBytesIn(dataFolder / "analytics", service);
}

} // namespace

// Compares whole lines, time included, between the collector and the record on disk, so a lost,
// repeated or reordered event shows up as a difference.
TEST_F(AnalyticsGame, EveryRecordedEventReachesTheCollectorOnce)
{
    DevServerProcess server;
    ASSERT_FALSE(server.origin().empty());
    BootToMenu(Boot().Online().At(server.origin()).UploadEvery(0.05));
    ServiceCalls::SetReachedPage(Page::Revive_Clicked);
    PluginManager::Instance->SetReachedPage("New_RatePop_Thankyou_Button_Clicked", 4);
    FlushAll();
    for (const char* service : kServices) {
        const std::string record = ReadText(RecordFile(game->dataFolder(), service));
        EXPECT_EQ(CollectedLines(*game, server.origin(), service), Lines(record)) << service;
        // The sent count is an offset into the record file, so it equals the file's size once
        // nothing is left to deliver.
        EXPECT_EQ(SentBytes(game->dataFolder(), service), record.size()) << service;
    }
    EXPECT_NE(server.RequestLog().find("POST /collect/appsflyer 200"), std::string::npos);
}

TEST_F(AnalyticsGame, EventsAFailingCollectorRefusedAreDeliveredOnTheNextRun)
{
    // The folder is chosen here, not by the harness, because two games in turn have to use the
    // same one. The seed and the fixture's address keep its name apart from other runs.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("tiltrider-analytics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                          "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    // Lines left from an earlier run would be delivered too and upset the count of three below.
    std::filesystem::remove_all(folder);
    {
        DevServerProcess failing("status500");
        ASSERT_FALSE(failing.origin().empty());
        BootToMenu(Boot().At(failing.origin()).UploadEvery(0.05).In(folder));
        PluginManager::Instance->SetReachedPage("First_Run_Event");
        FlushAll();
        // Has to come before the server goes at the end of this block, so that the shutdown's
        // attempt is answered with a 500 and not by a closed port.
        game.reset();  // the last upload attempt at shutdown fails too
        EXPECT_NE(failing.RequestLog().find("POST /collect/firebase 500"), std::string::npos);
    }
    // Facebook is left out, since this game runs offline and its events are dropped before they
    // are recorded.
    for (const char* service : {"firebase", "gameanalytics", "appsflyer"}) {
        // A refused batch must not move the sent count, or the next run would skip these lines.
        EXPECT_EQ(SentBytes(folder, service), 0u) << service;
        EXPECT_NE(ReadText(RecordFile(folder, service)).find("First_Run_Event"), std::string::npos) << service;
    }

    DevServerProcess server;
    ASSERT_FALSE(server.origin().empty());
    BootToMenu(Boot().At(server.origin()).UploadEvery(0.05).In(folder));
    FlushAll();
    for (const char* service : {"firebase", "gameanalytics", "appsflyer"}) {
        std::vector<std::string> payloads;
        for (const std::string& line : CollectedLines(*game, server.origin(), service))
            payloads.push_back(Payload(line));
        // Both runs' menu pages and the first run's own event, each once, in the order they happened.
        ASSERT_EQ(payloads.size(), 3u) << service;
        EXPECT_NE(payloads[0].find(R"("event":"Menu_Page")"), std::string::npos) << service;
        EXPECT_NE(payloads[1].find(R"("event":"First_Run_Event")"), std::string::npos) << service;
        EXPECT_NE(payloads[2].find(R"("event":"Menu_Page")"), std::string::npos) << service;
    }
    // The game is closed before its data folder is deleted.
    game.reset();
    std::filesystem::remove_all(folder);
}

TEST_F(AnalyticsGame, ALineCutShortByACrashIsPassedOverAndTheRestDelivered)
{
    DevServerProcess server;
    ASSERT_FALSE(server.origin().empty());
    // This game lends its data folder and network layer. Its own services point at an address
    // where nothing listens, so its events cannot mix with the lines counted below.
    BootToMenu(Boot());
    const std::filesystem::path folder = game->dataFolder() / "crashed";
    std::filesystem::create_directories(folder);
    const std::string good = R"({"time":"2026-12-24T10:00:00.000Z","event":"Before_Crash","parameters":[]})";
    {
        std::ofstream out(folder / "firebase.jsonl", std::ios::binary);
        // The second line breaks off inside a key and has no newline. After_Crash therefore has to
        // start on a line of its own, or it would be lost with the damaged one.
        out << good << "\n" << R"({"time":"2026-12-24T10:00:01.000Z","ev)";
    }
    {
        // The block ends the recorder before the collector is read.
        AnalyticsRecorder recorder({.service = "firebase", .folder = folder, .collectorUrl = server.origin() + "/collect",
                                    .key = "test-key", .batchSize = 50, .intervalSeconds = 0.05, .timeoutSeconds = 5.0});
        recorder.Record(AnalyticsEvent::Make("After_Crash"));
        recorder.Flush();
    }
    const std::vector<std::string> collected = CollectedLines(*game, server.origin(), "firebase");
    ASSERT_EQ(collected.size(), 2u);
    // The test wrote this line itself, so its time is known and the full text can be compared;
    // After_Crash has a clock time, which Payload strips.
    EXPECT_EQ(collected[0], good);
    EXPECT_EQ(Payload(collected[1]), R"({"event":"After_Crash","parameters":[]})");
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Warning, "Analytics firebase: a damaged line of the record is not sent"));
}

// Quitting does not wait for a collector that holds its answers: the upload under way is stopped,
// its events stay in the record, and the next run delivers them.
TEST_F(AnalyticsGame, QuittingStopsASlowUploadAndTheNextRunDeliversIt)
{
    DevServerProcess slow("slow");
    DevServerProcess server;
    ASSERT_FALSE(slow.origin().empty());
    BootToMenu(Boot());
    const std::filesystem::path folder = game->dataFolder() / "quitting";
    // The 30 s timeout outlasts the server's 15 s hold, so a timeout cannot be what ends the
    // upload. The 0.05 s interval lets it begin well within the 300 ms pause.
    AnalyticsRecorder::Options options{.service = "firebase", .folder = folder, .collectorUrl = slow.origin() + "/collect", .key = "",
                                       .batchSize = 50, .intervalSeconds = 0.05, .timeoutSeconds = 30.0,
                                       .maxAnswerBytes = 4096};
    {
        AnalyticsRecorder recorder(options);
        recorder.Record(AnalyticsEvent::Make("Before_Quit"));
        // The upload is under way; the server holds its answer for 15 s.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    // Had the recorder waited for the held answer on its way out, the batch could have been
    // counted as sent.
    EXPECT_EQ(SentBytesIn(folder, "firebase"), 0u) << "the upload was stopped, not waited for";
    EXPECT_NE(ReadText(folder / "firebase.jsonl").find("Before_Quit"), std::string::npos);

    // Just the collector changes; the folder stays, so the second recorder finds the first one's
    // record.
    options.collectorUrl = server.origin() + "/collect";
    {
        AnalyticsRecorder recorder(options);
        // Nothing is recorded in this run, so whatever reaches the collector was read back from
        // disk.
        recorder.Flush();
    }
    const std::vector<std::string> collected = CollectedLines(*game, server.origin(), "firebase");
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(Payload(collected[0]), R"({"event":"Before_Quit","parameters":[]})");
}

// Web requests over real sockets to the local service server: answers, error statuses and
// transport errors told apart, downloads that never replace a good file with a broken one, time
// limits and cancellation, all without blocking a frame.

#include "platform/net/HttpClient.h"
#include "platform/net/NetworkSystem.h"
#include "platform/net/WebRequest.h"

#include "tests/support/DevServerProcess.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

class WebRequests : public ::testing::Test {
protected:
    WebRequests()
    {
        // Paced like a headless run, so frame counts stand for wall time while requests wait.
        harness.engine().AddSubsystem(std::make_unique<NetworkSystem>(NetworkSystem::Options{.paceFrameSeconds = EngineHarness::kFrameSeconds, .otherWorkPending = {}}));
    }

    // Runs frames until the request ends or maxFrames have passed. It returns the request in both
    // cases, so a caller must look at isDone or the result to tell them apart. Holding the pointer
    // by value keeps the request alive meanwhile.
    std::shared_ptr<WebRequest> Wait(std::shared_ptr<WebRequest> request, int maxFrames = 600)
    {
        harness.RunUntil([&] { return request->isDone(); }, maxFrames);
        return request;
    }

    // Reads in binary so that the bytes are compared as stored. A file that can't be opened reads
    // as an empty string.
    static std::string Read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    EngineHarness harness;
};

} // namespace

TEST_F(WebRequests, AnswersStatusesAndTransportErrorsAreToldApart)
{
    DevServerProcess server;
    // The addresses below are built from the origin, so there is no point in going on without one.
    ASSERT_FALSE(server.origin().empty());
    struct Case {
        std::string url;
        WebRequest::Result result;
        long status;
    };
    // A server that answers with 404 is a protocol error and keeps its status. Where no HTTP
    // answer arrives, the status is 0, and that includes the file address and the empty one.
    const Case cases[] = {
        {server.origin() + "/probe", WebRequest::Result::Success, 200},
        {server.origin() + "/no-such-page", WebRequest::Result::ProtocolError, 404},
        {DevServerProcess::DownOrigin() + "/probe", WebRequest::Result::ConnectionError, 0},
        {"file:///etc/passwd", WebRequest::Result::ConnectionError, 0},
        {"", WebRequest::Result::ConnectionError, 0},
    };
    for (const Case& c : cases) {
        auto request = Wait(WebRequest::Get(c.url));
        ASSERT_TRUE(request->isDone()) << c.url;
        EXPECT_EQ(request->result(), c.result) << c.url;
        EXPECT_EQ(request->responseCode(), c.status) << c.url;
        // Error text is present exactly when the request did not succeed.
        EXPECT_EQ(request->error().empty(), c.result == WebRequest::Result::Success) << c.url;
    }
    auto page = Wait(WebRequest::Get(server.origin() + "/probe"));
    EXPECT_NE(page->text().find("Connected"), std::string::npos);
    // Disposing drops the body, but the request object can still be asked for its text.
    page->Dispose();
    EXPECT_TRUE(page->text().empty());
}

TEST_F(WebRequests, DownloadReplacesTheFileOnlyWhenComplete)
{
    DevServerProcess good;
    DevServerProcess failing("status500");
    const std::filesystem::path file = harness.dataFolder() / "page.html";
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before a download starts.
    std::ofstream(file) << "old";

    // A 500 answer must not reach the file, even though the server did respond.
    EXPECT_FALSE(Wait(WebRequest::Download(failing.origin() + "/privacy", file))->succeeded());
    EXPECT_EQ(Read(file), "old");
    EXPECT_FALSE(Wait(WebRequest::Download(DevServerProcess::DownOrigin() + "/privacy", file))->succeeded());
    EXPECT_EQ(Read(file), "old");

    auto done = Wait(WebRequest::Download(good.origin() + "/privacy", file));
    EXPECT_TRUE(done->succeeded()) << done->error();
    EXPECT_NE(Read(file).find("Privacy policy"), std::string::npos);
    EXPECT_TRUE(done->text().empty()) << "a download keeps no body in memory";
    // After two failed downloads and a good one, no partly written file may be left in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(harness.dataFolder()))
        EXPECT_EQ(entry.path().string().find(".part-"), std::string::npos) << entry.path();
}

TEST_F(WebRequests, TimeLimitAndAbortEndASlowRequestWithoutBlockingFrames)
{
    DevServerProcess slow("slow");
    // The limit of 0.3 s belongs to this request alone. The other one sets none and is ended by
    // Abort.
    auto limited = WebRequest::Get(slow.origin() + "/probe", {.timeoutSeconds = 0.3});
    auto aborted = WebRequest::Get(slow.origin() + "/time");
    // Frames go on while both wait.
    harness.RunFrames(3);
    EXPECT_FALSE(limited->isDone());
    aborted->Abort();
    Wait(limited, 300);
    Wait(aborted, 300);
    // Running out of time counts as a connection error, while a request the caller ended has a
    // result of its own.
    EXPECT_EQ(limited->result(), WebRequest::Result::ConnectionError);
    EXPECT_EQ(aborted->result(), WebRequest::Result::Aborted);
}

// Servers that answer with 60 MB of junk, a head that never ends, or headers a byte at a time: each
// transfer stops at its limit (size or time) and nothing past the limit is held.
TEST_F(WebRequests, HostileAnswersStopAtTheirLimit)
{
    DevServerProcess huge("huge");
    DevServerProcess malformed("malformed");
    DevServerProcess trickle("trickle");
    ASSERT_FALSE(huge.origin().empty());
    struct Case {
        std::string url;
        WebRequest::Options options;
        WebRequest::Result result;
    };
    const Case cases[] = {
        {huge.origin() + "/config/serverdata.json", {.timeoutSeconds = 10.0}, WebRequest::Result::TooLarge},
        {huge.origin() + "/time", {.timeoutSeconds = 10.0, .maxBytes = 256}, WebRequest::Result::TooLarge},
        {malformed.origin() + "/probe", {.timeoutSeconds = 10.0}, WebRequest::Result::TooLarge},
        {trickle.origin() + "/probe", {.timeoutSeconds = 0.5}, WebRequest::Result::ConnectionError},
    };
    for (const Case& c : cases) {
        auto request = Wait(WebRequest::Get(c.url, c.options));
        ASSERT_TRUE(request->isDone()) << c.url;
        EXPECT_EQ(request->result(), c.result) << c.url << ": " << request->error();
        EXPECT_TRUE(request->text().empty()) << c.url;
        EXPECT_FALSE(request->error().empty()) << c.url;
    }

    // A download past its limit leaves the old file and no part of the new one.
    const std::filesystem::path file = harness.dataFolder() / "picture.png";
    std::ofstream(file) << "old";
    auto download = Wait(WebRequest::Download(huge.origin() + "/assets/promo/a.png", file, {.maxBytes = 64 * 1024}));
    EXPECT_EQ(download->result(), WebRequest::Result::TooLarge) << download->error();
    EXPECT_EQ(Read(file), "old");
    for (const auto& entry : std::filesystem::directory_iterator(harness.dataFolder()))
        EXPECT_EQ(entry.path().string().find(".part-"), std::string::npos) << entry.path();
}

// The blocking client of the SDKs' worker threads keeps the same limits, for answers to posts too.
TEST(HttpClientLimits, HostileAnswersAreToldAsTooLarge)
{
    DevServerProcess huge("huge");
    DevServerProcess malformed("malformed");
    ASSERT_FALSE(huge.origin().empty());
    const HttpClient::Response answers[] = {
        HttpClient::Post(huge.origin() + "/collect/firebase", "{}\n", "application/x-ndjson", {}, 10.0, 4096),
        HttpClient::Get(huge.origin() + "/games/saves/slot", {}, 10.0),
        HttpClient::Get(malformed.origin() + "/games/saves/slot", {}, 10.0),
    };
    for (const HttpClient::Response& answer : answers) {
        EXPECT_TRUE(answer.tooLarge) << answer.error;
        EXPECT_FALSE(answer.ok());
        EXPECT_TRUE(answer.body.empty());
    }
    const HttpClient::Response down = HttpClient::Get(DevServerProcess::DownOrigin() + "/probe", {}, 10.0);
    EXPECT_FALSE(down.ok());
    EXPECT_FALSE(down.tooLarge);
}

// A worker told to quit stops its exchange at once instead of waiting for the server's answer.
TEST(HttpClientLimits, TheStopFlagEndsAnExchangeUnderWay)
{
    DevServerProcess slow("slow");
    ASSERT_FALSE(slow.origin().empty());
    std::atomic<bool> stop{false};
    std::thread quitting([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        stop = true;
    });
    // The server holds its answer for 15 s, well inside the exchange's own limit.
    const HttpClient::Response answer = HttpClient::Post(slow.origin() + "/collect/firebase", "{}\n", "application/x-ndjson",
                                                         {}, 30.0, 4096, &stop);
    quitting.join();
    EXPECT_TRUE(answer.stopped);
    EXPECT_FALSE(answer.ok());
    EXPECT_EQ(answer.status, 0);
}

// Uses a plain harness without a NetworkSystem, so the request must be finished on return from
// Get, before a frame has run.
TEST(WebRequestWithoutNetwork, FailsAtOnce)
{
    EngineHarness harness;
    auto request = WebRequest::Get("http://127.0.0.1:1/");
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    EXPECT_EQ(request->error(), "no network in this run");
}

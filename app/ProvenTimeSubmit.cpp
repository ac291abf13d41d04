/*
 * Sends one recorded race to the games services from the command line, without building the
 * engine. It checks the options, settings and recording first, so bad input ends the run before
 * any request is made. Then it signs in, submits the claim with the recording's bytes, and turns
 * the answer into printed text and an exit code. Both requests answer through callbacks that fill
 * a local optional, and WaitFor blocks until it is filled.
 */
#include "app/ProvenTimeSubmit.h"

#include "app/BuildSettings.h"
#include "platform/sdk/GamesServicesSdk.h"
#include "race/replay/ReplayFile.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

constexpr int kBadInput = 2;
constexpr int kRefused = 3;
// How often the answers of the SDK are dispatched while waiting for them, milliseconds.
constexpr int kDispatchMilliseconds = 5;

// Returns the exit code so that a caller can report and leave in one statement.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "tiltrider: %s\n", message.c_str());
    return kBadInput;
}

// Dispatches the SDK's answers until `done` holds; the SDK's own time limits end every request.
template <typename Done>
void WaitFor(GamesServicesSdk& sdk, const Done& done)
{
    // The condition is tested before the first dispatch, so an answer that is already there costs
    // no wait.
    while (!done()) {
        sdk.DispatchCompletions();
        std::this_thread::sleep_for(std::chrono::milliseconds(kDispatchMilliseconds));
    }
}

} // namespace

int ProvenTimeSubmit::Run(const LaunchOptions& options, const std::filesystem::path& assets)
{
    if (options.services.empty())
        return Fail("--submit needs --services URL, the games services to send the time to");
    // Empty strings and optionals mean the option was not given, so an explicit --bike 0 is still
    // noticed here.
    if (!options.replay.empty() || !options.record.empty() || !options.scene.empty() || options.autopilot || options.bike)
        return Fail("--submit sends a recording as it is; leave out --replay, --record, --scene, --autopilot and --bike");
    const std::filesystem::path settingsFile =
        options.settingsFile.empty() ? assets / "build_settings.json" : std::filesystem::path(options.settingsFile);
    auto settings = BuildSettings::Load(settingsFile);
    if (!settings)
        return Fail(settings.error);
    // The origin from the command line replaces the one in the settings file, while the account
    // details still come from the file.
    const ServiceSettings services = settings.value->services.WithOrigin(options.services);
    // Without a device account the SDK would wait for the account chooser, which needs the window.
    if (services.games.playerId.empty())
        return Fail(settingsFile.string() + " names no games-services account (services.games.playerId) to send with");

    const ReplayFile::ReadResult read = ReplayFile::Load(options.submit);
    if (!read)
        return Fail("cannot send the recording " + options.submit + ": " + read.error);
    const ReplayFile& replay = *read.replay;
    // An unfinished race is bad input, settled here with code 2 without asking the server.
    if (!replay.finished)
        return Fail("the recording " + options.submit + " does not finish its race; it has no time to claim");
    // The file is read a second time as raw bytes, so what is sent is the recording itself and not
    // a re-encoding of the parsed replay. Binary mode and the stream buffer iterators keep every
    // byte, whitespace included.
    std::ifstream in(options.submit, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    GamesServicesSdk sdk({.serverUrl = services.games.serverUrl,
                          .playerId = services.games.playerId,
                          .playerName = services.games.playerName,
                          .timeoutSeconds = services.games.timeoutSeconds});
    // The callback writes to this local by reference, so the function must not return before
    // WaitFor has seen the value.
    std::optional<GamesServicesSdk::SignInStatus> signedIn;
    sdk.Authenticate([&signedIn](GamesServicesSdk::SignInStatus status) { signedIn = status; });
    WaitFor(sdk, [&signedIn] { return signedIn.has_value(); });
    // A canceled sign-in counts as a refusal, code 3; any other failure is reported as no answer,
    // code 2.
    if (*signedIn == GamesServicesSdk::SignInStatus::Canceled) {
        std::printf("refused: the games services refused the sign-in of %s\n", services.games.playerId.c_str());
        return kRefused;
    }
    if (*signedIn != GamesServicesSdk::SignInStatus::Success)
        return Fail("no games services answer at " + services.games.serverUrl);

    // Levels are counted from 0 in the recording and from 1 in the claim, so currentLevel 4 is
    // sent as level 5.
    const GamesServicesSdk::ProvenTimeClaim claim{.level = replay.currentLevel + 1,
                                                  .seconds = replay.RaceSeconds(),
                                                  .place = replay.position,
                                                  .bike = replay.bike};
    std::optional<GamesServicesSdk::ProvenTimeAnswer> answer;
    // The bytes are moved away here, but the claim is not, since it is printed after the answer
    // arrives.
    sdk.SubmitProvenTime(claim, std::move(bytes), [&answer](GamesServicesSdk::ProvenTimeAnswer a) { answer = std::move(a); });
    WaitFor(sdk, [&answer] { return answer.has_value(); });
    std::printf("claim: level %d, %.2f s, place %d, bike %d\n", claim.level, static_cast<double>(claim.seconds),
                claim.place, claim.bike);
    switch (answer->kind) {
    case GamesServicesSdk::ProvenTimeAnswer::Kind::Accepted:
        std::printf("accepted: %s\n", answer->body.c_str());
        return 0;
    case GamesServicesSdk::ProvenTimeAnswer::Kind::Refused:
        std::printf("refused: %s\n", answer->message.c_str());
        return kRefused;
    case GamesServicesSdk::ProvenTimeAnswer::Kind::NoAnswer:
        // Leaves the switch for the failure below, which keeps a server that did not answer (2)
        // apart from one that said no (3).
        break;
    }
    return Fail("no answer from the games services at " + services.games.serverUrl + ": " + answer->message);
}

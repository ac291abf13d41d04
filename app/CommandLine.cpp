/*
 * Turns the program's argument list into a LaunchOptions, or into one error message. Plain flags
 * are set directly in the loop, while options that take a value are looked up by exact spelling in
 * a table of setters, each of which converts and checks its text before storing it. Parsing stops
 * at the first error, and the result then carries no options. Conflicts between options are not
 * judged here; GameApp and ProvenTimeSubmit check those before they start.
 */
#include "app/CommandLine.h"

#include "services/hub/ServiceSettings.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace {

// Succeeds only when the whole text is one number of type T. Empty text, a leading space or plus
// sign, and values too large for T all give nullopt.
template <typename T>
std::optional<T> ParseNumber(const std::string& text)
{
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it cannot use, so "12abc" would pass as 12
    // without the comparison of end.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

const char* CommandLine::Usage()
{
    return "Usage: tiltrider [options]\n"
           "  --help               show this text\n"
           "  --headless           run without window or sound\n"
           "  --data-dir DIR       folder for the player's files\n"
           "  --settings FILE      build settings (JSON)\n"
           "  --scene NAME|INDEX   open this scene first\n"
           "  --bike N             ride bike N (0-9)\n"
           "  --autopilot          let the computer ride the player's bike\n"
           "  --frames N           stop after N frames\n"
           "  --seconds S          stop after S seconds of game time\n"
           "  --script FILE        play a scripted input timeline\n"
           "  --screenshot FILE    write a PNG of the last frame\n"
           "  --window WxH         window size in pixels (default 1280x720)\n"
           "  --services URL       reach the game's services at this origin (http://host:port)\n"
           "  --record FILE        write the race's recording to FILE\n"
           "  --replay FILE        watch a recorded race (headless: check it and print its result)\n"
           "  --submit FILE        send a recorded career race's time to the proven-time leaderboard\n"
           "                       of --services URL; exit 0 accepted, 3 refused, 2 bad input\n";
}

CommandLineResult CommandLine::Parse(const std::vector<std::string>& args)
{
    // The setters below write into this object through references, so it has to outlive the table.
    LaunchOptions o;
    using Setter = std::function<std::string(const std::string&)>;  // returns an error or ""
    // Makes a setter that stores its text unchecked. An empty value is accepted and then looks the
    // same as an option that was not given.
    const auto text = [](std::string& field) { return Setter([&field](const std::string& v) { field = v; return std::string(); }); };
    const std::map<std::string, Setter> withValue = {
        {"--data-dir", text(o.dataDir)},
        {"--settings", text(o.settingsFile)},
        {"--scene", text(o.scene)},
        {"--screenshot", text(o.screenshot)},
        {"--script", text(o.script)},
        {"--record", text(o.record)},
        {"--replay", text(o.replay)},
        {"--submit", text(o.submit)},
        {"--services",
         [&](const std::string& v) {
             if (!ServiceSettings::IsOrigin(v))
                 return std::string("--services needs an address like http://127.0.0.1:8080, got '" + v + "'");
             o.services = v;
             return std::string();
         }},
        {"--frames",
         [&](const std::string& v) {
             const auto n = ParseNumber<int>(v);
             if (!n || *n <= 0)
                 return std::string("--frames needs a positive whole number, got '" + v + "'");
             o.frames = n;
             return std::string();
         }},
        {"--seconds",
         [&](const std::string& v) {
             const auto s = ParseNumber<double>(v);
             // Written as !(s > 0) so that "nan", which from_chars accepts, is refused too;
             // isfinite then catches "inf".
             if (!s || !(*s > 0.0) || !std::isfinite(*s))
                 return std::string("--seconds needs a positive number, got '" + v + "'");
             o.seconds = s;
             return std::string();
         }},
        {"--bike",
         [&](const std::string& v) {
             const auto n = ParseNumber<int>(v);
             if (!n || *n < 0 || *n > 9)
                 return std::string("--bike needs a bike number from 0 to 9, got '" + v + "'");
             o.bike = n;
             return std::string();
         }},
        {"--window",
         [&](const std::string& v) {
             const std::size_t x = v.find('x');
             // For "800x600" x is 3, giving "800" and "600". Without an x both stay empty, and a
             // second x, as in "800x600x2", leaves "600x2", which ParseNumber refuses.
             const auto w = x == std::string::npos ? std::nullopt : ParseNumber<int>(v.substr(0, x));
             const auto h = x == std::string::npos ? std::nullopt : ParseNumber<int>(v.substr(x + 1));
             if (!w || !h || *w < 320 || *h < 240 || *w > 7680 || *h > 4320)
                 return std::string("--window needs WIDTHxHEIGHT between 320x240 and 7680x4320, got '" + v + "'");
             o.windowWidth = *w;
             o.windowHeight = *h;
             return std::string();
         }},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after --help, so a bad option later in the list still ends in an
            // error.
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--autopilot") {
            o.autopilot = true;
        } else if (const auto it = withValue.find(arg); it != withValue.end()) {
            if (i + 1 >= args.size())
                return {std::nullopt, arg + " needs a value"};
            // The increment consumes the value so the loop does not read it as an option. Whatever
            // follows is taken, even another option's name: "--scene --headless" asks for a scene
            // called "--headless".
            if (std::string error = it->second(args[++i]); !error.empty())
                return {std::nullopt, error};
        } else {
            return {std::nullopt, "unknown option '" + arg + "'"};
        }
    }
    return {o, {}};
}

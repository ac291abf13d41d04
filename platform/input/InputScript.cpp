/*
 * Builds an ordered list of input actions, either from script text or from chained calls; nothing
 * is carried out here. Load reads a file whole and hands it to Parse, which cuts it into lines,
 * drops comments and blanks and lets ParseLine fill one action per line. Both routes end in Add,
 * so the list keeps the order of the lines or calls. Text with a bad value is refused with a
 * message, while the builder calls clamp numbers into range.
 */
#include "platform/input/InputScript.h"

#include "platform/math/Mathf.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using Action = InputScript::Action;

// A size no display has: a typing slip, not a window.
constexpr int kMaxResizePixels = 16384;

std::string_view Trim(std::string_view s)
{
    // std::isspace is undefined for negative values, so bytes above 127, as in UTF-8 names, must
    // go through unsigned char first.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// A '#' at the start of the line or after white space begins a comment.
std::string_view StripComment(std::string_view line)
{
    // The white space test lets a name contain '#': "click Door#2" stays whole, while "click Door
    // #2" is cut to "click Door ".
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
            return line.substr(0, i);
    return line;
}

std::vector<std::string_view> Split(std::string_view s)
{
    // The words are views into s, not copies, so they live only as long as its text. ParseLine
    // also relies on this to find where the first word ends within the line.
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
        const std::size_t start = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
        // Trailing white space leaves i equal to start, and this test keeps an empty word out of
        // the result.
        if (i > start)
            out.push_back(s.substr(start, i - start));
    }
    return out;
}

std::optional<float> ParseNumber(std::string_view token)
{
    float value = 0.0f;
    const char* end = token.data() + token.size();
    const auto [ptr, ec] = std::from_chars(token.data(), end, value);
    // The whole token must be used up, so "2.5s" is refused. from_chars accepts "nan" and "inf";
    // the isfinite test stops them, since a NaN would slip through range checks such as v < 0,
    // which are false for it.
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Parses one non-empty line into `action`; returns the error text, empty on success.
std::string ParseLine(std::string_view line, Action& action)
{
    // The line must hold at least one word, or words[0] would not exist; Parse skips lines that
    // are empty after trimming.
    const std::vector<std::string_view> words = Split(line);
    const std::string verb = Lower(words[0]);
    const auto argCount = words.size() - 1;
    // The rest of the line after the verb, for the actions that take a name or a file.
    const std::string_view rest = Trim(line.substr(static_cast<std::size_t>(words[0].data() + words[0].size() - line.data())));

    // Returns an error text, or an empty string when the count fits. It has to pass before
    // numbers() runs, because that indexes the words without checking how many there are.
    auto expectArgs = [&](std::size_t n, std::string_view usage) -> std::string {
        if (argCount != n)
            return "\"" + verb + "\" expects " + std::string(usage);
        return {};
    };
    // Converts words 1 to n, so out needs room for n floats; it stops at the first word that is no
    // number.
    auto numbers = [&](std::size_t n, float* out) -> std::string {
        for (std::size_t i = 0; i < n; ++i) {
            const auto v = ParseNumber(words[i + 1]);
            if (!v)
                return "\"" + std::string(words[i + 1]) + "\" is not a number";
            out[i] = *v;
        }
        return {};
    };

    if (verb == "press" || verb == "release") {
        if (auto e = expectArgs(1, "one key name"); !e.empty())
            return e;
        const auto key = KeyCodeFromName(words[1]);
        if (!key)
            return "unknown key \"" + std::string(words[1]) + "\"";
        action.type = verb == "press" ? Action::Type::Press : Action::Type::Release;
        action.key = *key;
        return {};
    }
    if (verb == "tap") {
        if (auto e = expectArgs(2, "X Y in pixels"); !e.empty())
            return e;
        float v[2];
        if (auto e = numbers(2, v); !e.empty())
            return e;
        action.type = Action::Type::Tap;
        action.from = {v[0], v[1]};
        return {};
    }
    if (verb == "drag") {
        if (auto e = expectArgs(5, "X1 Y1 X2 Y2 SECONDS"); !e.empty())
            return e;
        float v[5];
        if (auto e = numbers(5, v); !e.empty())
            return e;
        if (v[4] < 0.0f)
            return "drag duration must not be negative";
        // "drag 100 360 900 360 0.5" gives from (100, 360), to (900, 360) and 0.5 seconds.
        action.type = Action::Type::Drag;
        action.from = {v[0], v[1]};
        action.to = {v[2], v[3]};
        action.seconds = v[4];
        return {};
    }
    if (verb == "tilt") {
        if (auto e = expectArgs(1, "one value in -1..1"); !e.empty())
            return e;
        float v[1];
        if (auto e = numbers(1, v); !e.empty())
            return e;
        // Out of range is an error here, unlike in Tilt(), which clamps.
        if (v[0] < -1.0f || v[0] > 1.0f)
            return "tilt " + std::string(words[1]) + " is outside -1..1";
        action.type = Action::Type::Tilt;
        action.value = v[0];
        return {};
    }
    if (verb == "wait") {
        if (auto e = expectArgs(1, "SECONDS"); !e.empty())
            return e;
        float v[1];
        if (auto e = numbers(1, v); !e.empty())
            return e;
        if (v[0] < 0.0f)
            return "wait must not be negative";
        action.type = Action::Type::Wait;
        action.seconds = v[0];
        return {};
    }
    // These two take rest instead of counted words, so a name may contain spaces, and runs of
    // spaces inside it survive.
    if (verb == "click" || verb == "screenshot") {
        if (rest.empty())
            return "\"" + verb + "\" expects " + (verb == "click" ? "an object name" : "a file name");
        action.type = verb == "click" ? Action::Type::Click : Action::Type::Screenshot;
        action.text = std::string(rest);
        return {};
    }
    if (verb == "resize") {
        if (auto e = expectArgs(1, "WIDTHxHEIGHT in pixels"); !e.empty())
            return e;
        const std::string_view size = words[1];
        // The first x splits the word: "1024x576" gives "1024" and "576". In "1024x576x2" the
        // second part is "576x2", which whole() turns into 0.
        const std::size_t x = size.find_first_of("xX");
        // Gives 0 for anything that is not one complete int, including an empty part or an
        // overflow. As 0 is below the smallest size, the range check below reports all of these
        // with one message.
        const auto whole = [](std::string_view digits) -> int {
            int value = 0;
            const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            return ec == std::errc() && ptr == digits.data() + digits.size() ? value : 0;
        };
        const int width = x == std::string_view::npos ? 0 : whole(size.substr(0, x));
        const int height = x == std::string_view::npos ? 0 : whole(size.substr(x + 1));
        if (width < 1 || height < 1 || width > kMaxResizePixels || height > kMaxResizePixels)
            return "\"" + std::string(size) + "\" is not a window size (WIDTHxHEIGHT, 1 to " +
                   std::to_string(kMaxResizePixels) + " pixels each)";
        action.type = Action::Type::Resize;
        action.to = {static_cast<float>(width), static_cast<float>(height)};
        return {};
    }
    if (verb == "quit" || verb == "kill") {
        if (auto e = expectArgs(0, "no arguments"); !e.empty())
            return e;
        action.type = verb == "quit" ? Action::Type::Quit : Action::Type::Kill;
        return {};
    }
    return "unknown action \"" + std::string(words[0]) + "\"";
}

} // namespace

InputScript& InputScript::Add(Action action)
{
    // Takes the action as it is: the clamping is done in the builder calls, so an action passed in
    // directly is not checked. Returning the script itself is what lets calls be chained.
    m_actions.push_back(std::move(action));
    return *this;
}

InputScript& InputScript::Press(KeyCode key)
{
    Action a;
    a.type = Action::Type::Press;
    a.key = key;
    return Add(std::move(a));
}

InputScript& InputScript::Release(KeyCode key)
{
    Action a;
    a.type = Action::Type::Release;
    a.key = key;
    return Add(std::move(a));
}

InputScript& InputScript::Tap(Vector2 position)
{
    Action a;
    a.type = Action::Type::Tap;
    a.from = position;
    return Add(std::move(a));
}

InputScript& InputScript::Drag(Vector2 from, Vector2 to, float seconds)
{
    Action a;
    a.type = Action::Type::Drag;
    a.from = from;
    a.to = to;
    // A negative duration becomes 0, where the text form reports an error.
    a.seconds = Mathf::Max(seconds, 0.0f);
    return Add(std::move(a));
}

InputScript& InputScript::Tilt(float x)
{
    Action a;
    a.type = Action::Type::Tilt;
    a.value = Mathf::Clamp(x, -1.0f, 1.0f);
    return Add(std::move(a));
}

InputScript& InputScript::Click(std::string objectName)
{
    Action a;
    a.type = Action::Type::Click;
    a.text = std::move(objectName);
    return Add(std::move(a));
}

InputScript& InputScript::Wait(float seconds)
{
    Action a;
    a.type = Action::Type::Wait;
    a.seconds = Mathf::Max(seconds, 0.0f);
    return Add(std::move(a));
}

InputScript& InputScript::Screenshot(std::string file)
{
    Action a;
    a.type = Action::Type::Screenshot;
    a.text = std::move(file);
    return Add(std::move(a));
}

InputScript& InputScript::Resize(int width, int height)
{
    Action a;
    a.type = Action::Type::Resize;
    // Both sides are clamped to the range the parser accepts, so Resize(0, 20000) stores 1 by
    // 16384.
    a.to = {static_cast<float>(Mathf::Clamp(width, 1, kMaxResizePixels)), static_cast<float>(Mathf::Clamp(height, 1, kMaxResizePixels))};
    return Add(std::move(a));
}

InputScript& InputScript::Quit()
{
    Action a;
    a.type = Action::Type::Quit;
    return Add(std::move(a));
}

InputScript& InputScript::Kill()
{
    Action a;
    a.type = Action::Type::Kill;
    return Add(std::move(a));
}

InputScript::ParseResult InputScript::Parse(std::string_view text, std::string_view sourceName)
{
    InputScript script;
    int lineNumber = 0;
    std::size_t pos = 0;
    // The <= allows pos to equal the size, where find and substr still work and give an empty last
    // line. After the last line pos is size + 1, which ends the loop.
    while (pos <= text.size()) {
        // Without a further newline find returns npos, and the minimum turns that into the end of
        // the text.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so the numbers in errors match the
        // file.
        ++lineNumber;
        line = Trim(StripComment(line));
        if (line.empty())
            continue;
        Action action;
        // ParseLine sets only the fields its verb uses; the line number and the defaults of the
        // others must already be in place.
        action.line = lineNumber;
        // The first error ends parsing, and the actions gathered so far are dropped: a caller gets
        // a whole script or none.
        if (std::string error = ParseLine(line, action); !error.empty())
            return {std::nullopt, std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + error};
        script.Add(std::move(action));
    }
    // Text without any action is a success too and gives an empty script.
    return {std::move(script), {}};
}

InputScript::ParseResult InputScript::Load(const std::filesystem::path& file)
{
    // A folder opens as a stream that reads nothing, which would pass for an empty script.
    std::error_code ec;
    // The overload with an error code does not throw; a missing path answers false and is then
    // reported by the failed open below.
    if (std::filesystem::is_directory(file, ec))
        return {std::nullopt, file.string() + ": is a folder, not an input script"};
    // Binary mode may leave a carriage return at each line's end; Trim removes it as white space.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {std::nullopt, file.string() + ": cannot read the input script"};
    std::ostringstream text;
    text << in.rdbuf();
    // The temporary string lasts until Parse returns, and the actions hold copies of their names,
    // so no view into the text is left behind.
    return Parse(text.str(), file.string());
}

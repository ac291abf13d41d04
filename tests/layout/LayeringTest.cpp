// The floors of the source tree, from the bottom: an include may name its own floor or one below,
// never one above. tools/, bench/ and tests/ stand outside the floors and may use any of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The order of the names is the rule itself: a name's index is its floor's height, from platform
// at 0 to app at 8. Keep the stated size equal to the number of names, as a shorter list would end
// in empty names, and the scan of an empty name would walk the whole source root.
constexpr std::array<std::string_view, 9> kFloors = {"platform", "data",  "localisation", "services", "game",
                                                     "race",     "menu",  "scenes",       "app"};
// Third-party headers that only the engine layer may include.
constexpr std::array<std::string_view, 8> kEngineOnlyHeaders = {"SDL", "epoxy/", "GL/", "btBullet", "LinearMath/",
                                                                "BulletCollision/", "curl/", "libav"};
// Source files side by side in one folder, at most.
constexpr int kRoomSize = 40;

// The target is the text between the delimiters, not resolved to a file, so the tests compare it
// by its leading folders.
struct Include {
    std::string file;  // relative to the source root
    int line = 0;
    std::string target;
    bool quoted = true;
};

// Looks up the part before the first slash: "race/replay/ReplayFile.h" gives 5. A name without a
// slash is compared whole, so a plain "Foo.h" is on no floor and gives nullopt.
std::optional<int> FloorOf(const std::string& relativePath)
{
    const std::string top = relativePath.substr(0, relativePath.find('/'));
    for (std::size_t i = 0; i < kFloors.size(); ++i)
        if (kFloors[i] == top)
            return static_cast<int>(i);
    return std::nullopt;
}

bool IsSource(const fs::path& path)
{
    return path.extension() == ".h" || path.extension() == ".cpp";
}

const fs::path& Root()
{
    static const fs::path root = TILTRIDER_SOURCE_DIR;
    return root;
}

// Every include of every source file on the floors.
const std::vector<Include>& FloorIncludes()
{
    // Scanned on the first call and kept, so the tests that share the list read the tree once.
    static const std::vector<Include> includes = [] {
        // Group 1 is the opening delimiter, which tells quotes from angle brackets, and group 2
        // the path. The anchor at the line's start keeps out an include behind a line comment.
        static const std::regex pattern(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
        std::vector<Include> found;
        for (std::string_view floor : kFloors) {
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Root() / floor)) {
                if (!entry.is_regular_file() || !IsSource(entry.path()))
                    continue;
                std::ifstream in(entry.path());
                std::string text;
                for (int number = 1; std::getline(in, text); ++number) {
                    std::smatch match;
                    // Paths are stored with forward slashes on any platform, as FloorOf and the
                    // prefix tests below rely on them.
                    if (std::regex_search(text, match, pattern))
                        found.push_back({fs::relative(entry.path(), Root()).generic_string(), number, match[2].str(),
                                         match[1].str() == "\""});
                }
            }
        }
        return found;
    }();
    return includes;
}

std::string Where(const Include& include)
{
    return include.file + ":" + std::to_string(include.line) + " includes " + include.target;
}

} // namespace

TEST(Layering, TheTreeHasItsFloors)
{
    for (std::string_view floor : kFloors)
        EXPECT_TRUE(fs::is_directory(Root() / floor)) << floor;
    // An empty scan would hold no violations and let the include tests below pass, so the number
    // found is checked too.
    EXPECT_GT(FloorIncludes().size(), 1000u) << "the scan found too little to be checking anything";
}

TEST(Layering, EveryIncludeRunsDownTheFloors)
{
    std::vector<std::string> upward;
    for (const Include& include : FloorIncludes()) {
        if (!include.quoted)
            continue;
        const std::optional<int> from = FloorOf(include.file);
        const std::optional<int> to = FloorOf(include.target);
        // Both ends must be on a floor to be judged. A race file (5) that includes a menu header
        // (6) is reported; the same floor or a lower one passes.
        if (from && to && *to > *from)
            upward.push_back(Where(include));
    }
    // The message is evaluated only when the check fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(upward.empty()) << upward.size() << " upward includes, the first: " << upward.front();
}

// The simulation (everything but the program itself) links without a window: only app/ and the
// window module itself name it.
TEST(Layering, OnlyTheProgramReachesTheWindow)
{
    std::vector<std::string> reaching;
    for (const Include& include : FloorIncludes()) {
        const bool window = include.target.starts_with("platform/window/");
        // Prefixes without an extension, so that one entry admits both the header and the source
        // file.
        const bool allowed = include.file.starts_with("app/GameApp") || include.file.starts_with("app/ScriptScreenshots") ||
                             include.file.starts_with("platform/window/");
        if (include.quoted && window && !allowed)
            reaching.push_back(Where(include));
    }
    EXPECT_TRUE(reaching.empty()) << reaching.front();
}

TEST(Layering, OnlyTheEngineLayerIncludesThirdPartyEngines)
{
    std::vector<std::string> outside;
    for (const Include& include : FloorIncludes()) {
        // Quoted names are the business of the floor test above; here only angle brackets count,
        // and platform/ is the layer that may use these headers.
        if (include.quoted || include.file.starts_with("platform/"))
            continue;
        for (std::string_view prefix : kEngineOnlyHeaders)
            if (include.target.starts_with(prefix))
                outside.push_back(Where(include));
    }
    EXPECT_TRUE(outside.empty()) << outside.front();
}

TEST(Layering, NoRoomIsCrowded)
{
    // Keyed by the file's direct parent, so a subfolder has its own count and does not add to the
    // folder that holds it.
    std::map<std::string, int> sources;
    for (std::string_view floor : kFloors)
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Root() / floor))
            if (entry.is_regular_file() && IsSource(entry.path()))
                ++sources[fs::relative(entry.path().parent_path(), Root()).generic_string()];
    for (const auto& [folder, count] : sources)
        EXPECT_LE(count, kRoomSize) << folder << " holds " << count << " source files side by side";
}

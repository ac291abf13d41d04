#pragma once
// The race scenes of this build as a replay may open them, and the check every way into a replay
// passes before any scene loads: a recording opens only a race scene of this build, with a level,
// a bike and counts that scene can have. The scene catalogue describes each race scene as it
// registers it; the REPLAYS page names a run by the scene's title.

#include <functional>
#include <map>
#include <optional>
#include <string>

struct ReplayFile;

class ReplayScenes {
public:
    struct RaceScene {
        int buildIndex = 0;
        std::string name;                 // the scene's name, e.g. "Level01"
        std::string title;                // as the menu names it: "LEVEL 1", "QUICK RACE", "FREE RIDE"
        std::optional<int> careerLevel;   // the career level (0-based) a career scene is
        // The computer riders on its grid, read from the level when first asked; -1 when its
        // level does not read.
        std::function<int()> racerCount;
    };

    // Describes a race scene of the build (replacing one at the same build index).
    static void Add(RaceScene scene);
    // The race scene at this build index of the running engine's build, or null.
    static const RaceScene* Find(int buildIndex);

    // Why this recording may not be opened, naming the field at fault; "" when it may.
    static std::string Refusal(const ReplayFile& replay);

private:
    static inline std::map<int, RaceScene> m_scenes;
};

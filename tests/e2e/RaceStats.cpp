// Race statistics over every race scene, ridden by the autopilot on a few bikes: how long the
// player leads, how often racers pass each other, where the player finishes and whether the
// computer riders finish in their grid order. A measuring tool, not a test:
//   build/default/tests/e2e/race_stats [bike ...]      (default bikes 0 5 9)

#include "data/GameDataHandler.h"
#include "game/DontDestoryV.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "race/control/Autopilot.h"
#include "race/control/controlHub.h"
#include "race/progress/RaceResults.h"
#include "race/progress/RankManager.h"
#include "scenes/SceneCatalog.h"
#include "tests/e2e/RiderRecord.h"
#include "tests/support/GameHarness.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// A swap that is undone between two samples leaves the pass counts alone, though it still shows up
// in the frame-to-frame order changes.
constexpr float kSampleSeconds = 1.0f;  // order compared this often: a pass must hold that long

// Names of the racers, leader first: the higher waypoint index is ahead, and on the same index the
// one nearer its waypoint. With A at index 3, B at index 4 and 20 away, and C at index 4 and 8
// away, the order is C, B, A. Empty while there is no RankManager.
std::vector<std::string> Order()
{
    // Sorting works on a copy, so measuring leaves the RankManager's own list in its order.
    std::vector<Player> players = RankManager::instance ? RankManager::instance->players : std::vector<Player>{};
    // The lesser key is sorted first. The sort by waypoint index that follows must be stable, or
    // racers on the same index would lose their order by distance.
    std::stable_sort(players.begin(), players.end(),
                     [](const Player& a, const Player& b) { return a.distanceToWaypoint < b.distanceToWaypoint; });
    std::stable_sort(players.begin(), players.end(),
                     [](const Player& a, const Player& b) { return a.activeWaypointIndex > b.activeWaypointIndex; });
    std::vector<std::string> names;
    for (const Player& p : players)
        names.push_back(p.name);
    return names;
}

// Pairs whose order differs between two orders; `withPlayer` false counts computer riders only.
int Passes(const std::vector<std::string>& before, const std::vector<std::string>& after, bool withPlayer)
{
    std::map<std::string, int> at;
    for (std::size_t i = 0; i < after.size(); ++i)
        at[after[i]] = static_cast<int>(i);
    int passes = 0;
    // Each pair is visited once with i ahead of j, so it counts when the later order puts i behind
    // j. From A B C to C A B gives 2: C went past both A and B.
    for (std::size_t i = 0; i < before.size(); ++i)
        for (std::size_t j = i + 1; j < before.size(); ++j) {
            if (!withPlayer && (before[i] == "YOU" || before[j] == "YOU"))
                continue;
            // A racer missing from the later order is left out; without the count checks, at[]
            // would insert it at position 0, as if it were leading.
            if (at.count(before[i]) && at.count(before[j]) && at[before[i]] > at[before[j]])
                ++passes;
        }
    return passes;
}

struct RaceStat {
    // From 0 to 1, over the frames in which the race was running.
    float leadShare = 0.0f;
    int passes = 0;
    int riderPasses = 0;
    int orderChanges = 0;  // frame-to-frame changes of the order (flicker included)
    int place = 0;
    int racers = 0;
    bool gridOrder = false;
    bool finished = false;
    int falls = 0;
    float seconds = 0.0f;  // race time
};

// Rides one scene to its end or to the frame limit. The record's owner must exist already, since
// it is dereferenced at once, and the bike, level and autopilot are set before the scene opens.
RaceStat Ride(GameHarness& game, int scene, int bike)
{
    GameData& record = *GameDataHandler::Instance->GameData;
    record.selectedbike = bike;
    // The fifteen scenes from the first career scene on map to levels 0 to 14, and scenes above
    // them use level 0. The fourth career scene gives level 3 and totLvlsPlayed 4.
    const int level = scene <= SceneCatalog::kFirstCareerScene + 14 ? scene - SceneCatalog::kFirstCareerScene : 0;
    record.totLvlsPlayed = level + 1;
    DontDestoryV::currentLevel = level;
    Autopilot::requested = true;
    game.Open(scene);
    controlHub* hub = controlHub::Find();
    RaceStat s;
    const float opened = Time::time();
    // The listener holds a reference to the local s, so it has to be removed before this function
    // returns.
    const auto hurt = controlHub::HurtClipEvent.AddListener([&s, opened] {
        if (++s.falls == 1 && std::getenv("RACE_STATS_TRACE"))
        {
            GameObject* you = GameObject::Find("YOU");
            // Stays at this huge value when the player or any other non-kinematic body is missing.
            float nearest = 1e9f;
            for (Rigidbody* other : Engine::Current().world().FindObjectsOfType<Rigidbody>())
                if (you && other->gameObject() != you && !other->isKinematic())
                    nearest = std::min(nearest, Vector3::Distance(other->position(), you->transform()->position()));
            std::printf("  fall %.1f s after the scene opened, nearest rider %.1f m\n", static_cast<double>(Time::time() - opened),
                        static_cast<double>(nearest));
        }
    });
    // Three snapshots of the order: the first one of the race, the one at the latest sample, and
    // the one of the previous counted frame.
    std::vector<std::string> grid;
    std::vector<std::string> sampled;
    std::vector<std::string> last;
    int frames = 0;
    int leading = 0;
    float nextSample = 0.0f;
    // At 60 frames a second the limit is ten minutes, so a race that never ends cannot hang the
    // run.
    for (int f = 0; f < 60 * 600 && !RaceResults::Summary().over; ++f) {
        game.RunFrames(1);
        if (std::getenv("RACE_STATS_RIDE") && f % 15 == 0)
            if (GameObject* you = GameObject::Find("YOU")) {
                const Vector3 p = you->transform()->position();
                const Vector3 e = you->transform()->eulerAngles();
                std::printf("  t=%.2f pos=(%.1f %.1f) yaw=%.0f roll=%.0f v=%.1f H=%.2f V=%.2f\n", static_cast<double>(Time::time() - opened), static_cast<double>(p.x),
                            static_cast<double>(p.z), static_cast<double>(e.y), static_cast<double>(e.z), static_cast<double>(hub ? hub->speedval : 0.0f),
                            static_cast<double>(hub ? hub->Horizontal : 0.0f), static_cast<double>(hub ? hub->Vertical : 0.0f));
            }
        // Frames before the start and after the level is completed count for nothing, so last ends
        // up holding the order of the final running frame.
        if (!hub || !hub->startRace || hub->isLevelCompleted)
            continue;
        const std::vector<std::string> order = Order();
        if (order.empty())
            continue;
        if (grid.empty()) {
            grid = order;
            sampled = order;
            nextSample = Time::time() + kSampleSeconds;
        }
        if (!last.empty() && order != last) {
            ++s.orderChanges;
            if (std::getenv("RACE_STATS_TRACE") && s.orderChanges < 40) {
                std::printf("t=%.2f", static_cast<double>(Time::time()));
                // A non-empty order means Order() found a RankManager this frame, so instance can
                // be dereferenced here.
                for (const std::string& n : order)
                    for (const Player& p : RankManager::instance->players)
                        if (p.name == n)
                            std::printf(" %s:%d:%.2f", n.c_str(), p.activeWaypointIndex, static_cast<double>(p.distanceToWaypoint));
                std::printf("\n");
            }
        }
        last = order;
        ++frames;
        leading += order.front() == "YOU" ? 1 : 0;
        if (Time::time() >= nextSample) {
            s.passes += Passes(sampled, order, true);
            s.riderPasses += Passes(sampled, order, false);
            sampled = order;
            // Stepping from the previous due time rather than from now keeps late frames from
            // stretching the interval: a race first seen at 12.0 is due at 13.0, 14.0 and so on.
            nextSample += kSampleSeconds;
        }
    }
    controlHub::HurtClipEvent.RemoveListener(hurt);
    // Counted from the opening of the scene, so the wait before the start is included.
    s.seconds = Time::time() - opened;
    const RaceResults r = RaceResults::Summary();
    s.finished = r.finished;
    s.place = r.position;
    s.racers = r.racers;
    s.leadShare = frames > 0 ? static_cast<float>(leading) / static_cast<float>(frames) : 0.0f;
    std::vector<std::string> gridRiders;
    std::vector<std::string> finalRiders;
    for (const std::string& n : grid)
        if (n != "YOU")
            gridRiders.push_back(n);
    for (const std::string& n : last)
        if (n != "YOU")
            finalRiders.push_back(n);
    // The player is left out of both lists, so riding through the field does not break the grid
    // order: A YOU B ending as YOU A B still matches. A race that never started gives false.
    s.gridOrder = !gridRiders.empty() && gridRiders == finalRiders;
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> bikes;
    for (int i = 1; i < argc; ++i)
        bikes.push_back(std::atoi(argv[i]));
    if (bikes.empty())
        bikes = {0, 5, 9};
    GameHarness game;
    OpenRiderRecord(game);
    int races = 0;
    int finished = 0;
    int wins = 0;
    int gridOrders = 0;
    double lead = 0.0;
    double passes = 0.0;
    double riderPasses = 0.0;
    double orderChanges = 0.0;
    std::map<int, int> places;
    // RACE_STATS_SCENES="18,19" rides only those scenes.
    std::vector<int> scenes;
    // atoi stops at the comma, then the inner loop skips to it and the step after it moves on to
    // the next number. An empty value adds no scene, so the full range below is used.
    if (const char* only = std::getenv("RACE_STATS_SCENES"))
        for (const char* p = only; *p;) {
            scenes.push_back(std::atoi(p));
            while (*p && *p != ',')
                ++p;
            if (*p == ',')
                ++p;
        }
    if (scenes.empty())
        for (int scene = SceneCatalog::kFirstCareerScene; scene <= SceneCatalog::kFreeRideScene; ++scene)
            scenes.push_back(scene);
    for (int bike : bikes)
        for (int scene : scenes) {
            const RaceStat s = Ride(game, scene, bike);
            std::printf("bike %d scene %2d: %s place %d/%d after %.0f s, %d falls, leads %3.0f%%, passes %3d (riders %3d), "
                        "order changes %4d%s\n",
                        bike, scene, s.finished ? "finished" : "NOT FINISHED", s.place, s.racers,
                        static_cast<double>(s.seconds), s.falls,
                        100.0 * static_cast<double>(s.leadShare), s.passes, s.riderPasses, s.orderChanges,
                        s.gridOrder ? ", riders in grid order" : "");
            ++races;
            finished += s.finished ? 1 : 0;
            wins += s.place == 1 ? 1 : 0;
            gridOrders += s.gridOrder ? 1 : 0;
            // Summed per race and divided by the number of races, so a short race weighs as much
            // as a long one: shares of 1.0 and 0.5 print as 75%.
            lead += static_cast<double>(s.leadShare);
            passes += s.passes;
            riderPasses += s.riderPasses;
            orderChanges += s.orderChanges;
            ++places[s.place];
        }
    std::printf("\n%d races, %d finished; player leads %.0f%% of race time; %.1f passes per race (%.1f among "
                "computer riders); %.0f order changes per race; riders finish in grid order in %d races; player wins %d\n",
                races, finished, 100.0 * lead / races, passes / races, riderPasses / races, orderChanges / races,
                gridOrders, wins);
    std::printf("player's places:");
    for (const auto& [place, count] : places)
        std::printf(" %d: %d", place, count);
    std::printf("\n");
    // The exit status is 0 only when every race was finished; places and passes do not affect it.
    return finished == races ? 0 : 1;
}

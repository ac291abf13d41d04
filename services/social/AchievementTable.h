#pragma once
// What the ten games-services achievements mean in this game. Four are career milestones that
// the race finish reports by level (TrackPointmy::AchivementUnlock: finishing level 2, 6, 10 or 14
// among the first three); the others are feats, looked up here when they can happen:
//
//   achievement_roadmaster      finish career level 2 among the first three   (race finish, by level)
//   achievement_sprocket        finish career level 6 among the first three   (race finish, by level)
//   achievement_road_racer      finish career level 10 among the first three  (race finish, by level)
//   achievement_gearhead        finish career level 14 among the first three  (race finish, by level)
//   achievement_stunt_master    win a career level                            (race finish)
//   achievement_megstunt_racer  hold three stars on all fifteen career levels (race finish)
//   achievement_smokey_racer    win a quick race                              (race finish)
//   achievement_stunt_trucker   win a free ride                               (race finish)
//   achievement_bumblebee       buy a bike in the garage                      (garage)
//   achievement_crazy_biker     own all ten bikes                             (garage)
//
// The names are GPGSIds names; the games-services handler turns them into the build's ids. A
// feat that holds again is reported again, which the services take as already unlocked.

#include <string_view>
#include <vector>

struct GameData;

namespace AchievementTable {

enum class RaceMode { Career, QuickRace, FreeRide };

// The feats of a finish in place (1 for a win; a place outside 1..3 is a lost race), with the
// record as the finish's award left it.
std::vector<std::string_view> ForFinish(RaceMode mode, int place, const GameData& record);
// The feats of a bike bought, with the record after the purchase.
std::vector<std::string_view> ForBikeBought(const GameData& record);

} // namespace AchievementTable

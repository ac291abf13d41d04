/*
 * Follows one racer along the waypoint line and, for the player, runs the finish. Each frame
 * Update projects the racer onto its segment, moves the segment index by at most one, and reports
 * index and remaining distance to RankManager. SetPosition has to run before the distances are
 * measured, as it sets the segment ends and the track point they use. The finish trigger starts
 * FinishRoutine, which waits, opens the finish page and pays by the place RankManager holds at
 * that moment. Coins, stars and unlocks go into the shared game record, and the awarded flag then
 * tells RaceResults that the figures are complete.
 */
#include "race/progress/TrackPointmy.h"

#include "data/GameDataHandler.h"
#include "game/DontDestoryV.h"
#include "game/GroupedNumber.h"
#include "game/RewardManager.h"
#include "game/ServiceCalls.h"
#include "game/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "race/MyGamemanagermy.h"
#include "race/bike/AngleFindingmy.h"
#include "race/control/controlHub.h"
#include "race/hud/Tween_Finishmy.h"
#include "race/progress/RankManager.h"
#include "race/progress/WaypointsManager.h"
#include "services/social/AchievementTable.h"

#include <string>

namespace {

// Null when there is no handler or no loaded record; callers then skip their saving and the race
// still ends normally.
GameData* Record()
{
    GameDataHandler* handler = GameDataHandler::Instance;
    return handler && handler->GameData ? &*handler->GameData : nullptr;
}

void Show(GameObject* go, bool shown)
{
    if (go)
        go->SetActive(shown);
}

// Each coordinate of p kept between the smaller and the larger of that coordinate of a and b.
Vector3 ClampBetween(Vector3 p, Vector3 a, Vector3 b)
{
    return {Mathf::Clamp(p.x, Mathf::Min(a.x, b.x), Mathf::Max(a.x, b.x)),
            Mathf::Clamp(p.y, Mathf::Min(a.y, b.y), Mathf::Max(a.y, b.y)),
            Mathf::Clamp(p.z, Mathf::Min(a.z, b.z), Mathf::Max(a.z, b.z))};
}

// The achievements the finish in place earned beyond its level's (AchievementTable).
void ReportFinishFeats(int place)
{
    const MyGamemanagermy* manager = MyGamemanagermy::_inst;
    const GameData* record = Record();
    if (!record)
        return;
    // Quick race is tested before free ride, as in Award, and a race without a manager counts as
    // career.
    const AchievementTable::RaceMode mode = manager && manager->isQuickrace ? AchievementTable::RaceMode::QuickRace
                                            : manager && manager->isfreeRide ? AchievementTable::RaceMode::FreeRide
                                                                             : AchievementTable::RaceMode::Career;
    for (const std::string_view feat : AchievementTable::ForFinish(mode, place, *record))
        ServiceCalls::ReportProgress(feat, 100.0);
}

// Gives null for an index outside the list, so callers can ask for the marker beyond the last one.
Transform* Marker(int index)
{
    AngleFindingmy* probe = AngleFindingmy::_inst;
    if (!probe || index < 0 || index >= static_cast<int>(probe->AngleDestination.size()))
        return nullptr;
    return probe->AngleDestination[static_cast<std::size_t>(index)];
}

} // namespace

void TrackPointmy::Awake()
{
    _inst = this;
    CheckAudioStatus();
}

void TrackPointmy::Start()
{
    ctrlHub = GameObject::Find("gameScenario");
    outsideControls = ctrlHub ? ctrlHub->GetComponent<controlHub>() : nullptr;
    // The track point is a separate object that marks the racer's projection on the line. Update
    // does nothing until it exists.
    trackPoint = GameObject::Create("TrackPoint_" + gameObject()->name);
}

void TrackPointmy::OnDestroy()
{
    if (_inst == this)
        _inst = nullptr;
}

void TrackPointmy::Update()
{
    const WaypointsManager* line = WaypointsManager::instance;
    // SetPosition and SetActiveWaypoint use the waypoint list without checking it again, so they
    // rely on this test.
    if (!line || line->waypoints.empty() || !trackPoint)
        return;
    const int before = activeWaypointIndex;
    SetPosition();
    SetActiveWaypoint();
    // A racer that has just moved on to the next segment is reported on it: with the old
    // segment's distance it would stand at the new segment's end for a frame, ahead of everyone
    // on that segment.
    if (activeWaypointIndex != before) {
        SetPosition();
        MeasureDistances();
    }
    // The player's race clock runs from the start lights to the finish line, in game seconds.
    if (isPlayer && m_raceStartSeconds < 0.0f && outsideControls && outsideControls->startRace)
        m_raceStartSeconds = Time::time();
    // Once the finish page is up, the racer is still tracked but no longer reported to the
    // ranking.
    if (LevelFinishPage && LevelFinishPage->activeInHierarchy())
        return;
    if (RankManager::instance)
        RankManager::instance->SetRank({gameObject()->name, activeWaypointIndex, distanceToEndPoint});
    // SetActiveWaypoint has just stored the index plus one, so taking one off gives the marker of
    // the segment's start: on segment 4 the stored value is 5 and the respawn position comes from
    // marker 4.
    if (isPlayer && outsideControls && MyGamemanagermy::_inst)
        if (const Transform* marker = Marker(MyGamemanagermy::_inst->myangelindex - 1))
            outsideControls->ResponingPositin = marker->position();
}

void TrackPointmy::SetPosition()
{
    const std::vector<Transform*>& points = WaypointsManager::instance->waypoints;
    const int last = static_cast<int>(points.size()) - 1;
    // The index is forced into range before it is used, which also covers a bad starting value.
    activeWaypointIndex = Mathf::Clamp(activeWaypointIndex, 0, last);
    const auto at = [&](int i) { return points[static_cast<std::size_t>(i)]->position(); };

    lineStart = at(activeWaypointIndex);
    // On the last waypoint there is no next one, so the segment shrinks to a point and both
    // measured distances become 0.
    lineEnd = activeWaypointIndex < last ? at(activeWaypointIndex + 1) : lineStart;

    const Vector3 d = lineStart - lineEnd;
    const Vector3 direction = d.magnitude() <= 0.00001f ? Vector3::zero() : d.normalized();
    // The direction runs from end to start, but it is applied twice, so the sign cancels out. With
    // the start at x = 0, the end at 10 and the racer at 3, the dot product is -3 and the offset
    // is -3 * -1 = 3.
    const Vector3 p = direction.sqrMagnitude() < Mathf::Epsilon
                          ? Vector3::zero()
                          : direction * Vector3::Dot(transform()->position() - lineStart, direction);
    // The projected point lies on the segment's line, so clamping each coordinate stops it at the
    // nearer end: a racer at x = 12 on a segment from 0 to 10 gets a track point at 10.
    if (GameObject* point = trackPoint.Get())
        point->transform()->SetPosition(ClampBetween(lineStart + p, lineStart, lineEnd));
}

void TrackPointmy::SetActiveWaypoint()
{
    const GameObject* pointObject = trackPoint.Get();
    if (!pointObject)
        return;
    MeasureDistances();

    const int last = static_cast<int>(WaypointsManager::instance->waypoints.size()) - 1;
    const int before = activeWaypointIndex;
    // The end is tested first, so on a segment short enough for both ends to be within reach the
    // racer moves on and not back.
    if (static_cast<double>(distanceToEndPoint) <= kReachedDistance) {
        if (activeWaypointIndex < last)
            ++activeWaypointIndex;
    } else if (static_cast<double>(distanceToStartPoint) <= kReachedDistance) {
        // Being near the start is not enough to step back. The index check must come first,
        // because BehindSegmentStart reads the waypoint before the current one.
        if (activeWaypointIndex > 0 && BehindSegmentStart())
            --activeWaypointIndex;
    }
    if (activeWaypointIndex != before)
        tempDistanceToEndPoint = -1.0f;

    if (!isPlayer)
        return;
    // These two shared values belong to the player's respawn, so the other racers must not write
    // them.
    if (MyGamemanagermy::_inst)
        MyGamemanagermy::_inst->myangelindex = activeWaypointIndex + 1;
    // This is the marker at the far end of the current segment, or null when the list has none
    // there.
    if (outsideControls)
        outsideControls->responTolookAt = Marker(activeWaypointIndex + 1);
}

// Uses the segment ends left by the last SetPosition, so after an index change it is only right
// once SetPosition has run again.
void TrackPointmy::MeasureDistances()
{
    const GameObject* pointObject = trackPoint.Get();
    if (!pointObject)
        return;
    const Vector3 point = pointObject->transform()->position();
    distanceToEndPoint = Vector3::Distance(lineEnd, point);
    distanceToStartPoint = Vector3::Distance(lineStart, point);
}

bool TrackPointmy::BehindSegmentStart() const
{
    // Only a racer that is back on the previous segment, short of its end, goes back to it: on
    // the outside of a corner the racer is past the end of the previous segment and before the
    // start of this one at once, and must not switch between the two every frame.
    const std::vector<Transform*>& points = WaypointsManager::instance->waypoints;
    // The caller guarantees an index of at least 1; with 0 this would read before the list.
    const Vector3 start = points[static_cast<std::size_t>(activeWaypointIndex) - 1]->position();
    const Vector3 end = points[static_cast<std::size_t>(activeWaypointIndex)]->position();
    const Vector3 d = end - start;
    const float sq = d.sqrMagnitude();
    // Comparing with the squared length asks whether the projection is below 1 without dividing.
    // For a previous segment from 0 to 10, a racer at 9 gives 90 < 100 and goes back, while one at
    // 11 gives 110 and stays. A segment of no length never takes the racer back.
    return sq > 0.0f && Vector3::Dot(transform()->position() - start, d) < sq;
}

void TrackPointmy::CheckAudioStatus()
{
    if (!isPlayer)
        return;
    // A missing setting counts as sound on, and a stored value other than 1 mutes the bike.
    if (AudioSource* audio = GetComponent<AudioSource>())
        audio->SetMute(Preferences::GetInt("soundOnoff", 1) != 1);
}

// ---------------------------------------------------------------------------------------------
// finish

void TrackPointmy::OnTriggerEnter(Collider& other)
{
    // The finished flag makes the finish run once, even if the bike touches another finish trigger
    // during the delay.
    if (isPlayer && !m_finished && other.gameObject()->CompareTag("FinishLine"))
        ReachFinishLine(*other.gameObject());
}

void TrackPointmy::ReachFinishLine(GameObject& finishLine)
{
    m_finished = true;
    // The start time is negative until the start lights have released the race, and then no race
    // time is recorded.
    if (m_raceStartSeconds >= 0.0f)
        m_raceSeconds = Time::time() - m_raceStartSeconds;
    if (outsideControls)
        outsideControls->isLevelCompleted = true;
    // The bike's trigger goes off; its body colliders stay, or it would drop through the road.
    for (Collider* own : gameObject()->GetComponents<Collider>())
        if (own->isTrigger())
            own->SetEnabled(false);
    finishLine.SetActive(false);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(static_cast<int>(SoundManager::SoundEnum::LevelComplete));
    ShowWinner();
    // Everything that depends on the place, the page and the payment waits in the coroutine; the
    // steps above take effect at the line itself.
    StartCoroutine(FinishRoutine());
}

Routine TrackPointmy::FinishRoutine()
{
    co_await WaitForSeconds{kFinishDelaySeconds};
    // The manager is fetched after the wait, so a pointer from before the delay is never used.
    MyGamemanagermy* manager = MyGamemanagermy::_inst;
    if (manager)
        manager->ShowLaps(totalLapsDone);
    // A page that is already open ends the routine here, before anything is paid.
    if (LevelFinishPage && LevelFinishPage->activeInHierarchy())
        co_return;

    Show(LevelFinishPage, true);
    if (outsideControls)
        outsideControls->speedval = 0.0f;
    if (manager)
        Show(manager->playerObject, false);
    ServiceCalls::SetReachedPage(AnalyticsHandler_Quorvel::Page::Level_Completed);
    if (Tween_Finishmy::myscript)
        Tween_Finishmy::myscript->FinishIn();
    if (outsideControls)
        outsideControls->LevlCmpltenginesoundof = true;
    ServiceCalls::ReportScore(DontDestoryV::currentLevel, "leaderboard_best_score");

    Award(RankManager::playerFinalRank);
    // Set only after Award, because RaceResults reads the stars and coins as soon as this is true.
    m_awarded = true;
    // Runs after Award, so the achievements are judged on a record that already holds this race's
    // result.
    ReportFinishFeats(RankManager::playerFinalRank);
    ServiceCalls::ShowLevelCompletedInterstitialAd();

    Handle<TrackPointmy> self(this);
    // The delayed call goes through a handle, since the tracker may be gone by the time it fires.
    Invoke(
        [self] {
            if (TrackPointmy* tracker = self.Get())
                tracker->SoundOFFBg();
        },
        kMusicOffDelaySeconds);
}

void TrackPointmy::Award(int place)
{
    const MyGamemanagermy* manager = MyGamemanagermy::_inst;
    const bool quickRace = manager && manager->isQuickrace;
    const bool freeRide = manager && manager->isfreeRide;
    // Place 0, which means no ranking has been made yet, is paid as a loss too. Past this test the
    // place is 1 to 3, which the table lookup below and PayCareer depend on.
    if (place < 1 || place > 3) {
        PayOther(kLoserCoins, "YOU LOSE");
        return;
    }
    if (quickRace)
        PayOther(kQuickRaceCoins[place - 1], nullptr);
    else if (freeRide) {
        // In free ride only the first place pays; second and third leave the coins and texts as
        // they were.
        if (place == 1)
            PayOther(kFreeRideWinCoins, "FREE RIDE");
    } else
        PayCareer(place);
}

void TrackPointmy::PayCareer(int place)
{
    const int level = DontDestoryV::currentLevel;
    if (GameData* record = Record(); record && record->winstarsInLvl && level >= 0 &&
                                     level < static_cast<int>(record->winstarsInLvl->size())) {
        (*record->winstarsInLvl)[static_cast<std::size_t>(level)] = 4 - place;
        // The entry was changed in place inside the list, so the record is told by name which list
        // was touched.
        record->NoteListEntrySet("winstarsInLvl");
    }
    // Places 1, 2 and 3 give 3, 2 and 1 stars. They are kept here for the race summary even when
    // no record could be written.
    m_starsWon = 4 - place;

    int coins = 0;
    const RewardManager* rewards = RewardManager::inst;
    // The level and the place are both checked against the reward table, and a gap in it pays 0
    // coins and logs an error, while the stars and the unlock still go ahead.
    if (rewards && level >= 0 && level < static_cast<int>(rewards->levelRewards.size()) &&
        place <= static_cast<int>(rewards->levelRewards[static_cast<std::size_t>(level)].LvlRewrsa.size()))
        coins = rewards->levelRewards[static_cast<std::size_t>(level)].LvlRewrsa[static_cast<std::size_t>(place - 1)];
    else
        Debug::LogError("TrackPointmy: no reward for place " + std::to_string(place) + " of level " +
                        std::to_string(level) + "; paying nothing");

    if (txt_reward)
        txt_reward->text = GroupedNumber(coins);
    QuickraceCoins(coins);
    MyGamemanagermy::DoubleRewardCoins = coins;
    m_coinsWon = coins;
    LvlCmpltToNxtLvlUnlock();
}

void TrackPointmy::PayOther(int coins, const char* resultText)
{
    // A null text leaves the result line as it is, which is how quick races keep theirs.
    if (resultText && txt_wintext)
        txt_wintext->text = resultText;
    QuickraceCoins(coins);
    MyGamemanagermy::DoubleRewardCoins = coins;
    m_coinsWon = coins;
    ShowWinner();
}

void TrackPointmy::ShowWinner()
{
    Show(PlayerWinnAnim, true);
    Show(PlayerDriveAnim, false);
}

// Career and free ride payments pass through here as well, so this is the one place in this class
// where coins are added to the record.
void TrackPointmy::QuickraceCoins(int mycoins)
{
    if (txt_reward)
        txt_reward->text = GroupedNumber(mycoins);
    if (GameData* record = Record())
        record->AddCoins(mycoins);
    // The total is refreshed after the record has changed, not before.
    if (MyGamemanagermy::_inst)
        MyGamemanagermy::_inst->updateTotalCoins();
    Debug::Log("Double Reward checking");
}

void TrackPointmy::LvlCmpltToNxtLvlUnlock()
{
    const int level = DontDestoryV::currentLevel;
    AchivementUnlock(level);
    // Only the newest open level raises the count: with a count of 5, finishing level 4 makes it
    // 6, while replaying level 2 leaves it at 5.
    if (GameData* record = Record(); record && level + 1 == record->totLvlsPlayed)
        ++record->totLvlsPlayed;
}

void TrackPointmy::AchivementUnlock(int currnetlevel)
{
    const char* achievement = nullptr;
    switch (currnetlevel) {
    case 1: achievement = "achievement_roadmaster"; break;
    case 5: achievement = "achievement_sprocket"; break;
    case 9: achievement = "achievement_road_racer"; break;
    case 13: achievement = "achievement_gearhead"; break;
    case 20: achievement = "achievement_megstunt_racer"; break;
    case 21: achievement = "achievement_smokey_racer"; break;
    // Levels without an achievement of their own report nothing.
    default: return;
    }
    ServiceCalls::ReportProgress(achievement, 100.0);
}

void TrackPointmy::SoundOFFBg()
{
    // The music source is expected on the second child of the sound manager, hence the test for
    // more than one child. The source is disabled and not destroyed, so it can be enabled again.
    if (SoundManager* sound = SoundManager::Instance())
        if (sound->transform()->childCount() > 1)
            if (AudioSource* music = sound->transform()->GetChild(1)->gameObject()->GetComponent<AudioSource>())
                music->SetEnabled(false);
}

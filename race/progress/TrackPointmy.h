#pragma once
// The progress tracker of one racer (the player's bike or a computer rider). Every frame it
// projects its racer onto the centre line of WaypointsManager, keeps the segment the racer is on
// and reports the progress to the ranking. The player's tracker also keeps the respawn point and
// facing target of the control record up to date, and ends the race at the finish line: one
// second after the contact it opens the level-finish page and awards stars, coins and the unlock.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

class GameObject;
class Text;
class controlHub;

class TrackPointmy : public Component {
public:
    // The orientation-marker distance below which a segment end counts as reached, metres.
    static constexpr double kReachedDistance = 0.1;
    static constexpr float kFinishDelaySeconds = 1.0f;
    static constexpr float kMusicOffDelaySeconds = 3.0f;
    // Coins by finishing place outside the career, and for any place below third.
    static constexpr int kQuickRaceCoins[3] = {2500, 1500, 1000};
    static constexpr int kFreeRideWinCoins = 1000;
    static constexpr int kLoserCoins = 500;

    static inline TrackPointmy* _inst = nullptr;

    // scene data
    int totalLapsDone = 0;   // laps shown in the lap counter once finished
    bool isPlayer = false;   // true only on the player's bike
    GameObject* LevelFinishPage = nullptr;
    GameObject* PlayerWinnAnim = nullptr;   // the celebrating rider
    GameObject* PlayerDriveAnim = nullptr;  // the riding rider
    Text* txt_reward = nullptr;   // coins won, on the level-finish page
    Text* txt_wintext = nullptr;  // result line, on the level-finish page
    bool ShowLine = false;        // debug drawing only

    // state
    int activeWaypointIndex = 0;  // the racer is on the segment from this waypoint to the next
    Vector3 lineStart;
    Vector3 lineEnd;
    Handle<GameObject> trackPoint;  // the racer's projection on its segment
    float distanceToEndPoint = 0.0f;    // metres
    float distanceToStartPoint = 0.0f;  // metres
    float tempDistanceToEndPoint = -1.0f;
    GameObject* ctrlHub = nullptr;
    controlHub* outsideControls = nullptr;

    // the per-frame steps
    void SetPosition();
    void SetActiveWaypoint();

    // Mutes the player's engine audio while the sound setting is not on; other trackers do nothing.
    void CheckAudioStatus();
    // Pays a finish reward: shows it, adds it to the player's coins and refreshes the coin text.
    void QuickraceCoins(int mycoins);
    // Achievements of the current level, then the next level's unlock when this was the newest.
    void LvlCmpltToNxtLvlUnlock();
    void AchivementUnlock(int currnetlevel);
    // Switches the race music off.
    void SoundOFFBg();

    // True once this tracker's racer crossed the finish line.
    bool finished() const { return m_finished; }
    // True once the finish routine has awarded the race; then the stars written (0 outside the
    // career's first three places) and the coins paid.
    bool awarded() const { return m_awarded; }
    int starsWon() const { return m_starsWon; }
    int coinsWon() const { return m_coinsWon; }
    // The player's time from the start lights to the finish line, in seconds; 0 before the finish.
    float raceSeconds() const { return m_raceSeconds; }

    // engine hooks
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnDestroy() override;

private:
    // Distances of the track point to the segment's ends.
    void MeasureDistances();
    // The racer stands on the previous segment, short of its end (so it really went back).
    bool BehindSegmentStart() const;
    void ReachFinishLine(GameObject& finishLine);
    Routine FinishRoutine();
    void Award(int place);
    void PayCareer(int place);
    void PayOther(int coins, const char* resultText);
    void ShowWinner();

    bool m_finished = false;
    bool m_awarded = false;
    int m_starsWon = 0;
    int m_coinsWon = 0;
    float m_raceStartSeconds = -1.0f;  // game time of the start; below 0 until the race starts
    float m_raceSeconds = 0.0f;
};

// The hub's choice of ad source: rotation steps, the next source after a failure, the
// interstitial slot's guards and the level-failed alternation.

#include "tests/services/AdsFixture.h"

#include <vector>

namespace {

// With the adapter out of the way a request only moves the schedule, so the sources it picks can
// be read off one by one.
class DetachedAdapter {
public:
    // The pointer is saved by the initialiser before the body clears it. The destructor puts it
    // back, also when an ASSERT leaves the test early.
    DetachedAdapter() : m_saved(AdmobHandler_Quorvel::Instance) { AdmobHandler_Quorvel::Instance = nullptr; }
    ~DetachedAdapter() { AdmobHandler_Quorvel::Instance = m_saved; }
    // With a copy around, the first of the two to be destroyed would bring the adapter back while
    // the other still counts on it being gone.
    DetachedAdapter(const DetachedAdapter&) = delete;
    DetachedAdapter& operator=(const DetachedAdapter&) = delete;

private:
    // Not owned: it is only put back, never deleted.
    AdmobHandler_Quorvel* m_saved;
};

enum class Kind { Interstitial, Rewarded };

// The hub's fields of one slot, so each table runs for both.
struct SlotView {
    Kind kind;
    // The accessors return references to the live fields, so a test can both read and set the hub
    // through them. They are const because only kind belongs to this struct.
    ADS& state() const { return kind == Kind::Interstitial ? hub().LoadedAd : hub().LoadedRewardedAd; }
    int& index() const { return kind == Kind::Interstitial ? hub().RequestInterstitialIndex : hub().RewardedVideoAdIndex; }
    int& count() const
    {
        return kind == Kind::Interstitial ? hub().BackupRotationalInterstitialAdsCountInGame
                                          : hub().BackupRotationalRewardedAdsCountInGame;
    }
    int& preference() const
    {
        // Static members, unlike the other fields of the slot, so they outlive a hub; the fixture
        // sets them back to -1 for each test.
        return kind == Kind::Interstitial ? PluginManager::RotationInterstitialAdsPreference
                                          : PluginManager::RotationRewardedAdsPreference;
    }
    void Rotate() const
    {
        // Plays the part of a slot whose ad has been used up. The step before left it at LOADING,
        // and a request does not start on a loading slot.
        state() = ADS::NONE;
        kind == Kind::Interstitial ? hub().RequestRotationInterstitialAd() : hub().RequestRotationRewardedAd();
    }
    // Leaves the state alone, since a failure is reported while the slot is still loading.
    void Next() const { kind == Kind::Interstitial ? hub().RequestNextInterstitialAd() : hub().RequestNextRewardedAd(); }
    void Configure(ADSHOWINGTYPE mode) const
    {
        BaseData& c = ServerDataHandler::Instance->BaseData;
        (kind == Kind::Interstitial ? c.InterstitialAdsShowingType : c.RewardedAdsShowingType) = mode;
    }
    static PluginManager& hub() { return *PluginManager::Instance; }
};

constexpr Kind kKinds[] = {Kind::Interstitial, Kind::Rewarded};

} // namespace

TEST_F(AdsGame, RotationStepsTakeTheSourcesInTurn)
{
    struct Case {
        const char* name;
        ADSHOWINGTYPE mode;
        int startPreference;
        std::vector<int> picks;
    };
    // A step moves on from the stored preference, so -1 makes the first pick 0. From 1 the back-up
    // mode returns to 0, where plain rotation would go on to 2.
    const Case cases[] = {
        {"back-up rotation alternates the two primary sources", ADSHOWINGTYPE::BACKUP_ROTATIONAL, -1, {0, 1, 0, 1, 0}},
        {"back-up rotation from 1 goes back to 0, not to 2", ADSHOWINGTYPE::BACKUP_ROTATIONAL, 1, {0}},
        {"plain rotation goes round all four", ADSHOWINGTYPE::ROTATIONAL, -1, {0, 1, 2, 3, 0}},
    };
    DetachedAdapter detached;
    for (Kind kind : kKinds) {
        const SlotView slot{kind};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            slot.Configure(c.mode);
            slot.preference() = c.startPreference;
            std::vector<int> picks;
            for (std::size_t step = 0; step < c.picks.size(); ++step) {
                slot.Rotate();
                // The preference must follow the index, because the next step starts from it.
                EXPECT_EQ(slot.index(), slot.preference());
                EXPECT_EQ(slot.state(), ADS::LOADING);
                picks.push_back(slot.index());
            }
            EXPECT_EQ(picks, c.picks) << (kind == Kind::Interstitial ? "interstitial" : "rewarded");
        }
    }
}

TEST_F(AdsGame, FailuresMoveToTheOtherPrimaryThenTheBackUpsThenAround)
{
    struct Case {
        const char* name;
        int startPreference;  // the rotation step then requests from startPreference + 1
        std::vector<int> tries;
    };
    // With -1 the rotation step requests 0, so the first failure goes to 1, the other primary,
    // then to the back-ups 2 and 3. With 0 it requests 1 and the first failure goes to 0. After 3
    // both rows run 0, 1, 2.
    const Case cases[] = {
        {"from index 0", -1, {1, 2, 3, 0, 1, 2}},
        {"from index 1", 0, {0, 2, 3, 0, 1, 2}},
    };
    DetachedAdapter detached;
    for (Kind kind : kKinds) {
        const SlotView slot{kind};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            slot.preference() = c.startPreference;
            slot.Rotate();
            std::vector<int> tries;
            for (std::size_t failure = 0; failure < c.tries.size(); ++failure) {
                slot.Next();
                EXPECT_EQ(slot.preference(), slot.index());
                tries.push_back(slot.index());
            }
            EXPECT_EQ(tries, c.tries) << (kind == Kind::Interstitial ? "interstitial" : "rewarded");
        }
    }
}

TEST_F(AdsGame, RewardedFailureAtTheLastSourceWithTheCounterFullWrapsToTheFirst)
{
    DetachedAdapter detached;
    hub().LoadedRewardedAd = ADS::LOADING;
    hub().RewardedVideoAdIndex = 3;
    hub().BackupRotationalRewardedAdsCountInGame = 4;
    hub().RequestNextRewardedAd();
    EXPECT_EQ(hub().RewardedVideoAdIndex, 0);
    // The count restarts at 1, not 0: the new request at index 0 is already counted.
    EXPECT_EQ(hub().BackupRotationalRewardedAdsCountInGame, 1);
    EXPECT_EQ(PluginManager::RotationRewardedAdsPreference, 0);
}

TEST_F(AdsGame, ARequestWaitsForTheSlotToBeFree)
{
    struct Case {
        ADS before;
        ADS after;
    };
    // A request under way or a ready ad keeps the slot as it is; an idle or given-up slot loads.
    const Case cases[] = {{ADS::ADMOB, ADS::ADMOB}, {ADS::LOADING, ADS::LOADING}, {ADS::NONE, ADS::LOADING},
                          {ADS::NEWREQUEST, ADS::LOADING}};
    DetachedAdapter detached;
    for (const Case& c : cases) {
        hub().LoadedAd = c.before;
        // Starts at 3 so that a request that went through shows as a change to 0, while a refused
        // one leaves 3.
        hub().RequestInterstitialIndex = 3;
        // two race starts in a row
        hub().RequestInterstitial(0);
        // For the idle slots this second call already finds LOADING and must change nothing.
        hub().RequestInterstitial(0);
        EXPECT_EQ(hub().LoadedAd, c.after) << static_cast<int>(c.before);
        EXPECT_EQ(hub().RequestInterstitialIndex, c.after == c.before ? 3 : 0);
    }
    // A position past the list leaves the slot idle.
    hub().LoadedAd = ADS::NONE;
    // The last source has index 3, so 4 is the first position outside the list.
    hub().RequestInterstitial(4);
    EXPECT_EQ(hub().LoadedAd, ADS::NONE);
    // Offline a rewarded request does not start.
    hub().isInternetAvailable = false;
    // The rewarded slot is still NONE from the fixture's set-up, so being offline is what stops
    // this request.
    hub().RequestRewardedVideoAd(0);
    EXPECT_EQ(hub().LoadedRewardedAd, ADS::NONE);
}

TEST_F(AdsGame, AlternatingLevelFailedAdsShowOnTheOddFailuresOnly)
{
    config().isalterAds = true;
    const bool shownAt[] = {true, false, true, false, true};  // failures 1 to 5
    // Counts the line of one analytics service only, as a page event writes a line for each of
    // them.
    const auto pageEvents = [] {
        int count = 0;
        for (const LogEntry& entry : LogCapture::Entries())
            count += entry.message == "Analytics firebase: LF_page" ? 1 : 0;
        return count;
    };
    int shown = 0;
    for (std::size_t failure = 0; failure < std::size(shownAt); ++failure) {
        SCOPED_TRACE("failure " + std::to_string(failure + 1));
        const bool expected = shownAt[failure];
        // An interstitial ready for each failure, so the alternation alone decides the show.
        hub().LoadedAd = ADS::NONE;
        hub().lastShown = 100.0f;
        hub().RequestInterstitial(0);
        Settle();
        // Makes sure an ad was ready, so on an even failure a missing ad can only come from the
        // alternation.
        ASSERT_EQ(hub().LoadedAd, ADS::ADMOB);
        hub().ShowLevelFailedInterstitialAd();
        shown += expected ? 1 : 0;
        // The log is not cleared between rounds, so the counts add up: 1, 1, 2, 2, 3 over the five
        // failures.
        EXPECT_EQ(LogCapture::Count(LogLevel::Error, "Level Failed Ad Called"), shown);
        EXPECT_EQ(pageEvents(), shown);
        // Runs just past the delay on the even failures too, so an ad that came late would be
        // noticed.
        game.RunFor(config().AdsDelay.LevelFailedDelay + 0.1);
        EXPECT_EQ(FullScreenAdShown(), expected);
        if (FullScreenAdShown()) {
            // The ad waits for its close button. Left open, it would still be found in the next
            // round, where none is expected.
            ASSERT_TRUE(input.Click("Ad_Close"));
            Settle();
        }
    }
    // Failures without an ad are counted as well: 5 here, with 3 ads shown.
    EXPECT_EQ(PluginManager::LevelFailCount, 5);
}

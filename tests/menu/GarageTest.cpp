/*
 * Covers the garage of the menu and the camera rig that orbits the bike. The Garage tests set up a
 * player record, reopen the menu so that it takes the record in, show a bike and then check texts,
 * buttons, coins and ownership after clicks or taps. How the garage was entered matters
 * throughout: opened from home it is for browsing only, and opened on the way to a race a tap on
 * the bike buys or rides it. The BikeStats test works on bike models without a menu, and the Orbit
 * tests run the rig alone and step it frame by frame.
 */
#include "game/GroupedNumber.h"
#include "menu/garage/BikeSelection.h"
#include "menu/garage/CameraTouchMovementControl.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/bike/BikeCatalogue.h"
#include "race/bike/BikeStats.h"
#include "tests/menu/MenuFixture.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

class Garage : public MenuFixture {
protected:
    void OpenForBrowsing() { menu().ButtonName("HomeToBikeSelection"); }
    // Jumps straight to a bike without clicking through the others. Setting the index alone
    // changes nothing on screen; CurrentBikeModer refreshes the model, texts and buttons.
    void Show(int bike)
    {
        menu().currentbike = bike;
        menu().CurrentBikeModer();
    }
    // The screen point of a garage model's middle.
    static Vector2 ScreenPointOf(const GameObject* model)
    {
        // Aims 0.6 units above the model's origin, so that the tap meets its body. The result
        // holds for the camera's present view, so it is worked out again for each tap.
        const Vector3 p = Camera::main()->WorldToScreenPoint(model->transform()->position() + Vector3{0, 0.6f, 0});
        return {p.x, p.y};
    }
};

TEST_F(Garage, BrowsingStopsAtBothEndsAndLeavesTheSelectedBikeAlone)
{
    OpenForBrowsing();
    // Twelve clicks are more than the nine steps between the first and last of the ten bikes, so
    // the surplus ones must be accepted without moving past the end.
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(Click("Nextbike"));
    EXPECT_EQ(menu().currentbike, 9);
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(Click("priviousBike"));
    EXPECT_EQ(menu().currentbike, 0);
    // Five steps on and one back leave bike 4 on show, while the record still names bike 0 as the
    // selected one.
    for (int i = 0; i < 5; ++i)
        Click("Nextbike");
    Click("priviousBike");
    EXPECT_EQ(record().selectedbike, 0);
}

TEST_F(Garage, TextsShowRatingNumberAndPrice)
{
    // Without worked-out ratings every bar shows the bike's one catalogue rating.
    menu().bikeRatings.clear();
    const char* const percent[] = {"10 %", "20 %", "30 %", "40 %", "50 %", "60 %", "70 %", "80 %", "90 %", "100 %"};
    // The free first bike is the player's: it shows no price.
    const char* const price[] = {"OWNED",   "30,000",  "50,000",  "100,000", "150,000",
                                 "200,000", "300,000", "500,000", "750,000", "1,000,000"};
    for (int bike = 0; bike < 10; ++bike) {
        Show(bike);
        for (const Text* range : menu().txt_range)
            EXPECT_EQ(range->text, percent[bike]);
        EXPECT_EQ(menu().txt_bikenumber->text, std::to_string(bike + 1) + "/10");
        EXPECT_EQ(menu().txt_bikecost->text, price[bike]);
        // Exactly one of the ten models may be active, the one being shown.
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(menu().AllbikesSet[static_cast<std::size_t>(k)]->activeSelf(), k == bike);
    }
    // The bars move to their value over time, so they are read only after the animation has had
    // time to finish.
    game.RunFor(1.2);
    EXPECT_NEAR(menu().powerimgs[0]->fillAmount(), 1.0f, 1e-4f) << "the bars fill to the last bike's rating";
}

TEST_F(Garage, BarsShowTheRatingsOfEachBikesModel)
{
    const BikeCatalogue catalogue = BikeCatalogue::LoadInstalled();
    // Filled when bike 0 is handled, which is why 0 must stay first in the list; the dearer bikes
    // are compared with it.
    std::array<float, 4> first{};
    for (const int bike : {0, 4, 9}) {
        Show(bike);
        game.RunFor(1.2);
        const std::array<float, 4> ratings = BikeStats::Of(catalogue.Get(bike)).Ratings();
        if (bike == 0)
            first = ratings;
        for (std::size_t b = 0; b < 4; ++b) {
            // Text and bar both follow the rounded percentage: a rating of 0.456 shows "46 %" and
            // fills the bar to 0.46.
            const int percent = static_cast<int>(std::lround(ratings[b] * 100.0f));
            EXPECT_EQ(menu().txt_range[b]->text, std::to_string(percent) + " %") << bike << " bar " << b;
            EXPECT_NEAR(menu().powerimgs[b]->fillAmount(), static_cast<float>(percent) / 100.0f, 1e-3f);
            EXPECT_GE(ratings[b], first[b]) << "a dearer bike rates no worse";
        }
        // Four equal bars would mean that the single catalogue rating was shown instead of values
        // worked out from the model.
        EXPECT_FALSE(ratings[0] == ratings[1] && ratings[1] == ratings[2] && ratings[2] == ratings[3])
            << "the bars of bike " << bike << " differ";
    }
}

TEST(BikeStats, FollowTheModelsEngineBrakesAndTyres)
{
    BikeModel base = BikeCatalogue::BuiltIn(0);
    const BikeStats stats = BikeStats::Of(base);
    EXPECT_GT(stats.topSpeedKmh, 90.0f);
    EXPECT_LT(stats.topSpeedKmh, 160.0f);
    struct Case {
        const char* change;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*apply)(BikeModel&);
        int rises;  // the rating that goes up
    };
    const Case cases[] = {{"less drag", [](BikeModel& m) { m.airRes *= 0.5f; }, 0},
                          {"lighter", [](BikeModel& m) { m.mass *= 0.8f; }, 1},
                          {"grippier", [](BikeModel& m) { m.sideGrip += 0.2f; }, 2},
                          {"stronger brake", [](BikeModel& m) { m.frontBrakePower *= 1.3f; }, 3}};
    for (const Case& c : cases) {
        // Each change is applied to a fresh copy, so the effects do not add up. The comparison is
        // strict, so a rating that merely stays equal fails.
        BikeModel changed = base;
        c.apply(changed);
        EXPECT_GT(BikeStats::Of(changed).Ratings()[static_cast<std::size_t>(c.rises)],
                  stats.Ratings()[static_cast<std::size_t>(c.rises)])
            << c.change;
    }
}

TEST_F(Garage, BuyingNeedsTheFullPrice)
{
    struct Case {
        int bike;
        int coins;
        bool bought;
    };
    // The first two cases hold exactly the price, 1,000,000 and 30,000, and end with 0 coins; the
    // last is one coin short and must change nothing.
    const Case cases[] = {{9, 1000000, true}, {1, 30000, true}, {1, 29999, false}};
    for (const Case& c : cases) {
        // The record is written before Reopen so that the menu starts from these coins and with no
        // bought bikes.
        SetRecord(c.coins, 1, {});
        Reopen();
        OpenForBrowsing();
        Show(c.bike);
        ASSERT_TRUE(Click("btnBuy"));
        // A purchase the coins reach asks first; one they do not reach says so instead.
        EXPECT_EQ(Shown(menu().buyConfirm), c.bought);
        if (c.bought) {
            ASSERT_TRUE(Click("Btn_ConfirmBuy"));
        }
        EXPECT_FALSE(Shown(menu().buyConfirm));
        EXPECT_EQ(record().myGameCoins, c.bought ? c.coins - menu().bikesCost[static_cast<std::size_t>(c.bike)] : c.coins);
        EXPECT_EQ((*record().bikes)[static_cast<std::size_t>(c.bike)], c.bought ? 1 : 0);
        // Buying also makes the bike the selected one; without a purchase the selection stays on
        // bike 0.
        EXPECT_EQ(record().selectedbike, c.bought ? c.bike : 0);
        EXPECT_EQ(Shown(menu().btn_raceStart), c.bought);
        EXPECT_EQ(Shown(menu().btnBuy), !c.bought);
        EXPECT_EQ(menu().txt_totalcoins->text, GroupedNumber(record().myGameCoins));
    }
}

TEST_F(Garage, AnOwnedBikeIsNeverChargedAgain)
{
    SetRecord(5000, 1, {});
    Reopen();
    Show(0);
    // Called directly because an owned bike offers no buy button; the method itself has to refuse
    // the charge.
    menu().BuySelectedBike();
    EXPECT_EQ(record().myGameCoins, 5000);
    // A first-run record has no ownership list yet; bike 0 is still the player's.
    record().bikes.reset();
    Show(0);
    EXPECT_TRUE(Shown(menu().btn_raceStart));
    menu().BuySelectedBike();
    EXPECT_EQ(record().myGameCoins, 5000);
}

// On the way to a race the garage opens on the bike the player rides (or, when that one is not
// theirs, the first they own), marks it, never prices an owned bike and always offers RIDE for it.
TEST_F(Garage, OnTheWayToARaceItOpensOnTheRiddenBikeAndMarksOwnership)
{
    struct Case {
        const char* what;
        std::vector<int> owned;  // besides bike 0
        int selected;
        int opensOn;
    };
    const Case cases[] = {
        {"first run", {}, 0, 0},
        {"a bought bike ridden", {3}, 3, 3},
        {"a bike not owned in the record", {2}, 7, 0},
        {"a selection out of range", {}, 42, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetRecord(5000, 1, {});
        // Makes a list of ten zeros in place of whatever the record held, then marks bike 0 and
        // the case's own bikes as owned.
        record().bikes.emplace(10, 0);
        (*record().bikes)[0] = 1;
        for (int bike : c.owned)
            (*record().bikes)[static_cast<std::size_t>(bike)] = 1;
        Reopen();
        // Set after Reopen, so the garage is opened with precisely this value, including the ones
        // that are not owned or out of range.
        record().selectedbike = c.selected;
        menu().currentbike = 9;  // left on another bike by browsing
        menu().ButtonName("quickRace");
        EXPECT_EQ(menu().currentbike, c.opensOn);
        // In the third case bikes 0 and 2 are owned and 7 is selected, so the garage falls back to
        // bike 0 and marks it "OWNED", since it is not the one recorded as ridden.
        const bool ridden = c.opensOn == c.selected;
        EXPECT_EQ(menu().txt_bikeState->text, ridden ? "SELECTED" : "OWNED");
        EXPECT_EQ(menu().txt_bikecost->text, "OWNED");
        EXPECT_FALSE(Shown(menu().priceCoin));
        EXPECT_TRUE(Shown(menu().btn_raceStart));
        EXPECT_TRUE(Shown(menu().BikeSeltStarBtn));
        EXPECT_FALSE(Shown(menu().btnBuy));

        // Browsing on to a bike for sale: its price and the buy button, no ride.
        menu().currentbike = 9;
        menu().CurrentBikeModer();
        EXPECT_EQ(menu().txt_bikeState->text, "FOR SALE");
        EXPECT_EQ(menu().txt_bikecost->text, "1,000,000");
        EXPECT_TRUE(Shown(menu().priceCoin));
        EXPECT_FALSE(Shown(menu().btn_raceStart));
        EXPECT_TRUE(Shown(menu().btnBuy));
        // Leaves the garage again so that the next case starts from outside it.
        menu().ButtonName("BikeSelectToBack");
    }
}

TEST_F(Garage, TappingTheBikeRidesOrBuysOnlyOnTheWayToARace)
{
    // 40,000 coins cover the 30,000 of bike 1 and leave 10,000, the balance checked after the
    // purchase.
    SetRecord(40000, 1, {}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Reopen();
    GameObject* model1 = menu().AllbikesSet[1];

    // Browsing: the tap is ignored.
    OpenForBrowsing();
    Show(1);
    input.Tap(ScreenPointOf(model1).x, ScreenPointOf(model1).y);
    EXPECT_EQ(record().myGameCoins, 40000);
    menu().ButtonName("BikeSelectToBack");

    // Race-bound: a bike not owned is bought, the garage stays.
    menu().ButtonName("RaceBtn");
    menu().ButtonName("quickRace");
    Show(1);
    const BoxCollider* collider = model1->GetComponent<BoxCollider>();
    ASSERT_NE(collider, nullptr);
    // The tap is matched against this collider, so it has to be enabled for the shown bike.
    EXPECT_TRUE(collider->enabled());
    input.Tap(ScreenPointOf(model1).x, ScreenPointOf(model1).y);
    EXPECT_EQ(record().myGameCoins, 40000) << "not before the player confirms";
    ASSERT_TRUE(Shown(menu().buyConfirm));
    ASSERT_TRUE(Click("Btn_ConfirmBuy"));
    EXPECT_EQ(record().myGameCoins, 10000);
    EXPECT_EQ(game.scenes().activeScene().name, "MenuScene");

    // Now owned: the tap starts the quick race with it.
    input.Tap(ScreenPointOf(model1).x, ScreenPointOf(model1).y);
    EXPECT_EQ(LoadedRaceScene(), SceneCatalog::kQuickRaceScene);
    EXPECT_EQ(record().selectedbike, 1);
}

TEST_F(Garage, TapsOnButtonsAndUnknownModelsDoNotReachTheBike)
{
    GameObject* bikes = GameObject::Find("GarageBikes");
    ASSERT_NE(bikes, nullptr);
    BikeSelection* selection = bikes->GetComponent<BikeSelection>();
    ASSERT_NE(selection, nullptr);
    std::vector<Vector2> asked;
    // Stands in for the hit test: it notes each point it is asked about and always answers with a
    // name that belongs to none of the ten bikes.
    selection->picker = [&](Vector2 at) -> std::optional<std::string> {
        asked.push_back(at);
        return std::string("Body11");
    };
    menu().ButtonName("RaceBtn");
    menu().ButtonName("quickRace");
    Show(1);              // not owned, and no coins to buy it
    // A tap that lands on a button must be used up there, so the picker is not asked at all.
    input.Tap(885, 80);  // the buy button
    EXPECT_TRUE(asked.empty());
    input.Tap(900, 620);  // empty floor
    // Here the picker is asked once, but its unknown name leads to no purchase and no race.
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(game.scenes().activeScene().name, "MenuScene");
    // Names are matched whole: "Body1 (1)" is bike 0 and "Body10" is bike 9, but "Body1", the
    // beginning of both, is no bike.
    EXPECT_EQ(BikeSelection::BikeIndexOf("Body1 (1)"), 0);
    EXPECT_EQ(BikeSelection::BikeIndexOf("Body10"), 9);
    EXPECT_EQ(BikeSelection::BikeIndexOf("Body1"), -1);
}

// The orbit rig alone, with the headless engine's steady 60 frames a second.
class Orbit : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameObject* go = GameObject::Create("Rig");
        // The camera is made a child before the control is added, so that the control finds it
        // when it starts in the frame below.
        GameObject::Create("Camera", go->transform());
        rig = go->AddComponent<CameraTouchMovementControl>();
        game.RunFrames(1);
    }
    float Pitch() const { return rig->transform()->eulerAngles().x; }
    float Yaw() const { return rig->transform()->eulerAngles().y; }

    GameHarness game;
    // Built from the game, so it must be declared after it.
    InputDriver input{game};
    CameraTouchMovementControl* rig = nullptr;
};

TEST_F(Orbit, RecordsItsCameraAndTheTouchBand)
{
    EXPECT_EQ(rig->cameraObject, GameObject::Find("Camera"));
    EXPECT_EQ(rig->touchLeftLimit, 0.0f);
    EXPECT_EQ(rig->touchRightLimit, 1280.0f);
}

TEST_F(Orbit, TurnSpeedsDieAwayPerFrame)
{
    // The speed is reduced first and then applied: 10 becomes 9.5 and the yaw grows by 9.5, not
    // 10. The vertical speed loses a tenth per frame instead of a twentieth, so after ten frames
    // about 5.99 and 3.49 are left.
    rig->xOffset = 10.0f;
    rig->yOffset = 10.0f;
    const float yaw = Yaw();
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(rig->xOffset, 9.5f);
    EXPECT_FLOAT_EQ(rig->yOffset, 9.0f);
    EXPECT_NEAR(Yaw(), yaw + 9.5f, 1e-3f);
    game.RunFrames(9);
    EXPECT_NEAR(rig->xOffset, 10.0f * std::pow(0.95f, 10.0f), 1e-4f);
    EXPECT_NEAR(rig->yOffset, 10.0f * std::pow(0.9f, 10.0f), 1e-4f);
}

TEST_F(Orbit, AQuickDragKeepsTurningAfterRelease)
{
    // Moves 300 pixels in a tenth of a second. The release ends the touch but leaves the turn
    // speed, which then dies away by the usual 0.95 per frame.
    input.Drag({400, 300}, {700, 300}, 0.1f);
    EXPECT_FALSE(rig->isSingleTouchEnabled);
    const float speed = rig->xOffset;
    EXPECT_GT(speed, 1.0f);
    const float yaw = Yaw();
    game.RunFrames(1);
    EXPECT_NEAR(rig->xOffset, speed * 0.95f, 1e-4f);
    // Yaw wraps at 360, so a turn from 359 to 2 is worked out as 2 - 359 + 360 = 3.
    EXPECT_GT(std::fmod(Yaw() - yaw + 360.0f, 360.0f), 0.0f);
}

TEST_F(Orbit, TouchesOutsideTheBandDoNotDrag)
{
    // The drag starts at 100, left of the band, and ends inside it at 600; the starting point
    // decides, so nothing turns.
    rig->touchLeftLimit = 200.0f;
    input.Drag({100, 300}, {600, 300}, 0.1f);
    EXPECT_EQ(rig->xOffset, 0.0f);
}

TEST_F(Orbit, PitchStaysWithinFiftyAndEighty)
{
    struct Case {
        float startPitch;
        float yOffset;
        float expected;
    };
    // Columns are start pitch, vertical speed and resulting pitch. A start of -10 reads back as
    // 350 degrees and is therefore cut to 80, not raised to 50. A positive speed lowers the pitch,
    // so 60 with 100 ends on the lower limit.
    const Case cases[] = {
        {65, 0, 65}, {30, 0, 50}, {0, 0, 50}, {85, 0, 80}, {-10, 0, 80}, {60, 100, 50}, {60, -100, 80},
    };
    for (const Case& c : cases) {
        rig->transform()->SetEulerAngles({c.startPitch, 30, 0});
        // Both speeds outlast a frame, so they are set anew for each case.
        rig->xOffset = 0.0f;
        rig->yOffset = c.yOffset;
        game.RunFrames(1);
        EXPECT_NEAR(Pitch(), c.expected, 1e-3f) << c.startPitch << " " << c.yOffset;
    }
    // The last case left the pitch at 80, and the strong downward turn now stops at the rig's own
    // 60 before it gets to the fixed 50.
    rig->yMinLimit = 60.0f;
    rig->yOffset = 100.0f;
    game.RunFrames(1);
    EXPECT_NEAR(Pitch(), 60.0f, 1e-3f) << "the rig's own limits apply inside the fixed range";
}

TEST_F(Orbit, EasesTowardsItsTarget)
{
    rig->transform()->SetLocalPosition({1, 0, 0});
    rig->targetPos = Vector3::zero();
    game.RunFrames(1);
    // One frame lasts a sixtieth of a second and takes 2/60 off the distance of 1, leaving about
    // 0.967.
    EXPECT_NEAR(rig->transform()->localPosition().x, 1.0f - 2.0f / 60.0f, 1e-4f);
}

} // namespace

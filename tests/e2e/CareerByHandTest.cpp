// Every career level ridden by a rider that plays as a person does (PersonRider): on the first
// bike and on the last, steering with arrow-key taps or with the phone's tilt. Each sweep finishes
// all fifteen levels without a fall. One test per sweep, so a run of the suite spreads them.

#include "data/GameDataHandler.h"
#include "game/DontDestoryV.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "race/control/Autopilot.h"
#include "race/control/BikeControls_v.h"
#include "race/control/controlHub.h"
#include "race/progress/RaceResults.h"
#include "scenes/SceneCatalog.h"
#include "scenes/race/LevelData.h"
#include "tests/e2e/PersonRider.h"
#include "tests/e2e/RiderRecord.h"
#include "tests/support/GameHarness.h"
#include "tests/support/InputDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Rides one bike with one way of steering through all the levels in a single game. For each level
// the test writes the record, opens the scene, and hands a new PersonRider the bike, body, lap
// progress and buttons it needs. The rider then plays by itself until the race is over or a fall
// is counted. A fall or an unfinished race fails the test but lets the later levels run, while a
// missing object or a timeout ends the sweep.
constexpr int kCareerLevels = 15;

float LevelRoadWidth(int level)
{
    char file[32];
    // Levels count from 0 and files from 1, so level 0 reads Level01.json. If the file can't be
    // loaded, the width falls back to 12 m, PersonRider's own default.
    std::snprintf(file, sizeof file, "/assets/levels/Level%02d.json", level + 1);
    const auto read = LevelData::Load(std::string(TILTRIDER_SOURCE_DIR) + file);
    return read ? read.value->roadWidth : 12.0f;
}

struct Sweep {
    int bike;
    PersonRider::Steering steering;
    // Serves as the test's suffix too, so it must be unique and hold only characters GoogleTest
    // accepts in a name.
    const char* name;
};

class CareerByHand : public ::testing::TestWithParam<Sweep> {
protected:
    // Runs after a failed ASSERT as well, so the shared autopilot flag is cleared for the next
    // test.
    void TearDown() override { Autopilot::requested = false; }
};

TEST_P(CareerByHand, FinishesEveryLevelWithoutAFall)
{
    const Sweep sweep = GetParam();
    GameHarness game;
    InputDriver input(game);
    OpenRiderRecord(game);
    ASSERT_TRUE(GameDataHandler::Instance && GameDataHandler::Instance->GameData);
    int falls = 0;
    const auto hurt = controlHub::HurtClipEvent.AddListener([&] { ++falls; });
    Autopilot::requested = false;

    for (int level = 0; level < kCareerLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        GameData& record = *GameDataHandler::Instance->GameData;
        record.selectedbike = sweep.bike;
        record.totLvlsPlayed = level + 1;
        DontDestoryV::currentLevel = level;
        // A tilting rider can leave the phone leaned over at the end of a level; it is levelled
        // before the next one opens.
        input.Tilt(0.0f);
        game.Open(SceneCatalog::kFirstCareerScene + level);
        GameObject* you = GameObject::Find("YOU");
        GameObject* canvas = GameObject::Find("RaceCanvas");
        ASSERT_TRUE(you && canvas);
        PersonRider* rider = you->AddComponent<PersonRider>();
        rider->steering = sweep.steering;
        rider->bike = you->GetComponent<pro_bike5>();
        rider->body = you->GetComponent<Rigidbody>();
        rider->progress = you->GetComponent<BikeLapProgress>();
        rider->buttons = canvas->GetComponent<BikeControls_v>();
        rider->roadWidth = LevelRoadWidth(level);
        // Gathered once, after the scene has opened. Kinematic bodies are left out, so the rider
        // steers round only those that physics moves.
        for (Rigidbody* other : game.world().FindObjectsOfType<Rigidbody>())
            if (other != rider->body && !other->isKinematic())
                rider->others.push_back(other);
        const int fallsBefore = falls;
        // Nobody revives the rider here, so the first fall ends the wait. A fall makes the
        // condition true, which leaves this assertion to catch only a race that runs out of
        // frames.
        ASSERT_TRUE(game.RunUntil([&] { return RaceResults::Summary().over || falls > fallsBefore; }, kLongestRaceFrames))
            << RaceResults::Summary().ToString();
        const RaceResults r = RaceResults::Summary();
        // Taken where the race stopped, which after a fall shows whether another rider was close.
        // With no others it stays at 1e9.
        float nearest = 1e9f;
        for (Rigidbody* other : rider->others)
            nearest = std::min(nearest, Vector3::Distance(other->position(), rider->body->position()));
        if (falls > fallsBefore)
            for (const std::string& line : rider->contacts)
                std::printf("  %s\n", line.c_str());
        EXPECT_EQ(falls, fallsBefore) << "fell at " << rider->progress->distance() << " m, " << rider->bike->bikeSpeed
                                      << " km/h, nearest rider " << nearest << " m";
        EXPECT_TRUE(r.finished) << r.ToString();
        std::printf("%s level %d: place %d/%d, %.1f s scene clock, %d key presses, %d brake presses\n", sweep.name, level + 1,
                    r.position, r.racers, Time::time(), rider->keyPresses, rider->brakePresses);
    }
    controlHub::HurtClipEvent.RemoveListener(hurt);
}

INSTANTIATE_TEST_SUITE_P(
    Riders, CareerByHand,
    ::testing::Values(Sweep{0, PersonRider::Steering::ArrowKeys, "Bike0ArrowKeys"},
                      Sweep{9, PersonRider::Steering::ArrowKeys, "Bike9ArrowKeys"},
                      Sweep{0, PersonRider::Steering::PhoneTilt, "Bike0PhoneTilt"},
                      Sweep{9, PersonRider::Steering::PhoneTilt, "Bike9PhoneTilt"}),
    [](const ::testing::TestParamInfo<Sweep>& p) { return std::string(p.param.name); });

} // namespace

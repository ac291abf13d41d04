/*
 * Checks track geometry on circles, whose length, radius and turning direction are known in
 * advance, then on a real level. Control points and a road width go into TrackGeometry, which
 * answers for length, curvature, samples and evenly spaced points. LevelData::Load supplies those
 * inputs from a file and yields either a value or an error, so its result is tested before use.
 */
#include "scenes/race/LevelData.h"
#include "scenes/race/TrackGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace {

std::vector<Vector3> Circle(float radius, int points)
{
    std::vector<Vector3> out;
    for (int i = 0; i < points; ++i) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(points);
        // Clockwise seen from above, so the loop turns right.
        out.push_back({radius * std::sin(a), 0.0f, radius * std::cos(a)});
    }
    return out;
}

TEST(TrackGeometry, CircleHasItsLengthRadiusAndRightTurns)
{
    const TrackGeometry track(Circle(100.0f, 32), 12.0f);
    // The exact length is about 628.3; the tolerance allows for a curve drawn through only 32
    // points.
    EXPECT_NEAR(track.length(), 2.0f * Mathf::PI * 100.0f, 2.0f);
    EXPECT_NEAR(track.MinimumRadius(), 100.0f, 3.0f);
    EXPECT_GT(track.CurvatureAt(50.0f), 0.0f) << "a clockwise loop turns right";
    for (const TrackGeometry::Sample& s : track.samples()) {
        EXPECT_NEAR(s.forward.magnitude(), 1.0f, 1e-4f);
        EXPECT_NEAR(Vector3::Dot(s.forward, s.right), 0.0f, 1e-4f);
        EXPECT_NEAR(s.right.y, 0.0f, 1e-6f);
        // Turning right, the centre of the turn is on the right.
        EXPECT_LT(Vector3::Dot(s.right, s.position), 0.0f);
    }
}

TEST(TrackGeometry, EvenlySpacedPointsCoverOneLapInDrivingOrder)
{
    const TrackGeometry track(Circle(100.0f, 16), 12.0f);
    const auto points = track.EvenlySpaced(12.0f, 30.0f);
    // About 628 / 12 is 52.4, so 52 points are expected. The spacing is then stretched slightly to
    // close the lap evenly, which is why the loop below divides the length by the count.
    EXPECT_EQ(points.size(), static_cast<std::size_t>(std::lround(track.length() / 12.0f)));
    // The second argument is where along the lap the first point lies.
    EXPECT_NEAR(points.front().distance, 30.0f, 1e-3f);
    for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_NEAR(Vector3::Distance(points[i - 1].position, points[i].position), track.length() / points.size(), 0.1f);
}

TEST(LevelData, TheFirstCareerLevelLoadsAndIsRideable)
{
    const auto level = LevelData::Load(TILTRIDER_SOURCE_DIR "/assets/levels/Level01.json");
    ASSERT_TRUE(level) << level.error;
    EXPECT_EQ(level.value->buildIndex, 3);
    std::vector<Vector3> points;
    for (const LevelPoint& p : level.value->controlPoints)
        points.push_back({p.x, p.y, p.z});
    const TrackGeometry track(points, level.value->roadWidth);
    EXPECT_GT(track.length(), 800.0f);
    EXPECT_GT(track.MinimumRadius(), 20.0f) << "no hairpin tighter than a bike can take";
}

TEST(LevelData, BrokenFilesAreErrors)
{
    // One file is reused for every case; truncating it on each write leaves nothing of the
    // previous text.
    const auto path = std::filesystem::temp_directory_path() / "tiltrider-bad-level.json";
    const char* cases[] = {
        "{\"controlPoints\": []}",
        "{\"laps\": 0, \"controlPoints\": [{\"x\":0},{\"x\":1},{\"z\":2}]}",
        "{\"roadWidth\": \"wide\"}",
        "not json",
    };
    for (const char* text : cases) {
        std::ofstream(path, std::ios::trunc) << text;
        EXPECT_FALSE(LevelData::Load(path)) << text;
    }
    // A missing file must come back as an error too.
    EXPECT_FALSE(LevelData::Load("/nonexistent/level.json"));
}

} // namespace

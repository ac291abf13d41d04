/*
 * Loads the bike catalogue from the installed file and from missing, broken and partly unusable
 * ones, then checks which models come out and what was logged. The captured log is shared, so a
 * test clears it just before the load it judges. The last test pins the interpolation of
 * BikeCurve, the type that also holds the controller's steering limit.
 */
#include "platform/core/Debug.h"
#include "race/bike/BikeCatalogue.h"
#include "race/bike/BikeCurve.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

std::filesystem::path WriteFile(const std::string& name, const std::string& text)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement; the
    // text is on disk before the caller gets the path.
    std::ofstream(file) << text;
    return file;
}

TEST(BikeCatalogue, TheInstalledTenBikesAreAllUsable)
{
    LogCapture::Clear();
    const BikeCatalogue catalogue = BikeCatalogue::Load(TILTRIDER_SOURCE_DIR "/assets/bikes.json");
    for (const LogEntry& e : LogCapture::Entries())
        EXPECT_NE(e.level, LogLevel::Warning) << e.message;
    ASSERT_EQ(catalogue.models().size(), 10u);
    for (int n = 0; n < 10; ++n) {
        const BikeModel& m = catalogue.Get(n);
        EXPECT_EQ(m.number, n);
        EXPECT_EQ(BikeCatalogue::Problem(m), "");
        // Bike 0 has no predecessor: a negative number gives bike 0 itself, and the strict
        // comparison would fail.
        if (n > 0) {
            // Higher numbers are faster: less air resistance for more engine.
            EXPECT_LT(m.airRes, catalogue.Get(n - 1).airRes);
        }
    }
    EXPECT_EQ(&catalogue.Get(12), &catalogue.Get(0));
    EXPECT_EQ(&catalogue.Get(-3), &catalogue.Get(0));
}

TEST(BikeCatalogue, AMissingOrBrokenFileRidesTheBuiltInModels)
{
    for (const std::filesystem::path& file :
         {std::filesystem::path("/nonexistent/bikes.json"), WriteFile("tiltrider_bikes_broken.json", "{\"bikes\": [")}) {
        LogCapture::Clear();
        const BikeCatalogue catalogue = BikeCatalogue::Load(file);
        ASSERT_EQ(catalogue.models().size(), 10u);
        EXPECT_EQ(catalogue.Get(7).number, 7);
        EXPECT_EQ(BikeCatalogue::Problem(catalogue.Get(7)), "");
        EXPECT_FALSE(LogCapture::Entries().empty());
    }
}

TEST(BikeCatalogue, AnUnusableEntryIsReplacedAndNamed)
{
    // Number 3 is unusable, 4 is fine though it gives few fields, and 11 lies outside 0 to 9.
    const auto file = WriteFile("tiltrider_bikes_bad_entry.json",
                                R"({"bikes": [{"number": 3, "mass": -5}, {"number": 4, "name": "Good", "airRes": 0.5},
                                              {"number": 11}]})");
    LogCapture::Clear();
    const BikeCatalogue catalogue = BikeCatalogue::Load(file);
    EXPECT_EQ(catalogue.Get(3).mass, BikeCatalogue::BuiltIn(3).mass);
    EXPECT_EQ(catalogue.Get(4).name, "Good");
    EXPECT_EQ(catalogue.Get(4).airRes, 0.5f);
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Warning,
                                     "Bikes: bike 3: mass and inertia must be positive; it rides the built-in model"));
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Warning, "Bikes: no bike number 11; entry ignored"));
}

TEST(BikeCurve, FlatTangentsBetweenKeysAndEndValuesOutside)
{
    // The keys are given out of order on purpose; the curve must still run from 0 to 100.
    const BikeCurve curve({{100.0f, 1.0f}, {0.0f, 20.0f}});
    EXPECT_EQ(curve.Evaluate(-5.0f), 20.0f);
    EXPECT_EQ(curve.Evaluate(0.0f), 20.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(50.0f), 10.5f);
    // A quarter of the way, flat tangents give 3 * 0.25² - 2 * 0.25³ = 0.15625 of the drop from 20
    // to 1, so 17.03.
    EXPECT_FLOAT_EQ(curve.Evaluate(25.0f), 20.0f - 19.0f * 0.15625f);
    EXPECT_EQ(curve.Evaluate(100.0f), 1.0f);
    EXPECT_EQ(curve.Evaluate(250.0f), 1.0f);
    EXPECT_EQ(BikeCurve().Evaluate(3.0f), 0.0f);
}

} // namespace

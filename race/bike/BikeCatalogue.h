#pragma once
// The ten bike models of the game (numbers 0..9), read from assets/bikes.json. A missing or broken
// file, or a missing or unusable entry, gives the built-in model for that number with a warning,
// so a race always has a rideable bike.

#include "race/bike/BikeModel.h"

class WheelCollider;

#include <filesystem>
#include <optional>
#include <vector>

class BikeCatalogue {
public:
    static constexpr int kBikeCount = 10;
    static constexpr const char* kFileName = "bikes.json";

    // The bike chosen on the command line (--bike) for a race opened without a player record;
    // with a record the choice is its selectedbike.
    static inline std::optional<int> commandLineBike;

    // Reads the catalogue from the file; always kBikeCount models, index = bike number.
    static BikeCatalogue Load(const std::filesystem::path& file);
    // The catalogue from the installed assets folder.
    static BikeCatalogue LoadInstalled();

    // The model of a bike number; numbers outside 0..9 ride bike 0's body and chassis.
    const BikeModel& Get(int number) const;
    const std::vector<BikeModel>& models() const { return m_models; }

    // The built-in model of a bike number (what the catalogue falls back on).
    static BikeModel BuiltIn(int number);
    // Empty when the model can be ridden; otherwise what is wrong with it.
    static std::string Problem(const BikeModel& model);
    enum class Axle { Front, Rear };
    // Gives a wheel collider the model's wheel, suspension and tyre values for that axle.
    static void ConfigureWheel(const BikeModel& model, WheelCollider& wheel, Axle axle);

private:
    std::vector<BikeModel> m_models;
};

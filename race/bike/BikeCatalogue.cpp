/*
 * Builds a list of ten bike models that can be indexed by number whatever the file holds. Load
 * first fills each slot with a built-in model and then replaces it only with an entry whose number
 * is in range and which Problem passes. Because of that order, an early return still hands back a
 * complete list. ConfigureWheel stands apart and copies one model's values into a wheel collider.
 */
#include "race/bike/BikeCatalogue.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/physics/WheelCollider.h"

#include <fstream>
#include <sstream>

namespace {

struct BikeCatalogueFile {
    std::vector<BikeModel> bikes;
};

} // namespace

// Ties the key "bikes" to the vector, which is how the JSON reader knows the field of this file
// type.
template <>
struct JsonFields<BikeCatalogueFile> {
    static constexpr auto list = std::make_tuple(JsonField{"bikes", &BikeCatalogueFile::bikes});
};

BikeModel BikeCatalogue::BuiltIn(int number)
{
    BikeModel model;
    model.number = number;
    model.name = "Bike " + std::to_string(number);
    return model;
}

std::string BikeCatalogue::Problem(const BikeModel& m)
{
    // The tests are written as !(x > limit) so that NaN is refused too: a comparison with NaN is
    // false, and x <= limit would let it pass.
    if (!(m.mass > 0.0f) || !(m.inertiaPitch > 0.0f) || !(m.inertiaYaw > 0.0f) || !(m.inertiaRoll > 0.0f))
        return "mass and inertia must be positive";
    if (!(m.wheelBase > 0.2f) || !(m.wheelRadius > 0.05f) || !(m.suspensionDistance > 0.0f))
        return "wheel base, wheel radius and suspension travel must be positive";
    if (m.GearRatio.empty())
        return "a bike needs at least one gear";
    // The redline may equal the maximum, but the minimum must lie below the redline: 1000, 9000,
    // 9000 passes, while 9000, 9000, 9500 is refused.
    if (!(m.MinEngineRPM < m.EngineRedline && m.EngineRedline <= m.MaxEngineRPM))
        return "engine speeds must rise from MinEngineRPM to EngineRedline to MaxEngineRPM";
    if (m.steeringCurve.empty())
        return "the steering curve needs a key";
    return {};
}

BikeCatalogue BikeCatalogue::Load(const std::filesystem::path& file)
{
    BikeCatalogue catalogue;
    for (int n = 0; n < kBikeCount; ++n)
        catalogue.m_models.push_back(BuiltIn(n));

    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogWarning("Bikes: cannot read " + file.string() + "; every bike rides the built-in model");
        return catalogue;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const JsonReadResult<BikeCatalogueFile> read = JsonUtility::FromJson<BikeCatalogueFile>(text.str());
    if (!read) {
        Debug::LogWarning("Bikes: " + file.string() + ": " + read.error + "; every bike rides the built-in model");
        return catalogue;
    }
    std::vector<bool> seen(kBikeCount, false);
    for (const BikeModel& model : read.value->bikes) {
        // The range is tested first because the number serves as an index further down.
        if (model.number < 0 || model.number >= kBikeCount) {
            Debug::LogWarning("Bikes: no bike number " + std::to_string(model.number) + "; entry ignored");
            continue;
        }
        if (const std::string problem = Problem(model); !problem.empty()) {
            Debug::LogWarning("Bikes: bike " + std::to_string(model.number) + ": " + problem +
                              "; it rides the built-in model");
            continue;
        }
        // When a number occurs twice, the later usable entry replaces the earlier one.
        catalogue.m_models[static_cast<std::size_t>(model.number)] = model;
        seen[static_cast<std::size_t>(model.number)] = true;
    }
    for (int n = 0; n < kBikeCount; ++n)
        if (!seen[static_cast<std::size_t>(n)])
            Debug::LogWarning("Bikes: bike " + std::to_string(n) + " is missing from " + file.string() +
                              "; it rides the built-in model");
    return catalogue;
}

BikeCatalogue BikeCatalogue::LoadInstalled()
{
    return Load(std::filesystem::path(Application::dataPath()) / kFileName);
}

const BikeModel& BikeCatalogue::Get(int number) const
{
    // Numbers such as -1 or 10 become 0, which keeps the index inside the list. This relies on a
    // catalogue made by Load, since a default-constructed one holds no models.
    if (number < 0 || number >= kBikeCount)
        number = 0;
    return m_models[static_cast<std::size_t>(number)];
}

void BikeCatalogue::ConfigureWheel(const BikeModel& model, WheelCollider& wheel, Axle axle)
{
    const bool rear = axle == Axle::Rear;
    const float forwardGrip = rear ? model.rearGrip : model.frontGrip;
    // The rear tyre holds more sideways than the front: at the limit the bike runs wide rather
    // than spinning round.
    const float sideGrip = rear ? model.sideGrip * model.rearSideGripShare : model.sideGrip;
    wheel.radius = model.wheelRadius;
    wheel.mass = model.wheelMass;
    wheel.suspensionDistance = model.suspensionDistance;
    wheel.suspensionSpring = {model.suspensionSpring, model.suspensionDamper, model.suspensionTarget};
    // The fourth value is three quarters of the second, so the curve keeps its proportions when
    // the grip changes: a grip of 2.0 gives 1.5.
    wheel.forwardFriction = {0.2f, forwardGrip, 0.8f, 0.75f * forwardGrip, 1.0f};
    wheel.sidewaysFriction = {0.12f, sideGrip, 0.4f, 0.75f * sideGrip, 1.0f};
}

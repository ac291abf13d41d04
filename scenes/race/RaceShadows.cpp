#include "scenes/race/RaceShadows.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/BlobShadow.h"
#include "race/bike/BikeModel.h"

namespace {

// Cast from about the middle of bike and rider, so that leaning into a corner moves the shadow
// to the inside of the turn, as the sun would.
constexpr float kBikeShadowCentreHeight = 0.45f;  // metres above the bike's origin
constexpr float kBikeShadowWidth = 0.95f;         // metres
constexpr float kBikeShadowOverhang = 0.7f;       // metres beyond the wheelbase, front and back together
constexpr float kBikeShadowOpacity = 0.72f;
constexpr float kBikeShadowFadeHeight = 4.0f;     // metres: a bike that high in a jump casts none
constexpr float kRiderShadowWidth = 0.75f;
constexpr float kRiderShadowLength = 1.7f;
constexpr float kRiderShadowOpacity = 0.65f;

} // namespace

void RaceShadows::AddBikeShadow(GameObject* bike, const BikeModel& model)
{
    BlobShadow* shadow = bike->AddComponent<BlobShadow>();
    shadow->centre = {0.0f, kBikeShadowCentreHeight, 0.0f};
    shadow->size = {kBikeShadowWidth, model.wheelBase + kBikeShadowOverhang};
    shadow->opacity = kBikeShadowOpacity;
    shadow->fadeHeight = kBikeShadowFadeHeight;
}

void RaceShadows::AddFallenRiderShadow(GameObject* fallenRider)
{
    // The rider lies on its back, so its own up runs from the feet to the head along the road:
    // the shadow's object is turned to look that way.
    GameObject* caster = GameObject::Create("rider_shadow", fallenRider->transform());
    caster->transform()->SetLocalRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    BlobShadow* shadow = caster->AddComponent<BlobShadow>();
    shadow->size = {kRiderShadowWidth, kRiderShadowLength};
    shadow->opacity = kRiderShadowOpacity;
}

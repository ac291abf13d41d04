/*
 * Takes a press from the mouse or the first touch, finds the object under it and turns that
 * object's name into a bike index. Update drops presses over UI elements before it asks the
 * picker, or the camera ray when no picker is set. BikeSelected goes on only when a menu exists
 * with its gargeActive flag set; the saved ownership list then decides between the menu's race
 * page and its purchase question.
 */
#include "menu/garage/BikeSelection.h"

#include "data/GameDataHandler.h"
#include "menu/MenuManagermy.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

#include <array>

namespace {

// The garage models' object names, by bike index.
constexpr std::array<std::string_view, 10> kModelNames = {
    "Body1 (1)", "Body2 (1)", "Body3 (1)", "Body4 (1)", "Body5", "Body6", "Body7", "Body8", "Body9", "Body10",
};

// Bike 0 counts as owned even without saved data; another bike is owned when the list reaches its
// index and holds exactly 1 there. The index must not be negative, which BikeSelected rules out
// before it calls.
bool Owned(int bike)
{
    if (bike == 0)
        return true;
    if (!GameDataHandler::Instance || !GameDataHandler::Instance->GameData)
        return false;
    const auto& bikes = GameDataHandler::Instance->GameData->bikes;
    return bikes && bike < static_cast<int>(bikes->size()) && (*bikes)[static_cast<std::size_t>(bike)] == 1;
}

} // namespace

std::optional<std::string> BikeSelection::RaycastFromMainCamera(Vector2 screenPixels)
{
    const Camera* camera = Camera::main();
    if (!camera)
        return std::nullopt;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(screenPixels), hit) || !hit.collider)
        return std::nullopt;
    return hit.collider->gameObject()->name;
}

int BikeSelection::BikeIndexOf(std::string_view modelName)
{
    for (std::size_t i = 0; i < kModelNames.size(); ++i)
        if (kModelNames[i] == modelName)
            return static_cast<int>(i);
    return -1;
}

void BikeSelection::BikeSelected(std::string_view bikeObj)
{
    MenuManagermy* menu = MenuManagermy::inst;
    const int bike = BikeIndexOf(bikeObj);
    // A collider left enabled by an earlier race-bound visit must not start a race from a
    // garage that is only being browsed.
    if (!menu || bike < 0 || !menu->gargeActive)
        return;
    if (Owned(bike))
        menu->ButtonName("LoingPage");
    else
        menu->AskToBuy();
}

void BikeSelection::Update()
{
    std::optional<Vector2> pressed;
    // The mouse is asked first and the touch only otherwise, so a press that both report in one
    // frame is handled once.
    if (Input::GetMouseButtonDown(0)) {
        const Vector3 mouse = Input::mousePosition();
        pressed = Vector2{mouse.x, mouse.y};
    } else if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) {
        pressed = Input::GetTouch(0).position;
    }
    if (!pressed)
        return;
    if (const EventSystem* events = EventSystem::current(); events && events->IsPointerOverGameObject())
        return;
    const std::optional<std::string> hit = picker ? picker(*pressed) : RaycastFromMainCamera(*pressed);
    if (hit)
        BikeSelected(*hit);
}

/*
 * Turns a click on a star into a call to the rate pop-up, with the star's object name parsed as
 * its place; a name that does not parse is logged and chooses nothing.
 */
#include "services/social/OnClickRate.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "services/social/RatePopUp_Quorvel.h"

#include <charconv>

int OnClickRate::PlaceOf(const std::string& objectName)
{
    int place = -1;
    const char* end = objectName.data() + objectName.size();
    const auto [at, ec] = std::from_chars(objectName.data(), end, place);
    // The whole name must be the number: "3" gives 3, while "3a" stops before the end and "5" is
    // out of range, so both give -1.
    if (objectName.empty() || ec != std::errc() || at != end || place < 0 || place > 4)
        return -1;
    return place;
}

void OnClickRate::Start()
{
    if (!button)
        button = GetComponent<Button>();
    if (!button)
        return;
    // The listener keeps a handle instead of this, and tests it on each click in case the button
    // outlives the star.
    Handle<OnClickRate> self(this);
    button->onClick.AddListener([self] {
        if (OnClickRate* star = self.Get())
            star->Chosen();
    });
}

void OnClickRate::Chosen()
{
    const int place = PlaceOf(gameObject()->name);
    if (place < 0) {
        Debug::LogWarning("Rate pop-up: a star named '" + gameObject()->name + "' has no place 0 to 4");
        return;
    }
    if (RatePopUp_Quorvel::Instance)
        RatePopUp_Quorvel::Instance->ChooseStars(place);
}

/*
 * Turns button events into static flags. Forward and back write to keyboardControls and do nothing
 * but log while it has no instance; the rear brake and restart flags live in this class and need
 * no such check.
 */
#include "race/control/BikeControls_v.h"

#include "platform/core/Debug.h"
#include "race/control/keyboardControls.h"

namespace {

constexpr const char* kNoInputs = "Script not found";

} // namespace

void BikeControls_v::ForwardPress()
{
    // A press refused here is not remembered: after back is let go, forward must be pressed again.
    if (!keyboardControls::_inst || keyboardControls::isbreak) {
        Debug::Log(kNoInputs);
        return;
    }
    keyboardControls::isForwardmove = true;
}

void BikeControls_v::ForwardRelese()
{
    if (!keyboardControls::_inst) {
        Debug::Log(kNoInputs);
        return;
    }
    keyboardControls::isForwardmove = false;
}

void BikeControls_v::BackWPress()
{
    if (!keyboardControls::_inst) {
        Debug::Log(kNoInputs);
        return;
    }
    keyboardControls::isbreak = true;
}

void BikeControls_v::BackWRelease()
{
    if (!keyboardControls::_inst) {
        Debug::Log(kNoInputs);
        return;
    }
    keyboardControls::isbreak = false;
}

void BikeControls_v::BreakPressDown()
{
    isFrntBreak = true;
}

void BikeControls_v::BreakPressUP()
{
    isFrntBreak = false;
}

void BikeControls_v::RestartBykeDonw()
{
    is_restart = true;
}

void BikeControls_v::RestartBykeUp()
{
    is_restart = false;
}

// Both flags are static, so destroying the component alone would leave them set for the next race.
void BikeControls_v::OnDestroy()
{
    // A held button does not outlive its scene.
    is_restart = false;
    isFrntBreak = false;
}

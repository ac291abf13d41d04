/*
 * Reads the screen size from the current input system's state, or from a default-built state
 * without one.
 */
#include "platform/input/Screen.h"

#include "platform/input/InputSystem.h"

namespace {

const InputState& State()
{
    static const InputState neutral;
    const InputSystem* input = InputSystem::current();
    return input ? input->state() : neutral;
}

} // namespace

int Screen::width() { return State().screenWidth; }
int Screen::height() { return State().screenHeight; }

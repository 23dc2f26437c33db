// KeyboardState.cpp --- the keys the program may ask about while a focus change is handled.
#include "platform/KeyboardState.h"

namespace platform {

namespace {
// The program has one user-interface thread; the state belongs to it.
TabKeyState currentState{};
} // namespace

TabKeyState tabKeyState()
{
    return currentState;
}

void setTabKeyState(TabKeyState state)
{
    currentState = state;
}

} // namespace platform

// KeyboardState.h --- the keys the program may ask about while a focus change is handled.
#pragma once

namespace platform {

// Whether Tab and Shift count as held down. The window runtime sets them from the reason of a
// focus change for as long as the lost-focus handlers run, and clears them afterwards.
struct TabKeyState {
    bool tabDown = false;
    bool shiftDown = false;
};

TabKeyState tabKeyState();
void setTabKeyState(TabKeyState state);

} // namespace platform

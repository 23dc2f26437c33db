// FormPosition.h --- saving and restoring a window's placement in the settings file.
#pragma once

#include <string>

class QWidget;

// Positions and sizes are kept in twips, 15 to the pixel.
inline constexpr int twipsPerPixel = 15;

// Writes the placement of `window` into the section named after it (its objectName) of `file`: State
// (0 normal, 1 minimised, 2 maximised) always; Left and Top only in the normal state, Height and Width
// then too when the person can size the window.
void SaveFormPosition(QWidget* window, const std::string& file);

// Places `window` as saved in `file`, centred (450 twips above the middle, never above the screen's
// top) when no position was saved; a saved minimised state opens normal unless allowMinimised. True
// when it got to the end; false when a value that is not a number (or a state or size out of range)
// stopped it, leaving what was done.
bool RestoreFormPosition(QWidget* window, const std::string& file, bool allowMinimised);

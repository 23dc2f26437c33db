// MainCropPlan.h --- the main window's crop plan as the editors reach it: each editor redraws the
// current scenario into it after a change of what the plan shows.
#pragma once

class CropPlan;

// The main window's crop plan; set by the main window while it is open, none otherwise.
extern CropPlan* MainCropPlan;

// Draws the current scenario into the main window's crop plan; nothing without either.
void RedrawMainCropPlan();

// MainCropPlan.cpp --- the main window's crop plan as the editors reach it.
#include "editors/MainCropPlan.h"

#include "model/clCropRotation.h"
#include "settings/Global.h"
#include "views/CropPlan.h"

CropPlan* MainCropPlan = nullptr;

void RedrawMainCropPlan()
{
    if (MainCropPlan && CurrentRotation)
        CurrentRotation->Redraw(*MainCropPlan);
}

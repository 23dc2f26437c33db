// FrmMainHover.cpp --- the main window's tooltips: the name bar, the soil summary, and the texts of the
// grid row or crop-plan item under the mouse.
#include "model/PlanItems.h"
#include "model/clCropRotation.h"
#include "platform/FlexGrid.h"
#include "platform/TextBox.h"
#include "settings/Global.h"
#include "shell/FrmMain.h"
#include "views/CropPlanControl.h"

void FrmMain::SetupToolTips()
{
    tooltips.Create(this);
    tooltips.setMaxTipWidth(400);
    tooltips.AddTool(FlexCrops, texts_.lblMsg(9));
    tooltips.AddTool(flexFert, texts_.lblMsg(10));
    // The crop plan, the name bar and the soil summary have no tip until they show something: the
    // plan's item under the mouse, the scenario's description, its soil.
    tooltips.AddTool(CropPlan1);
    tooltips.AddTool(Picscenario);
    tooltips.AddTool(txtSoil);
    for (QWidget* tool : {static_cast<QWidget*>(CropPlan1), Picscenario, static_cast<QWidget*>(txtSoil)})
        tooltips.setToolText(tool, {});
}

// The tip of a grid changes only when the mouse moves onto another row; below the last row there
// is none.
void FrmMain::gridRowTip(platform::FlexGrid* grid, int& lastRow, double y)
{
    const int last = grid->Rows() - 1;
    const bool overRow = last >= 0 && y < grid->RowPos(last) + grid->RowHeight(last) && grid->MouseRow() >= 0;
    if (!overRow) {
        tooltips.setToolText(grid, {});
        lastRow = -1;
        return;
    }
    const int row = grid->MouseRow();
    if (row == lastRow)
        return;
    // A row of the crops grid is a culture or green manure, one of the other grid a fertilization;
    // an item the scenario no longer holds has no text.
    const std::int32_t key = grid->RowData(row);
    const PlanItem item = grid == flexFert ? decodeFertilizationGridKey(key) : decodeRotationGridKey(key);
    const std::string text = CurrentRotation ? planItemTooltip(*CurrentRotation, item) : std::string();
    tooltips.setToolText(grid, QString::fromStdString(text));
    lastRow = row;
}

// A refilled grid may hold other items in its rows: the next row the mouse is on gets its text anew.
void FrmMain::forgetRowTip(platform::FlexGrid* grid, int& lastRow)
{
    tooltips.setToolText(grid, {});
    lastRow = -1;
}

void FrmMain::CropPlan1_ItemHover(qint64 ItemId)
{
    // An item the scenario no longer holds, or no item, gives no tip.
    const std::string text = CurrentRotation ? planItemTooltip(*CurrentRotation, ItemId) : std::string();
    tooltips.setToolText(CropPlan1, QString::fromStdString(text));
}

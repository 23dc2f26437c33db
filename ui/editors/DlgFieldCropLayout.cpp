// DlgFieldCropLayout.cpp --- the rotation editor's culture frame laid out for the kind of culture it
// shows: an ordinary crop, a green manure, a grass year, with or without the advanced view.
#include "controls/inputVal.h"
#include "editors/DlgFieldCrop.h"
#include "model/ClCulture.h"
#include "platform/FlexGrid.h"
#include "settings/Global.h"
#include "settings/Lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <optional>

using platform::bringToFront;
using platform::twipsHeight;
using platform::twipsTop;

namespace {

// Green manures have crop ids from 1000 on.
constexpr int firstGreenManureId = 1000;

} // namespace

void DlgFieldCrop::ArrangeCropControls(bool isField, bool advanced, int cropId)
{
    // A. What every layout starts from.
    std::optional<ClCulture> kind;
    CropRecord rec;
    if (cropId >= 0) {
        kind.emplace();
        kind->setCropID(static_cast<std::int16_t>(cropId));
        rec = GetCrop(static_cast<std::int16_t>(cropId));
    }
    FrameCropname->setVisible(cropId != -1);
    for (QWidget* w : {static_cast<QWidget*>(ChkIrrigated), static_cast<QWidget*>(ChkStraw), FrmAppreciation})
        w->hide();
    bringToFront(lblParameter(3));
    bringToFront(lblParameter(0));
    FrameGrass->hide();
    // The cover and ripening rows were cut to the cover row for a grass year.
    if (grassLayout)
        platform::setTwipsHeight(frmAdvanced(1), 2 * twipsHeight(frmAdvanced(1)));
    FrameDMProduct->show();
    for (QComboBox* date :
         {cboHarvestDate, CboHarvestYear, cboSowDate, CboSowYear, CboRipeYear, CboFcovDate, cboFcovYear})
        date->setEnabled(true);
    FrameLastGrassAsGrMan->hide();
    FrmSeed->show();
    ComboClover->show();
    for (QWidget* w : {static_cast<QWidget*>(lblParameter(23)), static_cast<QWidget*>(lblParameter(14)),
                       static_cast<QWidget*>(input(QStringLiteral("inpApplFract"), 0)),
                       static_cast<QWidget*>(input(QStringLiteral("inpApplFract"), 1))})
        w->show();
    for (QPushButton* b : {CmdNotePad, CmdNmin, CmdIrr, CmdAdvanced})
        b->setVisible(isField);
    for (int i : {6, 7, 8, 9})
        lblParameter(i)->setVisible(isField);
    for (int i : {1, 2, 3})
        LblUnit(i)->setVisible(isField);
    for (const char* name : {"inpRootDepth", "inpRefEt", "inpDMProduct", "inpNFixMax"})
        input(QLatin1String(name))->setVisible(isField);

    // B. The kind of culture.
    if (cropId >= 1 && kind) {
        const bool grass = kind->isGrass();
        const bool sown = kind->isGrassSow();
        const bool ploughed = kind->isGrassPlow();
        if (grass) {
            FrameGrass->show();
            bringToFront(FrameGrass);
            platform::setTwipsHeight(frmAdvanced(1), twipsHeight(frmAdvanced(1)) / 2);
            FrameDMProduct->hide();
            bringToFront(lblParameter(22));
            bringToFront(lblParameter(25));
            FrmSeed->hide();
            if (!superUser)
                for (QWidget* w : {static_cast<QWidget*>(lblParameter(14)),
                                   static_cast<QWidget*>(input(QStringLiteral("inpApplFract"), 0)),
                                   static_cast<QWidget*>(input(QStringLiteral("inpApplFract"), 1))})
                    w->hide();
        }
        if (sown && !ploughed)
            for (QComboBox* date : {cboHarvestDate, CboHarvestYear, cboFcovYear})
                date->setEnabled(false);
        if (ploughed && !sown)
            for (QComboBox* date : {cboSowDate, CboSowYear, CboFcovDate, cboFcovYear})
                date->setEnabled(false);
        // A grass year in between is placed by its year alone.
        if (grass && !sown && !ploughed)
            for (QComboBox* date : {cboSowDate, cboHarvestDate, CboHarvestYear, CboFcovDate, cboFcovYear})
                date->setEnabled(false);
        if (sown)
            bringToFront(lblParameter(0));
        // The layout's own choices in the grass lists store nothing: what the culture holds stays.
        const bool wasSyncing = isSyncing;
        isSyncing = true;
        switch (kind->grassType()) {
        case 1:
            ComboClover->hide();
            lblParameter(23)->hide();
            ComboClover->setCurrentIndex(ComboClover->count() - 1);
            break;
        case 3:
            FrameGrass->hide();
            ComboUse->setCurrentIndex(2);
            ComboClover->setCurrentIndex(ComboClover->count() - 1);
            break;
        default:
            break;
        }
        isSyncing = wasSyncing;
        if (ploughed) {
            FrameLastGrassAsGrMan->show();
            bringToFront(lblParameter(26));
        }
        // The check-box row holds one of three, the first that applies.
        QWidget* row = nullptr;
        if (!isField && (rec.stdIrrSeason > 0 || rec.stdIrrSowing > 0))
            row = ChkIrrigated;
        else if (rec.hasStraw != 0)
            row = ChkStraw;
        else if (cropId >= firstGreenManureId)
            row = FrmAppreciation;
        if (row) {
            row->show();
            platform::setTwipsTop(FrameProduce, twipsTop(FrmAppreciation) + twipsHeight(FrameProduce) + 60);
        }
    }

    // C. The advanced view.
    for (int i = 0; i <= 2; ++i)
        frmAdvanced(i)->setVisible(advanced);
    CmdAdvanced->setText(controls().get<QLabel>(QStringLiteral("LblAdvanced"), advanced ? 1 : 0)->text());
    // Switching it widens or narrows the culture frame at the grid's expense; the anchoring keeps the
    // new proportions from then on.
    double delta = 0;
    const double share = platform::twipsWidth(frmAdvanced(0)) - 300;
    if (advanced && !advancedShown)
        delta = -share;
    else if (!advanced && advancedShown)
        delta = share;
    delta = std::round(delta);
    if (delta != 0) {
        if (clResizeInfo* frame = resizer.Item(QStringLiteral("FrameCropname"))) {
            frame->Left += delta;
            frame->Width -= delta;
        }
        if (clResizeInfo* hint = resizer.Item(QStringLiteral("lblHint")))
            hint->Left += delta;
        if (clResizeInfo* grid = resizer.Item(QStringLiteral("FlexRotation")))
            grid->Width += delta;
        for (const char* name : {"CmdMoveCropDown", "cmdRemoveCrop", "CmdMoveCropUp", "CmdAdd"})
            if (clResizeInfo* button = resizer.Item(QLatin1String(name)))
                button->Left += delta;
    }
    resizer.OnResize();
    QWidget* cover = frmAdvanced(1);
    platform::setTwipsLeft(FrmHarvestdate, platform::twipsLeft(cover));
    platform::setTwipsTop(FrmHarvestdate, platform::isShown(frmAdvanced(0))
                                              ? twipsTop(cover) + twipsHeight(cover) + 30
                                              : twipsTop(cover));

    // D. Remembered for the next layout.
    advancedShown = advanced;
    if (kind)
        grassLayout = kind->isGrass();
}

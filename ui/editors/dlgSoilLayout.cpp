// dlgSoilLayout.cpp --- the soil dialog's layout for a scenario, a field and a calibrated field with
// and without its advanced part, and the standard texture factor of a newly chosen topsoil type.
#include "editors/dlgSoil.h"
#include "controls/inputVal.h"
#include "model/clCropRotation.h"
#include "platform/OleDate.h"
#include "platform/Services.h"
#include "platform/Shapes.h"
#include "platform/VbNumbers.h"
#include "settings/Global.h"
#include "settings/GlobalControls.h"
#include "settings/Lists.h"
#include "settings/modLanguageCore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>

using namespace platform;

namespace {

double right(const QWidget* w)
{
    return twipsLeft(w) + twipsWidth(w);
}

double bottom(const QWidget* w)
{
    return twipsTop(w) + twipsHeight(w);
}

QString message(const QLabel* label)
{
    return QString::fromStdString(FormatMsgText(label->text().toStdString()));
}

} // namespace

void dlgSoil::setRotationType()
{
    const bool field = CurrentRotation && CurrentRotation->rotationType == 1;
    double offset = 0;
    if (field) {
        if (CurrentRotation->Callibrated) {
            offset = std::round(twipsHeight(lblCal) + 120);
            // A calibrated field without a calibration date (0) shows the marks and their legend only.
            const bool dated = CurrentRotation->CallibrationDate != 0;
            lblCal->setText(
                dated ? lblMsg(5)->text() + QLatin1Char(' ') +
                            QString::fromStdString(longDateTimeText(CurrentRotation->CallibrationDate))
                      : QString());
            setTwipsLeft(lblCal, 120);
            setTwipsTop(lblCal, 120);
            lblCal->setVisible(dated);
            setTwipsLeft(LabelCal(9), twipsLeft(FrmAdvanced));
            setTwipsTop(LabelCal(9), 120);
            setTwipsLeft(lblMsg(6), right(LabelCal(9)) + 120);
            setTwipsTop(lblMsg(6), 120);
            lblMsg(6)->show();
            for (int i = 0; i <= 12; ++i)
                LabelCal(i)->show();
        }
        // The groundwater inputs take the place of the drought box.
        ChkDroughtSens->hide();
        setTwipsLeft(PicTopsoilAdvanced, 120);
        setTwipsTop(PicTopsoilAdvanced, twipsTop(ChkDroughtSens));
        CmdOrg->show();
        setTwipsTop(FrmAdvanced, offset);
        setTwipsGeometry(FrmTopSoil, 120, 120 + offset, 5175, bottom(PicTopsoilAdvanced) + 120);
        // The topsoil's advanced frame and the humus ages fill the topsoil frame's height together.
        setTwipsTop(FrmtopSoilAdv, 120);
        setTwipsHeight(FrmtopSoilAdv, twipsHeight(FrmTopSoil) - 120 - twipsHeight(FrmIage));
        setTwipsGeometry(FrmIage, twipsLeft(FrmtopSoilAdv), bottom(FrmtopSoilAdv) + 120,
                         twipsWidth(FrmtopSoilAdv),
                         twipsHeight(FrmTopSoil) - 120 - twipsHeight(FrmtopSoilAdv));
        setCaption(FrmSubSoil, message(lblMsg(3)));
        setTwipsGeometry(FrmSubSoil, 120, bottom(FrmTopSoil) + 120, twipsWidth(FrmTopSoil),
                         bottom(picSubSoilAdvanced) + 120);
        // Level with the subsoil frame.
        setTwipsTop(FrmSubSoilAdv, twipsTop(FrmSubSoil) - offset);
        setTwipsHeight(Frm, bottom(FrmSubSoilAdv) - 130);
        Frm->raise();
        if (bottom(FrmAdvanced) > bottom(FrmSubSoil))
            setTwipsHeight(FrmAdvanced, bottom(FrmSubSoil) - twipsTop(FrmAdvanced));
    } else {
        PicTopsoilAdvanced->hide();
        setTwipsGeometry(FrmTopSoil, 120, 120,
                         right(controls().get<QLabel>(QStringLiteral("LblTopSoil"), 4)) + 120,
                         bottom(ChkDroughtSens) + 120);
        setCaption(FrmSubSoil, message(lblMsg(2)));
        picSubSoilAdvanced->hide();
        setTwipsGeometry(FrmSubSoil, 120, bottom(FrmTopSoil) + 120, twipsWidth(FrmTopSoil),
                         bottom(CboSubSoil) + 120);
        CmdAdvanced->hide();
        CmdNmin->hide();
        CmdOrg->hide();
        // A scenario's topsoil is 20, 25, 30 or 35 cm thick.
        cboTopSoilThickness->show();
        cboTopSoilThickness->raise();
    }

    const bool advanced = field && showAdvanced;
    for (QWidget* w : {static_cast<QWidget*>(FrmtopSoilAdv), static_cast<QWidget*>(FrmSubSoilAdv),
                       static_cast<QWidget*>(Frm)})
        w->setVisible(advanced);
    const QWidget* reference = advanced ? FrmAdvanced : static_cast<QWidget*>(FrmSubSoil);
    const double refRight = right(reference);
    const double lineY = bottom(reference) + 120;
    Line1->setEnds(Line1->X1(), lineY, refRight, lineY);
    Line2->setEnds(Line2->X1(), lineY + 15, refRight, lineY + 15);

    // The buttons from right to left, hidden ones placed too.
    const double top = Line1->Y1() + 120;
    double edge = refRight;
    const std::pair<QPushButton*, double> row[] = {
        {CmdOk, 0}, {cmdCancel, 60}, {CmdAdvanced, 180}, {CmdNmin, 60}, {CmdOrg, 60}};
    for (const auto& [b, gap] : row) {
        edge -= gap;
        setTwipsGeometry(b, edge - twipsWidth(b), top, twipsWidth(b), twipsHeight(b));
        edge -= twipsWidth(b);
    }

    // The outer width ends 120 right of the reference frame; the height holds the buttons, 120 below
    // them, the borders and the caption bar.
    const double frameHeight = twipsFromPixels(frameGeometry().height() - height());
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setOuterTwipsSize(this, refRight + 120, bottom(CmdOk) + 120 + frameHeight);
    setFixedSize(size());
    centreWindow(this, parentWidget());
}

void dlgSoil::CmdAdvanced_Click()
{
    showAdvanced = !showAdvanced;
    setRotationType();
    CmdAdvanced->setText(
        controls().get<QLabel>(QStringLiteral("LblAdvancedButton"), showAdvanced ? 1 : 0)->text());
}

void dlgSoil::CboTopSoil_Click()
{
    const int index = CboTopSoil->currentIndex();
    if (index < 0 || !CurrentRotation)
        return;
    const std::int32_t id = itemData(CboTopSoil, index);
    const SoilRecord soil = GetSoil(static_cast<std::int16_t>(id));
    const double standard = soil.textureFactor;
    inputVal* texture = input(QStringLiteral("inpTopSoilTextFact"));
    // Compared with the type chosen before, so that choosing a type back gives its own standard.
    if (CurrentRotation->rotationType == 1 && id == previousTopSoil_) {
        // The stored factor stays as it is.
    } else if (CurrentRotation->rotationType == 1 && !texture->isDefault() &&
               texture->numericValue() != InputValRules::missingValue) {
        const std::string name = QString::fromStdString(soil.soilName[static_cast<size_t>(ListLanguage())])
                                     .trimmed()
                                     .toStdString();
        const std::string question = FormatMsgText(lblMsg(0)->text().toStdString(), "[SOIL]", name, "[VALUE]",
                                                   localeText(standard, 7));
        if (services().messageBox(question, MsgButtons::YesNo, MsgIcon::Information) == MsgResult::Yes)
            ConfigureInput(texture, standard, standard);
        else
            texture->setDefaultValue(standard);
    } else {
        ConfigureInput(texture, standard, standard);
    }
    previousTopSoil_ = id;
}

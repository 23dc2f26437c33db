// frmGraphResultComparison.cpp --- the results window's second scenario: opened, run and shown beside
// the current one, or removed again; and the report's pictures drawn in the hidden charts.
#include "model/Scenarios.h"
#include "model/clCropRotation.h"
#include "platform/Services.h"
#include "results/Core.h"
#include "results/PrintReport.h"
#include "results/clResult.h"
#include "settings/FixedTexts.h"
#include "settings/Global.h"
#include "settings/modLanguageCore.h"
#include "views/CropPlanControl.h"
#include "views/DblBar.h"
#include "views/frmGraphResult.h"
#include "views/minas.h"
#include "views/mineralBal.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace {

// The tip of an emptied comparison, always in Dutch as the window's design has it.
const QString clearedTip = QString::fromUtf8(fixedtexts::clearedComparisonTip);

// A result the engine left for the scenario: organic matter at its start or end.
bool hasRun(clCropRotation& rotation)
{
    const auto r = rotation.result();
    return r->OMbegin + r->OMeind != 0;
}

} // namespace

// A file of the current scenario's kind, complete and within the engine's limits, is run; only a
// run that leaves a result replaces the comparison shown.
void frmGraphResult::CmdOpenScenario2_Click()
{
    if (!CurrentRotation)
        return;
    const std::shared_ptr<clCropRotation> s = OpenScenario({}, CurrentRotation->rotationType);
    if (!s)
        return;
    if (!s->IsAllComplete()) {
        const std::string text =
            FormatMsgText(LblMsg(msgIncomplete)->text().toStdString(), "[ROT2]", s->RotationName);
        platform::services().messageBox(text, platform::MsgButtons::OK, platform::MsgIcon::Critical);
        return;
    }
    // Run cut to the engine's limits, it would show as whole.
    if (!s->WithinCoreBounds())
        return;
    if (!RunModel(s) || !hasRun(*s))
        return;

    compareRotation_ = s;
    Tips_.setToolText(TxtScenario2, QString::fromStdString(s->Description));
    TxtScenario2->setText(QString::fromStdString(s->RotationName));
    natureFlags_[2] = s->IsNature;
    leachSensFlags_[2] = s->IsSensSoil;
    Redraw();
}

void frmGraphResult::CmdClearScenario2_Click()
{
    compareRotation_.reset();
    TxtScenario2->clear();
    Tips_.setToolText(TxtScenario2, clearedTip);
    Redraw();
}

// The comparison's column, after the current scenario's; the time charts have drawn it already.
void frmGraphResult::redrawComparison(const clCropRotation& current)
{
    const clCropRotation& c = *compareRotation_;
    const std::shared_ptr<clResult> r2 = compareRotation_->result();
    const QString scenario = LblMsg(msgScenario)->text();
    LblScenario->setText(scenario + QStringLiteral(" 1: ") + QString::fromStdString(current.RotationName));
    // A comparison that needs a taller axis has both drawn again from within these.
    DblBarMineral->SetMineral(2, scenario + QStringLiteral(" 2"), *r2->nMin());
    DblBarOrganic->SetOrganic(2, scenario + QStringLiteral(" 2"), *r2->OMBal());
    const QString name = QString::fromStdString(c.RotationName);
    mineralBalFine->SetScenario(2, name, r2->minbal().get());
    MinasReal->SetScenario(2, name, r2->MinasReal().get(), r2);
    MinasForf->SetScenario(2, name, r2->MinasForf().get(), r2);
    for (minas* m : {MinasReal, MinasForf}) {
        m->SetReserve(2, natureFlags_[2]);
        m->SetLeachSens(2, leachSensFlags_[2]);
    }
}

// ---- Report pictures ----------------------------------------------------------------------------

bool frmGraphResult::MakeGifs()
{
    const std::shared_ptr<clCropRotation> rot = CurrentRotation;
    if (!rot || !HasReportResult(*rot))
        return false;
    const std::shared_ptr<clResult> r = rot->result();

    bool written = true;
    const auto saved = [&written](bool ok) { written = ok && written; };
    platform::setTwipsHeight(CPPrint, platform::twipsFromPixels(150));
    rot->Redraw(*CPPrint);
    saved(CPPrint->SaveGif(tempDir + "scenario.gif"));
    platform::setTwipsHeight(CPPrint, platform::twipsFromPixels(275));
    r->DrawNmin(*CPPrint);
    saved(CPPrint->SaveGif(tempDir + "nmin.gif"));
    r->DrawNAv(*CPPrint);
    saved(CPPrint->SaveGif(tempDir + "nav.gif"));
    r->DrawNLeach(*CPPrint);
    saved(CPPrint->SaveGif(tempDir + "nleach.gif"));
    r->DrawOrganic(*CPPrint);
    saved(CPPrint->SaveGif(tempDir + "organic.gif"));

    // The bar pictures are as high as their legend panel needs, 180 pixels at least.
    const auto barsHigh = [this](bool mineral) {
        const int pixels = std::max(180, DblBarPrint->heightForLegend(mineral));
        platform::setTwipsHeight(DblBarPrint, platform::twipsFromPixels(pixels));
    };
    barsHigh(true);
    DblBarPrint->SetMineral(1, {}, *r->nMin());
    saved(DblBarPrint->SaveGif(QString::fromStdString(tempDir + "nmineral.gif")));
    barsHigh(false);
    DblBarPrint->SetOrganic(1, {}, *r->OMBal());
    saved(DblBarPrint->SaveGif(QString::fromStdString(tempDir + "orgbal.gif")));
    return written;
}

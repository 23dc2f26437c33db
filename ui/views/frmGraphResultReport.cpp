// frmGraphResultReport.cpp --- the results window's report: the print button, the choice of the parts,
// the report written with its pictures, and its preview.
#include "controls/IEVersionInfo.h"
#include "model/ModelCommon.h"
#include "model/clCropRotation.h"
#include "platform/Services.h"
#include "platform/VbNumbers.h"
#include "results/PrintReport.h"
#include "settings/Global.h"
#include "settings/modLanguageCore.h"
#include "views/FrmPrintPreview.h"
#include "views/FrmPrintSelect.h"
#include "views/frmGraphResult.h"

#include <QLabel>

// The version the print button passes is the one BrowserVersion reports; Print decides from that
// number alone.
void frmGraphResult::cmdPrint_Click()
{
    Print(BrowserVersion());
}

void frmGraphResult::Print(float viewerVersion)
{
    // Below 4 nothing is chosen or written: the version, formatted by localeText, replaces [IEVER]
    // in the caption of LblMsg(msgViewerVersion).
    if (viewerVersion < 4) {
        const std::string text = FormatMsgText(LblMsg(msgViewerVersion)->text().toStdString(), "[IEVER]",
                                               platform::localeText(viewerVersion, 7));
        platform::services().messageBox(text, platform::MsgButtons::OK, platform::MsgIcon::Information);
        return;
    }
    const std::shared_ptr<clCropRotation> rot = CurrentRotation;
    // Without a current scenario the selection window gets kind 0. It is handed MakeHtml as its
    // way to write the report, and afterwards tells through ReportWritten whether that succeeded.
    FrmPrintSelect select(rot ? rot->rotationType : 0,
                          [this](const ReportChoices& c) { return MakeHtml(c); });
    platform::centreWindow(&select, this);
    select.showModal(this);
    // The preview opens only when ReportWritten is true; a cancelled choice or a failed MakeHtml
    // ends here.
    if (!select.ReportWritten())
        return;
    // The preview reads the file MakeHtml wrote, tempDir plus ReportFileName, and gets the
    // scenario's name, or an empty text when there is no scenario.
    FrmPrintPreview preview(tempDir + ReportFileName, rot ? rot->RotationName : std::string());
    preview.showModal(this);
}

bool frmGraphResult::MakeHtml(const ReportChoices& choices)
{
    // Message k is the caption of LblMsg(k), read at the moment it is needed.
    const auto message = [this](int k) { return LblMsg(k)->text().toStdString(); };
    // Nothing is drawn or written from a scenario without its result.
    const std::shared_ptr<clCropRotation> rot = CurrentRotation;
    // MakeGifs checks the same condition, but checking here first gives the no-result message
    // instead of the not-written one.
    if (!rot || !HasReportResult(*rot)) {
        platform::services().messageBox(FormatMsgText(message(msgNoResult)), platform::MsgButtons::OK,
                                        platform::MsgIcon::Exclamation);
        return false;
    }
    // One Critical message with tempDir in [DIR] and the reason in [ERROR]; it returns false so
    // each failure can return it directly.
    const auto notWritten = [&](const std::string& why) {
        platform::services().messageBox(
            FormatMsgText(message(msgNotWritten), "[DIR]", tempDir, "[ERROR]", why), platform::MsgButtons::OK,
            platform::MsgIcon::Critical);
        return false;
    };
    // A picture that could not be saved gives the not-written message with an empty reason, and no
    // HTML is written.
    if (!MakeGifs())
        return notWritten({});

    // The order follows ReportTexts; the caption of LblGraphs(1) is the title of view 1.
    const ReportTexts texts{message(msgGeneral),  message(msgResults), message(msgNitrogen),
                            message(msgMinBal),   message(msgOrganic), LblGraphs(1)->text().toStdString(),
                            message(msgScenario), message(msgVersion), message(msgTestVersion),
                            message(msgIssuer)};
    // The leaching-sensitive mark passed is the window's flag for column 1 of the MINAS views.
    const std::string html = ReportHtml(*rot, choices, texts, LeachSensFlags(1));
    // An error set by WriteReportFile becomes the [ERROR] text through FileErrorReason.
    if (const auto error = WriteReportFile(tempDir, html))
        return notWritten(FileErrorReason(*error));
    return true;
}

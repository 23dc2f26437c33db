// FrmPrintPreview.cpp --- the print preview of the report.
#include "views/FrmPrintPreview.h"

#include "model/ModelCommon.h"
#include "platform/HtmlPrint.h"
#include "platform/Services.h"
#include "platform/Shapes.h"
#include "results/PrintReport.h"
#include "settings/FormPosition.h"
#include "settings/Global.h"
#include "settings/modLanguage.h"
#include "settings/modLanguageCore.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <filesystem>

using platform::setTwipsGeometry;

namespace {

// ---- Design, in twips ---------------------------------------------------------------------------

constexpr double designWidth = 10095;
constexpr double designHeight = 6435;

struct ButtonDesign {
    const char* name;
    double left, top, width, height;
    const char* caption;
};
const ButtonDesign buttons[] = {
    {"CmdSave", 5700, 5520, 1155, 375, "Op&slaan"},
    {"cmdCancel", 7320, 5520, 1215, 375, "&Ok"},
    {"cmdPrint", 8640, 5520, 1215, 375, "Af&drukken"},
};

const char* const errorTexts[] = {
    "Fout bij afdrukken:",
    "Het afdrukken is op dit moment niet mogelijk.",
    "Fout bij opslaan:",
};
constexpr int errPrint = 0;
constexpr int errNotPossible = 1;
constexpr int errSave = 2;

} // namespace

FrmPrintPreview::FrmPrintPreview(const std::string& reportPath, const std::string& proposedName,
                                 QWidget* owner)
    : platform::Form(QStringLiteral("FrmPrintPreview"), owner), reportPath_(reportPath),
      proposedName_(proposedName)
{
    createControls();
    TranslateForm(this, controls());
    // A report that is not there leaves the viewer empty, and printing not possible.
    if (std::filesystem::is_regular_file(reportPath_))
        WebBrowser1->setSource(QUrl::fromLocalFile(QString::fromStdString(reportPath_)));
    platform::setOuterTwipsSize(this, designWidth, designHeight);
    // The viewer takes all the room the window gains; the buttons keep to its bottom right corner.
    Resizer.setOwner(this);
    Resizer.AddControl(WebBrowser1, 0, 0, 1, 1);
    Resizer.AddControl(Line1, 1, 0, 1, 1);
    Resizer.AddControl(Line2, 1, 0, 1, 1);
    for (QPushButton* b : {cmdPrint, cmdCancel, CmdSave})
        Resizer.AddControl(b, 1, 1, 0, 0);
    RestoreFormPosition(this, IniPath, false);
}

void FrmPrintPreview::createControls()
{
    setWindowTitle(QStringLiteral("Kavrel - afdrukvoorbeeld"));
    setFont(platform::programFont());

    WebBrowser1 = addControl<QTextBrowser>(QStringLiteral("WebBrowser1"));
    // A report holds no links to follow.
    WebBrowser1->setOpenLinks(false);
    WebBrowser1->setWordWrapMode(platform::reportWrapMode);
    setTwipsGeometry(WebBrowser1, 120, 120, 9675, 5175);
    Line1 = addControl<platform::Line>(QStringLiteral("Line1"));
    Line1->setEnds(180, 5400, 9840, 5400);
    Line1->setBorderColor(platform::sysColorButtonShadow);
    Line2 = addControl<platform::Line>(QStringLiteral("Line2"));
    Line2->setEnds(180, 5415, 9840, 5415);
    Line2->setBorderColor(platform::sysColorButtonHighlight);
    for (const ButtonDesign& d : buttons) {
        auto* b = addControl<QPushButton>(QString::fromLatin1(d.name));
        b->setText(QString::fromUtf8(d.caption));
        b->setAutoDefault(false);
        setTwipsGeometry(b, d.left, d.top, d.width, d.height);
    }
    CmdSave = controls().get<QPushButton>(QStringLiteral("CmdSave"));
    cmdCancel = controls().get<QPushButton>(QStringLiteral("cmdCancel"));
    cmdPrint = controls().get<QPushButton>(QStringLiteral("cmdPrint"));
    for (int i = 0; i < int(std::size(errorTexts)); ++i) {
        auto* label = addControl<QLabel>(QStringLiteral("LblErr"), nullptr, i);
        label->setText(QString::fromUtf8(errorTexts[i]));
        label->hide();
    }
    setTabOrder(WebBrowser1, CmdSave);
    setTabOrder(CmdSave, cmdCancel);
    setTabOrder(cmdCancel, cmdPrint);

    platform::onClickButton(cmdPrint, [this] { cmdPrint_Click(); });
    platform::onClickButton(CmdSave, [this] { CmdSave_Click(); });
    platform::onClickButton(cmdCancel, [this] { close(); });
}

QLabel* FrmPrintPreview::LblErr(int index) const
{
    return controls().get<QLabel>(QStringLiteral("LblErr"), index);
}

void FrmPrintPreview::resizeEvent(QResizeEvent* event)
{
    platform::Form::resizeEvent(event);
    if (Resizer.Owner())
        Resizer.OnResize();
}

void FrmPrintPreview::done(int result)
{
    SaveFormPosition(this, IniPath);
    platform::Form::done(result);
}

// A message of one of the hidden texts, with a blank, a line break and the reason after it when there
// is one; an OK button and the program's title.
void FrmPrintPreview::tell(int message, const std::string& why)
{
    std::string text = FormatMsgText(LblErr(message)->text().toStdString());
    if (!why.empty())
        text += " \r\n" + why;
    platform::services().messageBox(text);
}

// Printing stays in the preview: the window is open afterwards.
void FrmPrintPreview::cmdPrint_Click()
{
    // Only a page that has loaded can be printed.
    if (WebBrowser1->document()->isEmpty()) {
        tell(errNotPossible);
        return;
    }
    const platform::PrintResult r = platform::services().printHtml(reportPath_);
    switch (r.outcome) {
    case platform::PrintOutcome::NotPossible:
        tell(errNotPossible);
        break;
    case platform::PrintOutcome::Failed:
        tell(errPrint, r.error);
        break;
    case platform::PrintOutcome::Printed:
    case platform::PrintOutcome::Cancelled:
        break;
    }
}

// A copy of the report that opens in any web browser: its pictures in a folder beside it.
void FrmPrintPreview::CmdSave_Click()
{
    platform::FileDialogRequest request;
    request.title = platform::caption(CmdSave).remove(QLatin1Char('&')).toStdString();
    request.filter = "HTML (*.html;*.htm)|*.html;*.htm";
    request.fileName = proposedName_.empty() ? std::string() : proposedName_ + ".html";
    std::string target = platform::services().saveFileName(request);
    if (target.empty())
        return;
    if (std::filesystem::path(target).extension().empty())
        target += ".html";
    if (const auto error = SaveReportCopy(reportPath_, target))
        tell(errSave, error->path + ": " + FileErrorReason(*error));
}

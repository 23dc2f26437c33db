// FrmPrintSelect.cpp --- the choice of the report's parts.
#include "views/FrmPrintSelect.h"

#include "platform/Shapes.h"
#include "settings/modLanguage.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using platform::setTwipsGeometry;

namespace {

// ---- Design, in twips ---------------------------------------------------------------------------

constexpr double designWidth = 4455;
constexpr double designHeight = 3690;

// Which widget createControls makes for a design row; labels are left out of the tab order chain.
enum class Kind { Label, CheckBox, Option, Button };
struct ControlDesign {
    Kind kind;
    const char* name;
    int index; // -1: not part of an array
    double left, top, width, height;
    const char* caption;
    bool bold;
};
// In screen order, which is the order of the Tab key.
const ControlDesign designs[] = {
    {Kind::Label, "LblDescr", -1, 120, 240, 3975, 375,
     "Geef hieronder aan welke onderdelen van het rapport u af wilt drukken", false},
    {Kind::CheckBox, "Chkrotation", -1, 120, 840, 3255, 255, "Algemene gegevens", true},
    {Kind::Option, "OptRotSummary", -1, 360, 1080, 2655, 255, "Samenvatting", false},
    {Kind::Option, "OptRotFull", -1, 360, 1320, 2655, 255, "Geavanceerd", false},
    {Kind::CheckBox, "ChkAllResults", -1, 120, 1740, 3375, 255, "Resultaten", true},
    {Kind::CheckBox, "ChkResult", 1, 360, 2040, 3255, 255, "Stikstof", false},
    {Kind::CheckBox, "ChkResult", 0, 360, 2280, 3255, 255, "Verloop N-mineraal", false},
    {Kind::CheckBox, "ChkResult", 2, 360, 2520, 3255, 255, "Mineralen balansen", false},
    {Kind::CheckBox, "ChkResult", 3, 360, 2760, 3255, 255, "Organisch materiaal", false},
    {Kind::Button, "cmdCancel", -1, 1800, 3240, 1215, 375, "Annuleren", false},
    {Kind::Button, "CmdOk", -1, 3120, 3240, 1215, 375, "OK", false},
};
// The ChkResult indices 0 to 3, and the count that the handlers and Choices loop over; it must
// match the ChkResult rows in designs.
constexpr int resultBoxes = 4;

} // namespace

FrmPrintSelect::FrmPrintSelect(std::int32_t rotationType, MakeReport makeHtml, QWidget* owner)
    : platform::Form(QStringLiteral("FrmPrintSelect"), owner), makeHtml_(std::move(makeHtml))
{
    // The controls must exist before TranslateForm can replace their texts and before the options
    // below are hidden.
    createControls();
    TranslateForm(this, controls());
    // A scenario's general data are always the summary.
    if (rotationType == 0) {
        // Checking the summary keeps Choices answering printRotation 1 while Chkrotation is
        // checked, even with both options out of sight.
        OptRotSummary->setChecked(true);
        OptRotSummary->hide();
        OptRotFull->hide();
    }
}

void FrmPrintSelect::createControls()
{
    setWindowTitle(QStringLiteral("Afdruk selectie"));
    setFont(platform::programFont());
    // The window takes its design size in pixels and then keeps it: the form cannot be resized.
    setTwipsGeometry(this, 0, 0, designWidth, designHeight);
    setFixedSize(size());

    QWidget* previous = nullptr;
    // Each row registers its control under its name and index, so the four ChkResult rows form one
    // array although their screen order is 1, 0, 2, 3. ChkResult(i) finds them by that index.
    for (const ControlDesign& d : designs) {
        const QString name = QString::fromLatin1(d.name);
        const QString caption = QString::fromUtf8(d.caption);
        QWidget* w = nullptr;
        switch (d.kind) {
        case Kind::Label: {
            auto* l = addControl<QLabel>(name, nullptr, d.index);
            l->setWordWrap(true);
            w = l;
            break;
        }
        case Kind::CheckBox:
            w = addControl<QCheckBox>(name, nullptr, d.index);
            break;
        case Kind::Option:
            w = addControl<QRadioButton>(name, nullptr, d.index);
            break;
        case Kind::Button: {
            auto* b = addControl<QPushButton>(name, nullptr, d.index);
            b->setAutoDefault(false);
            w = b;
            break;
        }
        }
        platform::setCaption(w, caption);
        if (d.bold)
            w->setFont(platform::programFont(true));
        setTwipsGeometry(w, d.left, d.top, d.width, d.height);
        // Only controls that take focus are chained, in the order of the rows; previous skips
        // labels, so the chain starts at Chkrotation.
        if (previous && d.kind != Kind::Label)
            setTabOrder(previous, w);
        if (d.kind != Kind::Label)
            previous = w;
    }
    // The controls were made by name in the loop, so the named pointers are looked up afterwards.
    LblDescr = controls().get<QLabel>(QStringLiteral("LblDescr"));
    Chkrotation = controls().get<QCheckBox>(QStringLiteral("Chkrotation"));
    OptRotSummary = controls().get<QRadioButton>(QStringLiteral("OptRotSummary"));
    OptRotFull = controls().get<QRadioButton>(QStringLiteral("OptRotFull"));
    ChkAllResults = controls().get<QCheckBox>(QStringLiteral("ChkAllResults"));
    cmdCancel = controls().get<QPushButton>(QStringLiteral("cmdCancel"));
    CmdOk = controls().get<QPushButton>(QStringLiteral("CmdOk"));
    // Enter presses OK. Auto-default is off on both buttons, so focus on Annuleren does not move
    // the default.
    CmdOk->setDefault(true);

    // Two lines, shadow and light, part the choices from the buttons.
    auto* shadow = addControl<platform::Line>(QStringLiteral("Line1"));
    // At 3120 and 3135 twips the lines fall between the last result box, which ends at 3015, and
    // the buttons, which start at 3240.
    shadow->setEnds(120, 3120, 4320, 3120);
    shadow->setBorderColor(platform::sysColorButtonShadow);
    auto* light = addControl<platform::Line>(QStringLiteral("Line2"));
    light->setEnds(120, 3135, 4320, 3135);
    light->setBorderColor(platform::sysColorButtonHighlight);

    // Everything chosen, the general data in summary.
    Chkrotation->setChecked(true);
    // The start state is set before the click handlers are connected below.
    OptRotSummary->setChecked(true);
    ChkAllResults->setChecked(true);
    for (int i = 0; i < resultBoxes; ++i)
        ChkResult(i)->setChecked(true);

    platform::onClick(ChkAllResults, [this] { ChkAllResults_Click(); });
    for (int i = 0; i < resultBoxes; ++i)
        platform::onClick(ChkResult(i), [this] { ChkResult_Click(); });
    platform::onClickButton(CmdOk, [this] { CmdOk_Click(); });
    platform::onClickButton(cmdCancel, [this] { reject(); });
}

QCheckBox* FrmPrintSelect::ChkResult(int index) const
{
    return controls().get<QCheckBox>(QStringLiteral("ChkResult"), index);
}

// The four result boxes follow the summary box.
void FrmPrintSelect::ChkAllResults_Click()
{
    // If setting a box runs another box's handler, the handlers would call each other back and
    // forth; the flag stops the second one.
    if (Updating)
        return;
    Updating = true;
    // The summary box's state is copied unchanged to each of the four.
    const int state = platform::checkValue(ChkAllResults);
    for (int i = 0; i < resultBoxes; ++i)
        platform::setCheckValue(ChkResult(i), state);
    Updating = false;
}

// The summary box shows whether all, none or some of the four are checked.
void FrmPrintSelect::ChkResult_Click()
{
    if (Updating)
        return;
    Updating = true;
    int checked = 0;
    for (int i = 0; i < resultBoxes; ++i)
        checked += platform::checkValue(ChkResult(i)) == 1 ? 1 : 0;
    // 4 checked gives 1, none gives 0, and any other count gives 2. For example, 2 of 4 checked
    // gives 2, the mixed state.
    platform::setCheckValue(ChkAllResults, checked == resultBoxes ? 1 : checked == 0 ? 0 : 2);
    Updating = false;
}

ReportChoices FrmPrintSelect::Choices() const
{
    ReportChoices c;
    // Unchecked, printRotation is left as ReportChoices sets it. Checked, detail gives 2, summary
    // gives 1, and 0 when neither option is checked.
    if (platform::checkValue(Chkrotation) == 1)
        c.printRotation = OptRotFull->isChecked() ? 2 : OptRotSummary->isChecked() ? 1 : 0;
    const auto chosen = [this](int i) { return platform::checkValue(ChkResult(i)) == 1; };
    // The box index, not its screen place, picks the part: index 1, which is shown first, is
    // printN.
    c.printNmin = chosen(0);
    c.printN = chosen(1);
    c.printMinBal = chosen(2);
    c.printOrg = chosen(3);
    return c;
}

void FrmPrintSelect::CmdOk_Click()
{
    // written_ is false when no writer was given or it answered false. The dialog is accepted
    // either way, so the caller must ask ReportWritten.
    written_ = makeHtml_ && makeHtml_(Choices());
    accept();
}

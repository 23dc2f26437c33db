// frmGraphResult.cpp --- the results window: its controls, loading, the choice of the view shown,
// anchoring and redrawing, and the MINAS views kept in step.
#include "views/frmGraphResult.h"

#include "model/clCropRotation.h"
#include "platform/Shapes.h"
#include "results/clResult.h"
#include "settings/Global.h"
#include "settings/modLanguage.h"
#include "settings/modLanguageCore.h"
#include "views/CropPlanControl.h"
#include "views/DblBar.h"
#include "views/minas.h"
#include "views/mineralBal.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

using platform::setTwipsGeometry;

// Called with the window as its argument the first time a MINAS view, number 5 or 6, is shown. If
// the hook is empty, nothing is called and MinasDisclaimerShown stays unset.
std::function<void(QWidget* owner)> MinasDisclaimerHook;

namespace {

// ---- Design, in twips ---------------------------------------------------------------------------

constexpr double designWidth = 9600;
// The window's size in twips. It is given in createControls and again in SetupLayout, and the
// anchoring measures growth from this size.
constexpr double designHeight = 4960;

// The views in the order of their numbers: the control that shows one, its title and key text.
enum class ViewKind { TimeChart, BarChart, BalanceTable, Minas };
// One entry per view. The entry's place in viewDesigns is the view number, so that order must
// agree with lastView and with the numbers 5 and 6 that Reposition uses for the two MINAS views.
struct ViewDesign {
    ViewKind kind;
    const char* control;
    const char* title;
    // The key is stored as the tag of the view's LblGraphs label. offered() looks for viewKey_
    // ("RV" or "SCEN") in this text, so the view is listed only when its key contains that word.
    const char* key;
};
// Every control built from this table gets the same rectangle, and SetupLayout copies CPNAv's
// rectangle onto the rest. All views overlap, and ShowView keeps only one visible.
const ViewDesign viewDesigns[] = {
    {ViewKind::TimeChart, "CPNAv", "Stikstof beschikbaarheid", "RV+SCEN"},
    {ViewKind::TimeChart, "CPNmin", "Verloop N-mineraal", "RV+SCEN"},
    {ViewKind::TimeChart, "CPNLeach", "Stikstof uitspoeling", "RV+SCEN"},
    {ViewKind::BarChart, "DblBarMineral", "Stikstof mineralisatie", "RV+SCEN"},
    {ViewKind::BalanceTable, "mineralBalFine", "Mineralenbalans werkelijk", "RV+SCEN"},
    {ViewKind::Minas, "MinasReal", "Mineralenbalans MINAS verfijnd", ""},
    {ViewKind::Minas, "MinasForf", "Minealenbalans MINAS forfaitair", ""},
    {ViewKind::TimeChart, "CPOrganic", "Organische stof verloop", "SCEN+RV"},
    {ViewKind::BarChart, "DblBarOrganic", "Organische stof aanvoer en afbraak", "SCEN+RV"},
};
// One rectangle for all of them: the first view's.
constexpr double viewLeft = 120, viewTop = 840, viewWidth = 9375, viewHeight = 3375;

// The window's other controls.
enum class Kind { Combo, Label, TextBox, Button, PictureButton };
// Position and size are in twips and go to setTwipsGeometry unchanged. The caption is used only by
// labels and buttons.
struct ControlDesign {
    Kind kind;
    const char* name;
    double left, top, width, height;
    const char* caption;
};
// createControls builds these in table order. It then fetches each one back by name, so a renamed
// entry must also be renamed where it is fetched and in anchors.
const ControlDesign controlDesigns[] = {
    {Kind::Combo, "CboView", 120, 360, 3255, 315, ""},
    {Kind::Label, "lblscen2", 3720, 420, 2115, 195, "Scenario 2 (voor vergelijking):"},
    {Kind::TextBox, "TxtScenario2", 5880, 360, 2775, 315, ""},
    {Kind::PictureButton, "CmdOpenScenario2", 8760, 360, 315, 335, ""},
    {Kind::PictureButton, "CmdClearScenario2", 9120, 360, 315, 335, ""},
    {Kind::Button, "CmdPrev", 4020, 4440, 1095, 375, "Vo&rige"},
    {Kind::Button, "CmdNext", 5220, 4440, 1095, 375, "&Volgende"},
    {Kind::Button, "cmdPrint", 7080, 4440, 1095, 375, "&Afdrukken"},
    {Kind::Button, "CmdOk", 8280, 4440, 1095, 375, "&OK"},
};

// The anchoring, in the order of registration: the shares of the window's growth that move a control
// down and right and make it wider and higher.
struct Anchor {
    const char* name;
    // Each share multiplies the window's growth. With 400 twips more width, TxtScenario2 (0.5,
    // 0.5) moves 200 right and widens 200, ending 400 further right. The buttons after it
    // (LeftMove 1) move 400, and CboView (XMove 0.5) widens 200 while lblscen2 moves 200, so
    // nothing overlaps.
    double TopMove, LeftMove, XMove, Ymove;
};
// SetupLayout registers these by name with Resizer. Every name must match a control that
// createControls made, including Line1, Line2 and Picscenario, which are not in controlDesigns.
const Anchor anchors[] = {
    {"Line1", 1, 0, 1, 1},
    {"Line2", 1, 0, 1, 1},
    {"CmdOk", 1, 1, 0, 0},
    {"CmdPrev", 1, 1, 0, 0},
    {"CmdNext", 1, 1, 0, 0},
    {"cmdPrint", 1, 1, 0, 0},
    {"Picscenario", 0, 0, 1, 0},
    {"CPNAv", 0, 0, 1, 1},
    {"CPNmin", 0, 0, 1, 1},
    {"CPNLeach", 0, 0, 1, 1},
    {"DblBarMineral", 0, 0, 1, 1},
    {"mineralBalFine", 0, 0, 1, 1},
    {"CPOrganic", 0, 0, 1, 1},
    {"DblBarOrganic", 0, 0, 1, 1},
    {"MinasReal", 0, 0, 1, 1},
    {"MinasForf", 0, 0, 1, 1},
    {"TxtScenario2", 0, 0.5, 0.5, 0},
    {"CmdOpenScenario2", 0, 1, 0, 0},
    {"CmdClearScenario2", 0, 1, 0, 0},
    {"CboView", 0, 0, 0.5, 0},
    {"lblscen2", 0, 0.5, 0, 0},
};

// The hidden texts LblMsg: messages, scenario labels, tips and the report's section titles.
const char* const messages[] = {
    "De gegevens van het scenario [ROT2] zijn niet compleet, het kan daardoor niet gebruikt worden als "
    "vergelijkend scenario.#     U moet het scenario eerst openen en alle gegevens invullen voordat u "
    "het hier kan gebruiken",
    "Voor het printen van gegevens heeft u Internet Explorer 4 of hoger nodig. U heeft versie [IEVER].#Een "
    "nieuwere versie vindt u op https://www.microsoft.com/windows/internet-explorer of op de Kavrel CD.",
    "Scenario",
    "Klik op het mapje om een 2e scenario te openen",
    "2e scenario openen ter vergelijking, alleen zinvol als scenarios op elkaar lijken",
    "2e scenario uit beeld verwijderen",
    "Algemene gegevens",
    "Resultaten",
    "Nitrogen",
    "Mineralen balansen",
    "Organisch materiaal",
    "Er is geen resultaat van het huidige scenario om af te drukken. Laat het opnieuw doorrekenen met "
    "Resultaten.",
    "Het rapport kan niet geschreven worden in de map [DIR].#[ERROR]",
    "versie",
    "testversie",
    "<BR>Stikstof- en organische-stofbeheer van één perceel",
};
// Indexes into messages, and so into the LblMsg labels, whose index equals the array position: 3,
// 4 and 5 are the three tip texts.
constexpr int msgTipScenario2 = 3;
constexpr int msgTipOpen = 4;
constexpr int msgTipClear = 5;

// Runs the label's current text through FormatMsgText. Callers read texts from the labels rather
// than from messages.
QString formatted(const QLabel* label)
{
    return QString::fromStdString(FormatMsgText(label->text().toStdString()));
}

// While it lives the flag is set; the flag is as before afterwards.
class FlagSet {
public:
    // Remembers the earlier value before setting the flag, so a nested FlagSet on the same flag
    // leaves it true until the outer one ends.
    explicit FlagSet(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~FlagSet() { flag_ = before_; }
    FlagSet(const FlagSet&) = delete;
    FlagSet& operator=(const FlagSet&) = delete;

private:
    bool& flag_;
    bool before_;
};

} // namespace

// ---- Loading ------------------------------------------------------------------------------------

frmGraphResult::frmGraphResult(QWidget* owner) : platform::Form(QStringLiteral("frmGraphResult"), owner)
{
    // Must come first: TranslateForm, FillViewList and SetupLayout all find their controls by name
    // in controls().
    createControls();

    TranslateForm(this, controls());
    // Only rotationType 1 chooses "RV". Every other type, and a missing rotation, gives "SCEN",
    // and the key decides which views are offered.
    viewKey_ =
        CurrentRotation && CurrentRotation->rotationType == 1 ? QStringLiteral("RV") : QStringLiteral("SCEN");
    FillViewList();
    SetupLayout();
    // natureFlags_[1] and leachSensFlags_[1] hold column 1 (the current scenario). Redraw pushes
    // them into both MINAS views.
    currentView_ = 0;
    if (CurrentRotation) {
        LblScenario->setText(QString::fromStdString(CurrentRotation->RotationName));
        natureFlags_[1] = CurrentRotation->IsNature;
        leachSensFlags_[1] = CurrentRotation->IsSensSoil;
    }
    // Lets other code reach the open results window; the destructor clears it only while it still
    // points here.
    IncapsulatedDialog = this;
    // Its notification shows the first view.
    CboView->setCurrentIndex(0);
    // Shows view 0, or the first offered view after it, before any redraw has happened.
    ShowView(0, false);
    SetupToolTips();
}

frmGraphResult::~frmGraphResult()
{
    // Another window may have taken the pointer since; it is cleared only if it still names this
    // one.
    if (IncapsulatedDialog == this)
        IncapsulatedDialog = nullptr;
}

void frmGraphResult::createControls()
{
    setWindowTitle(QStringLiteral("Resultaten"));
    setFont(platform::programFont());
    setAutoFillBackground(true);
    setTwipsGeometry(this, 0, 0, designWidth, designHeight);

    // The title strip with the scenario's name; a tip on the strip is a tip on the name too.
    auto* strip = addControl<QFrame>(QStringLiteral("Picscenario"));
    strip->setFrameShape(QFrame::Panel);
    strip->setFrameShadow(QFrame::Sunken);
    // Wider than the window's design width; the anchoring then widens it further as the window
    // grows (XMove 1).
    setTwipsGeometry(strip, 0, 0, 11115, 315);
    Picscenario = strip;
    LblScenario = addControl<QLabel>(QStringLiteral("LblScenario"), Picscenario);
    LblScenario->setTextFormat(Qt::PlainText);
    // Mouse events pass through the name to the strip beneath it, so the strip's tip is what shows
    // over the name.
    LblScenario->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont title = font();
    title.setPointSize(12);
    title.setBold(true);
    LblScenario->setFont(title);
    setTwipsGeometry(LblScenario, 60, 0, 5325, 300);

    for (const ControlDesign& d : controlDesigns) {
        const QString name = QString::fromLatin1(d.name);
        QWidget* w = nullptr;
        switch (d.kind) {
        case Kind::Combo:
            w = addControl<QComboBox>(name);
            break;
        case Kind::Label: {
            auto* l = addControl<QLabel>(name);
            l->setText(QString::fromUtf8(d.caption));
            w = l;
            break;
        }
        case Kind::TextBox: {
            // It shows the comparison's name; the folder button chooses it.
            auto* t = addControl<QLineEdit>(name);
            // Read-only: its text is set only by the open and clear buttons.
            t->setReadOnly(true);
            w = t;
            break;
        }
        case Kind::Button:
        case Kind::PictureButton: {
            auto* b = addControl<QPushButton>(name);
            b->setText(QString::fromUtf8(d.caption));
            // No button becomes the default, so pressing Enter in the window does not trigger OK
            // or any other button.
            b->setAutoDefault(false);
            w = b;
            break;
        }
        }
        setTwipsGeometry(w, d.left, d.top, d.width, d.height);
    }
    // These pointers are valid only after the loop above has created the controls they name.
    CboView = controls().get<QComboBox>(QStringLiteral("CboView"));
    lblscen2 = controls().get<QLabel>(QStringLiteral("lblscen2"));
    TxtScenario2 = controls().get<QLineEdit>(QStringLiteral("TxtScenario2"));
    CmdOpenScenario2 = controls().get<QPushButton>(QStringLiteral("CmdOpenScenario2"));
    CmdClearScenario2 = controls().get<QPushButton>(QStringLiteral("CmdClearScenario2"));
    CmdPrev = controls().get<QPushButton>(QStringLiteral("CmdPrev"));
    CmdNext = controls().get<QPushButton>(QStringLiteral("CmdNext"));
    cmdPrint = controls().get<QPushButton>(QStringLiteral("cmdPrint"));
    CmdOk = controls().get<QPushButton>(QStringLiteral("CmdOk"));
    CmdOpenScenario2->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    CmdClearScenario2->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    // The views, one rectangle, none shown until ShowView shows one.
    for (int v = 0; v <= lastView; ++v) {
        const ViewDesign& d = viewDesigns[v];
        const QString name = QString::fromLatin1(d.control);
        QWidget* w = nullptr;
        switch (d.kind) {
        case ViewKind::TimeChart:
            w = addControl<CropPlanControl>(name);
            break;
        case ViewKind::BarChart:
            w = addControl<DblBar>(name);
            break;
        case ViewKind::BalanceTable:
            w = addControl<mineralBal>(name);
            break;
        case ViewKind::Minas:
            w = addControl<minas>(name);
            break;
        }
        setTwipsGeometry(w, viewLeft, viewTop, viewWidth, viewHeight);
        w->hide();
        auto* graph = addControl<QLabel>(QStringLiteral("LblGraphs"), nullptr, v);
        graph->setText(QString::fromUtf8(d.title));
        platform::setTag(graph, QString::fromLatin1(d.key));
        graph->hide();
    }
    CPNAv = controls().get<CropPlanControl>(QStringLiteral("CPNAv"));
    CPNmin = controls().get<CropPlanControl>(QStringLiteral("CPNmin"));
    CPNLeach = controls().get<CropPlanControl>(QStringLiteral("CPNLeach"));
    DblBarMineral = controls().get<DblBar>(QStringLiteral("DblBarMineral"));
    mineralBalFine = controls().get<mineralBal>(QStringLiteral("mineralBalFine"));
    MinasReal = controls().get<minas>(QStringLiteral("MinasReal"));
    MinasForf = controls().get<minas>(QStringLiteral("MinasForf"));
    CPOrganic = controls().get<CropPlanControl>(QStringLiteral("CPOrganic"));
    DblBarOrganic = controls().get<DblBar>(QStringLiteral("DblBarOrganic"));

    Line1 = addControl<platform::Line>(QStringLiteral("Line1"));
    Line1->setEnds(180, 4320, 9360, 4320);
    Line1->setBorderColor(platform::sysColorButtonShadow);
    Line2 = addControl<platform::Line>(QStringLiteral("Line2"));
    Line2->setEnds(180, 4335, 9360, 4335);
    Line2->setBorderColor(platform::sysColorButtonHighlight);

    // Never shown: the report's pictures are drawn in them.
    CPPrint = addControl<CropPlanControl>(QStringLiteral("CPPrint"));
    CPPrint->hide();
    DblBarPrint = addControl<DblBar>(QStringLiteral("DblBarPrint"));
    DblBarPrint->hide();

    // One hidden LblMsg label per message, with label index i equal to array index i; LblMsg(i)
    // reads them back.
    for (int i = 0; i < int(std::size(messages)); ++i) {
        auto* label = addControl<QLabel>(QStringLiteral("LblMsg"), nullptr, i);
        label->setText(QString::fromUtf8(messages[i]));
        label->hide();
    }

    QWidget* const order[] = {CboView, TxtScenario2, CmdOpenScenario2, CmdClearScenario2,
                              CmdPrev, CmdNext,      cmdPrint,         CmdOk};
    // Chains each control to the next in the array, so Tab runs from the view list to OK.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    platform::onClick(CboView, [this] { CboView_Click(); });
    // A target of -1 makes Reposition step from the current view; Prev also makes ShowView scan
    // backwards.
    platform::onClickButton(CmdNext, [this] { Reposition(1, -1); });
    platform::onClickButton(CmdPrev, [this] { Reposition(-1, -1); });
    platform::onClickButton(CmdOk, [this] { close(); });
    platform::onClickButton(CmdOpenScenario2, [this] { CmdOpenScenario2_Click(); });
    platform::onClickButton(CmdClearScenario2, [this] { CmdClearScenario2_Click(); });
    platform::onClickButton(cmdPrint, [this] { cmdPrint_Click(); });
    // The tip of each bar chart is replaced with the text of the bar under the mouse.
    for (DblBar* bar : {DblBarMineral, DblBarOrganic})
        connect(bar, &DblBar::SegmentHover, this,
                [this, bar](const QString& TipText) { Tips_.setToolText(bar, TipText); });
    connect(DblBarMineral, &DblBar::ScaleExceeded, this,
            [this](const QString&, double NewMax) { DblBarMineral_ScaleExceeded(NewMax); });
    connect(DblBarOrganic, &DblBar::ScaleExceeded, this,
            [this](const QString&, double NewMax) { DblBarOrganic_ScaleExceeded(NewMax); });
    // Each handler is told which MINAS view raised the event, so it can mirror the change into the
    // other view.
    for (minas* m : {MinasReal, MinasForf}) {
        connect(m, &minas::LeachSensChanged, this,
                [this, m](std::int16_t Index, bool Value) { Minas_LeachSensChanged(m, Index, Value); });
        connect(m, &minas::ReserveChanged, this,
                [this, m](std::int16_t Index, bool Value) { Minas_ReserveChanged(m, Index, Value); });
        connect(m, &minas::PricesChanged, this, [this, m] { Minas_PricesChanged(m); });
    }
}

QWidget* frmGraphResult::viewControl(int view) const
{
    // A number outside 0..lastView gives null, and callers such as ShowView rely on that.
    if (view < 0 || view > lastView)
        return nullptr;
    return controls().get<QWidget>(QString::fromLatin1(viewDesigns[view].control));
}

QLabel* frmGraphResult::LblGraphs(int index) const
{
    return controls().get<QLabel>(QStringLiteral("LblGraphs"), index);
}

QLabel* frmGraphResult::LblMsg(int index) const
{
    return controls().get<QLabel>(QStringLiteral("LblMsg"), index);
}

// The list holds only the offered views. Each entry's item data is its view number, so list
// positions and view numbers differ once a view is skipped: if views 5 and 6 are left out, list
// entry 5 holds view 7.
void frmGraphResult::FillViewList()
{
    // Filling selects nothing: the first selection is the load's own.
    const QSignalBlocker quiet(CboView);
    CboView->clear();
    int n = 0;
    for (std::int16_t i = 0; i <= lastView; ++i) {
        if (!offered(i))
            continue;
        platform::addItem(CboView, LblGraphs(i)->text());
        platform::setItemData(CboView, n, i);
        ++n;
    }
    // No entry is selected; the constructor then selects entry 0 and shows view 0.
    CboView->setCurrentIndex(-1);
}

// Maps a view number to its list position. A number not in the list gives 0, the first entry.
int frmGraphResult::ViewListIndex(std::int16_t view) const
{
    for (int i = 0; i < CboView->count(); ++i)
        if (platform::itemData(CboView, i) == view)
            return i;
    return 0;
}

bool frmGraphResult::offered(std::int16_t view) const
{
    const QLabel* graph = LblGraphs(view);
    // A missing label, or a tag without viewKey_, leaves the view out.
    return graph && platform::tag(graph).contains(viewKey_, Qt::CaseSensitive);
}

void frmGraphResult::SetupLayout()
{
    // The size changes below trigger resizeEvent, which must not anchor or redraw before Resizer
    // has its controls.
    FlagSet setting(settingUp_);
    for (int v = 1; v <= lastView; ++v)
        setTwipsGeometry(viewControl(v), platform::twipsLeft(CPNAv), platform::twipsTop(CPNAv),
                         platform::twipsWidth(CPNAv), platform::twipsHeight(CPNAv));
    // The hidden print controls get a fixed pixel size, independent of the window.
    setTwipsGeometry(CPPrint, 0, 0, platform::twipsFromPixels(600), platform::twipsFromPixels(100));
    setTwipsGeometry(DblBarPrint, 0, 0, platform::twipsFromPixels(600), platform::twipsFromPixels(180));

    // The window is put back to its design size before the anchors are registered; Resizer
    // measures later growth from here.
    platform::setTwipsWidth(this, designWidth);
    platform::setTwipsHeight(this, designHeight);
    Resizer.setOwner(this);
    for (const Anchor& a : anchors)
        Resizer.AddControl(controls().get<QWidget>(QString::fromLatin1(a.name)), a.TopMove, a.LeftMove,
                           a.XMove, a.Ymove);
}

void frmGraphResult::SetupToolTips()
{
    Tips_.Create(this);
    Tips_.setMaxTipWidth(240);
    // A tool registered without a text would show a made-up one: each starts with its own, the bars'
    // with none until the mouse rests on a bar.
    const auto add = [this](QWidget* tool, const QString& text) {
        Tips_.AddTool(tool, text);
        Tips_.setToolText(tool, text);
    };
    add(DblBarOrganic, {});
    add(DblBarMineral, {});
    add(TxtScenario2, formatted(LblMsg(msgTipScenario2)));
    add(CmdOpenScenario2, formatted(LblMsg(msgTipOpen)));
    add(CmdClearScenario2, formatted(LblMsg(msgTipClear)));
    // The strip's tip is the scenario's description, or empty without a rotation.
    add(Picscenario, CurrentRotation ? QString::fromStdString(CurrentRotation->Description) : QString());
}

// ---- Views --------------------------------------------------------------------------------------

void frmGraphResult::CboView_Click()
{
    // Jumps straight to the view stored with the chosen entry. Since target is not negative, the
    // step 1 only sets the scan direction to forward.
    Reposition(1, static_cast<std::int16_t>(platform::itemData(CboView, CboView->currentIndex())));
}

// step is +1 or -1; target is a view number, or -1 to move by step from currentView_.
void frmGraphResult::Reposition(std::int16_t step, std::int16_t target)
{
    // The allowed losses edited in a MINAS view go into the scenario when it is left.
    if (currentView_ == 5)
        getLosses(*MinasReal);
    else if (currentView_ == 6)
        getLosses(*MinasForf);
    // Example: from view 0 with Prev, 0 - 1 = -1 is clamped to 0, and ShowView then scans
    // backwards from 0 for an offered view.
    const int r = std::clamp(target >= 0 ? int(target) : currentView_ + step, 0, int(lastView));
    // Loads the scenario's allowed losses into the MINAS view about to be shown, before it is
    // drawn.
    if (r == 5)
        setLosses(*MinasReal);
    else if (r == 6)
        setLosses(*MinasForf);
    // The view actually shown can differ from r when r is not offered.
    const std::int16_t s = ShowView(static_cast<std::int16_t>(r), step == -1);
    // A change of the selection runs this once more for s, which changes nothing that shows.
    CboView->setCurrentIndex(ViewListIndex(s));
    // The hook runs only the first time, and only when a MINAS view really ended up shown.
    if ((s == 5 || s == 6) && !MinasDisclaimerShown && MinasDisclaimerHook) {
        MinasDisclaimerHook(this);
        MinasDisclaimerShown = true;
    }
}

// Hides the previously shown view, finds an offered view from view onward, shows it, sets
// Prev/Next and the help context, and returns its number.
std::int16_t frmGraphResult::ShowView(std::int16_t view, bool backwards)
{
    if (QWidget* last = viewControl(lastShownView_))
        last->hide();
    // Past the last view the scan goes on at the first; at most once round.
    for (int tried = 0; tried <= lastView && !offered(view); ++tried) {
        view = static_cast<std::int16_t>(backwards ? view - 1 : view + 1);
        if (view > lastView)
            view = 0;
        else if (view < 0)
            view = lastView;
    }
    currentView_ = view;
    const int entries = CboView->count();
    // Prev is disabled on the first list entry and Next on the last. With a single entry the first
    // test wins, so Next stays enabled.
    if (entries > 0 && view == platform::itemData(CboView, 0)) {
        CmdNext->setEnabled(true);
        CmdPrev->setEnabled(false);
    } else if (entries > 0 && view == platform::itemData(CboView, entries - 1)) {
        CmdNext->setEnabled(false);
        CmdPrev->setEnabled(true);
    } else {
        CmdNext->setEnabled(true);
        CmdPrev->setEnabled(true);
    }
    viewControl(view)->show();
    // Each view has its own help context: view 3 gives 2003.
    platform::setHelpContextId(this, 2000 + view);
    lastShownView_ = view;
    return view;
}

void frmGraphResult::resizeEvent(QResizeEvent* event)
{
    platform::Form::resizeEvent(event);
    // Skipped while SetupLayout is sizing the window, and before Resizer has an owner, since the
    // anchors are not registered yet.
    if (settingUp_ || !Resizer.Owner())
        return;
    // Moves the controls first, so the charts are redrawn at their new sizes.
    Resizer.OnResize();
    Redraw();
}

void frmGraphResult::Redraw()
{
    // A local copy of the pointer keeps the rotation alive for the whole redraw, even if
    // CurrentRotation is replaced meanwhile.
    const std::shared_ptr<clCropRotation> rot = CurrentRotation;
    if (!rot)
        return;
    // While it is set, the MINAS handlers triggered by SetReserve and SetLeachSens below update
    // only the window's flags, not the rotation.
    FlagSet drawing(redrawing_);
    const std::shared_ptr<clResult> r = rot->result();
    clCropRotation* c = compareRotation_.get();
    // Every time chart draws the current result. A non-null c adds the comparison scenario.
    r->DrawNAv(*CPNAv, c);
    r->DrawNmin(*CPNmin, c);
    r->DrawNLeach(*CPNLeach, c);
    r->DrawOrganic(*CPOrganic, c);

    // Scenario 1 clears a bar chart, so no bar of an earlier comparison stays.
    const QString scenario = LblMsg(msgScenario)->text();
    DblBarMineral->SetMineral(1, QStringLiteral("Scenario 1"), *r->nMin());
    DblBarOrganic->SetOrganic(1, scenario + QStringLiteral(" 1"), *r->OMBal());
    const QString name = QString::fromStdString(rot->RotationName);
    mineralBalFine->SetScenario(1, name, r->minbal().get());
    // The second view's boxes follow the first's through their events.
    for (minas* m : {MinasReal, MinasForf}) {
        // Each MINAS view gets its own part of the result, plus the whole result r.
        m->SetScenario(1, name, (m == MinasReal ? r->MinasReal() : r->MinasForf()).get(), r);
        m->SetReserve(1, natureFlags_[1]);
        m->SetLeachSens(1, leachSensFlags_[1]);
    }

    // With a comparison, redrawComparison finishes the drawing; the second columns are not hidden.
    if (c) {
        redrawComparison(*rot);
        return;
    }
    MinasReal->HideScenario2();
    MinasForf->HideScenario2();
    mineralBalFine->HideScenario2();
    // Puts the rotation's name back in the title strip.
    LblScenario->setText(name);
}

void frmGraphResult::DblBarMineral_ScaleExceeded(double NewMax)
{
    // Redraws with the larger maximum NewMax that the chart reported, so its bars fit.
    if (!CurrentRotation)
        return;
    const QString scenario = LblMsg(msgScenario)->text();
    DblBarMineral->SetMineral(1, scenario + QStringLiteral(" 1"), *CurrentRotation->result()->nMin(), NewMax);
    // The comparison is redrawn with the same NewMax, so both scenarios' bars share one scale.
    if (compareRotation_)
        DblBarMineral->SetMineral(2, scenario + QStringLiteral(" 2"), *compareRotation_->result()->nMin(),
                                  NewMax);
}

void frmGraphResult::DblBarOrganic_ScaleExceeded(double NewMax)
{
    if (!CurrentRotation)
        return;
    // The organic chart is redrawn with empty scenario names.
    DblBarOrganic->SetOrganic(1, {}, *CurrentRotation->result()->OMBal(), NewMax);
    if (compareRotation_)
        DblBarOrganic->SetOrganic(2, {}, *compareRotation_->result()->OMBal(), NewMax);
}

// ---- The MINAS views ----------------------------------------------------------------------------

minas& frmGraphResult::otherMinas(const minas* m)
{
    // Any pointer that is not MinasReal maps to MinasReal, so only the two views connected in
    // createControls should be passed.
    return m == MinasReal ? *MinasForf : *MinasReal;
}

// Copies the rotation's four leaching maxima into the view. It then recomputes the totals of both
// columns and the costs, which depend on those maxima.
void frmGraphResult::setLosses(minas& m)
{
    if (!CurrentRotation)
        return;
    const clCropRotation& rot = *CurrentRotation;
    m.setMaxNleach(rot.MaxNleach);
    m.setMaxPLeach(rot.MaxPLeach);
    m.setMaxNLeachNature(rot.MaxNLeachNature);
    m.setMaxNLeachSens(rot.MaxNLeachSens);
    m.SetTotals(1);
    m.SetTotals(2);
    m.SetCosts();
}

// The reverse of setLosses: the view's four maxima are written back into the rotation. Reposition
// calls this when a MINAS view is left.
void frmGraphResult::getLosses(minas& m)
{
    if (!CurrentRotation)
        return;
    clCropRotation& rot = *CurrentRotation;
    rot.MaxNleach = m.MaxNleach();
    rot.MaxPLeach = m.MaxPLeach();
    rot.MaxNLeachNature = m.MaxNLeachNature();
    rot.MaxNLeachSens = m.MaxNLeachSens();
}

// A box the person clicks marks the current scenario's soil (column 1); what a redraw sets in the
// views marks the window's flags only.
void frmGraphResult::Minas_LeachSensChanged(const minas* from, std::int16_t Index, bool Value)
{
    // Only columns 1 and 2 exist; any other index is ignored.
    if (Index != 1 && Index != 2)
        return;
    leachSensFlags_[std::size_t(Index)] = Value;
    if (Index == 1 && !redrawing_ && CurrentRotation)
        CurrentRotation->IsSensSoil = Value;
    // The same box is set in the other MINAS view, so both views show the same state.
    otherMinas(from).SetLeachSens(Index, Value);
}

void frmGraphResult::Minas_ReserveChanged(const minas* from, std::int16_t Index, bool Value)
{
    if (Index != 1 && Index != 2)
        return;
    // Same rules as Minas_LeachSensChanged, for the reserve box and the rotation's IsNature.
    natureFlags_[std::size_t(Index)] = Value;
    if (Index == 1 && !redrawing_ && CurrentRotation)
        CurrentRotation->IsNature = Value;
    otherMinas(from).SetReserve(Index, Value);
}

void frmGraphResult::Minas_PricesChanged(const minas* from)
{
    // Prices edited in one MINAS view are reloaded by the other, which calls InitPrices.
    otherMinas(from).InitPrices();
}

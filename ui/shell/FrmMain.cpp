// FrmMain.cpp --- the main window of Kavrel: its design, loading, anchoring, painting, the window laid
// over its work area, and closing.
#include "shell/FrmMain.h"

#include "controls/cLoadResPicture.h"
#include "editors/MainCropPlan.h"
#include "editors/frmDataGrid.h"
#include "model/Scenarios.h"
#include "model/UserFertilizers.h"
#include "model/clCropRotation.h"
#include "platform/FlexGrid.h"
#include "platform/HelpViewer.h"
#include "platform/Services.h"
#include "platform/Shapes.h"
#include "platform/TextBox.h"
#include "results/Core.h"
#include "settings/FormPosition.h"
#include "settings/FrmLangSelect.h"
#include "settings/Global.h"
#include "settings/Lists.h"
#include "settings/modLanguage.h"
#include "settings/modLanguageCore.h"
#include "shell/FrmMinasDisclaimer.h"
#include "views/CropPlanControl.h"
#include "views/RotationGrid.h"
#include "views/frmGraphResult.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

using platform::setTwipsGeometry;

namespace {

// The work area of the window: it paints the background and the pictures of the steps.
class WorkArea : public QWidget {
public:
    WorkArea(QWidget* parent, std::function<void(QPainter&)> paint)
        : QWidget(parent), paint_(std::move(paint))
    {
        setObjectName(QStringLiteral("work"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paint_(painter);
    }

private:
    std::function<void(QPainter&)> paint_;
};

QPushButton* stepButton(platform::Controls& controls, QWidget* parent, const QString& name,
                        const QString& caption, double left, double top, double width, double height,
                        bool enabled)
{
    auto* button = new QPushButton(caption, parent);
    controls.add(button, name);
    setTwipsGeometry(button, left, top, width, height);
    button->setAutoDefault(false);
    button->setEnabled(enabled);
    return button;
}

platform::Shape* stepFrame(platform::Controls& controls, QWidget* parent, const QString& name, double left,
                           double top, double width, double height)
{
    auto* shape = new platform::Shape(parent);
    controls.add(shape, name);
    setTwipsGeometry(shape, left, top, width, height);
    // A panel's summary shows on the frame's own colour once the step has one.
    shape->setBackColor(platform::sysColorButtonFace);
    shape->setBorderWidth(3);
    return shape;
}

// An invisible image that holds one of the picture library's pictures.
QLabel* imageHolder(platform::Controls& controls, QWidget* parent, const QString& name, double left,
                    double top, double width, double height)
{
    auto* image = new QLabel(parent);
    controls.add(image, name);
    setTwipsGeometry(image, left, top, width, height);
    image->hide();
    return image;
}

} // namespace

FrmMain::FrmMain(const QString& commandLine, QWidget* parent) : QMainWindow(parent)
{
    isBusy = true;
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Kavrel"));
    LanguageDialogHook = ShowLanguageDialog;
    LoadSettings();
    // After the settings: the crop plan translates its texts as it is made.
    createControls();
    connect(&laidOver_, &LaidOverWindow::released, this, [this] { applyCoveredKeys(); });
    createMenus();
    translate();
    DataClassMsgForm = &texts_;
    if (TempDirRefused)
        platform::services().messageBox(FormatMsgText(texts_.lblMsg(11).toStdString(), "[DIR]", tempDir),
                                        platform::MsgButtons::OK, platform::MsgIcon::Exclamation, "Kavrel");
    if (showStartupfrm) {
        // Shown as soon as the window is, in front of it.
        startup_ = new frmStartup(this);
        splashPending_ = true;
    }
    loadPictures();
    SetupResize();
    RestoreFormPosition(this, IniPath, false);
    platform::letEventsRun();
    CropPlan1->setTitle(texts_.lblMsg(5).toStdString());
    listsLoaded_ = LoadLists();
    if (listsLoaded_)
        LoadUserFertilizers();
    InitRegions();
    for (platform::Shape* shape : {ShpCrop, ShpRegion, ShpSoil, ShpFert})
        shape->setBorderColor(platform::WinColor(disabledchoice));
    ShpStart->setBorderColor(platform::WinColor(nextchoice));
    SetupToolTips();
    // Calibrating needs a field: without a scenario the command is not offered.
    showCalibrationInfo();
    CalibrationInfoHook = [this] { return showCalibrationInfo(); };
    // The calibration offer opens the measurement grid; the editors redraw the crop plan.
    MeasurementGridHook = ShowMeasurementGrid;
    // The results window shows the MINAS disclaimer with its MINAS balances.
    MinasDisclaimerHook = ShowMinasDisclaimer;
    MainCropPlan = CropPlan1;
    // F1 opens the help at the topic of the step the window has reached.
    setHelpContext(1);
    new platform::HelpKey([] { return HelpFile; }, this);
    isBusy = false;
    work->update();
    if (listsLoaded_)
        OpenCommandLineFile(commandLine);
    platform::setMenuChecked(mnuCommAuto, autoComm);
}

FrmMain::~FrmMain()
{
    CalibrationInfoHook = nullptr;
    MeasurementGridHook = nullptr;
    MinasDisclaimerHook = nullptr;
    if (MainCropPlan == CropPlan1)
        MainCropPlan = nullptr;
    if (DataClassMsgForm == &texts_)
        DataClassMsgForm = nullptr;
}

// The controls at their design places on the work area, in twips, in the order they lie on it.
void FrmMain::createControls()
{
    work = new WorkArea(this, [this](QPainter& painter) { paintWork(painter); });
    setCentralWidget(work);
    controls_.add(work, QStringLiteral("work"));

    // The frames of the steps lie under everything else.
    ShpStart = stepFrame(controls_, work, QStringLiteral("ShpStart"), 120, 540, 1935, 855);
    ShpRegion = stepFrame(controls_, work, QStringLiteral("ShpRegion"), 120, 1740, 1935, 1215);
    ShpSoil = stepFrame(controls_, work, QStringLiteral("ShpSoil"), 120, 3300, 1935, 1935);
    ShpCrop = stepFrame(controls_, work, QStringLiteral("ShpCrop"), 4080, 540, 3615, 4695);
    ShpFert = stepFrame(controls_, work, QStringLiteral("ShpFert"), 8040, 540, 3615, 4695);

    ImgBground = imageHolder(controls_, work, QStringLiteral("ImgBground"), 0, 0, 0, 0);
    ImgRegion = imageHolder(controls_, work, QStringLiteral("ImgRegion"), 120, 1740, 1935, 1215);
    ImgSoil = imageHolder(controls_, work, QStringLiteral("ImgSoil"), 120, 3300, 1935, 1935);
    ImgCrop = imageHolder(controls_, work, QStringLiteral("ImgCrop"), 4080, 540, 3615, 4695);
    ImgFert = imageHolder(controls_, work, QStringLiteral("ImgFert"), 8040, 540, 3615, 4695);

    // The name bar over the whole window; the name shows as typed, never as markup.
    auto* nameBar = new QFrame(work);
    nameBar->setFrameShape(QFrame::Panel);
    nameBar->setFrameShadow(QFrame::Sunken);
    nameBar->setAutoFillBackground(true);
    Picscenario = nameBar;
    controls_.add(Picscenario, QStringLiteral("Picscenario"));
    setTwipsGeometry(Picscenario, 60, 60, 11715, 315);
    LblScenario = new QLabel(QStringLiteral("Geen scenario, klik op start om te beginnen."), Picscenario);
    controls_.add(LblScenario, QStringLiteral("LblScenario"));
    setTwipsGeometry(LblScenario, 60, 0, 5325, 300);
    LblScenario->setTextFormat(Qt::PlainText);
    // A click on the name is a click on its bar.
    LblScenario->setAttribute(Qt::WA_TransparentForMouseEvents);
    Picscenario->installEventFilter(this);

    // The summaries and grids show the program's 8.25-point text.
    const QFont small = platform::programFont();

    CmdStart = stepButton(controls_, work, QStringLiteral("CmdStart"), QStringLiteral("&Start"), 480, 780,
                          1215, 375, true);
    CmdRegion = stepButton(controls_, work, QStringLiteral("CmdRegion"), QStringLiteral("&Regio"), 480, 1980,
                           1215, 375, false);
    LblRegion = new QLabel(QStringLiteral("-"), work);
    controls_.add(LblRegion, QStringLiteral("LblRegion"));
    // Two lines high, so that a long region name wraps within the panel instead of being cut.
    setTwipsGeometry(LblRegion, 240, 2460, 1695, 450);
    LblRegion->setWordWrap(true);
    LblRegion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblRegion->setTextFormat(Qt::PlainText);
    LblRegion->setFont(small);
    LblRegion->hide();
    CmdSoil = stepButton(controls_, work, QStringLiteral("CmdSoil"), QStringLiteral("&Bodem"), 480, 3420,
                         1215, 375, false);
    txtSoil = new platform::MultiLineTextBox(work);
    controls_.add(txtSoil, QStringLiteral("txtSoil"));
    setTwipsGeometry(txtSoil, 240, 4020, 1695, 975);
    txtSoil->setReadOnly(true);
    txtSoil->setFocusPolicy(Qt::NoFocus);
    txtSoil->setFrameShape(QFrame::NoFrame);
    // Four short lines in the small text, without scroll bars, as the soil step lays them out.
    txtSoil->setFont(small);
    txtSoil->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtSoil->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    platform::setBackColor(txtSoil, platform::sysColorButtonFace);
    txtSoil->hide();

    FlexCrops = new platform::FlexGrid(work);
    controls_.add(FlexCrops, QStringLiteral("FlexCrops"));
    setTwipsGeometry(FlexCrops, 4200, 720, 3375, 3795);
    SetupRotationGrid(*FlexCrops);
    // The grid's numbers and years fit their 700 twips in the program's small text.
    FlexCrops->setFont(small);
    FlexCrops->hide();
    CmdEditCrops = stepButton(controls_, work, QStringLiteral("CmdEditCrops"), QStringLiteral("&Gewassen"),
                              6240, 4680, 1275, 375, false);

    flexFert = new platform::FlexGrid(work);
    controls_.add(flexFert, QStringLiteral("flexFert"));
    setTwipsGeometry(flexFert, 8160, 720, 3375, 3795);
    flexFert->setFixedRows(0);
    flexFert->setFixedCols(0);
    flexFert->setCols(2);
    flexFert->setRows(0);
    flexFert->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flexFert->setFont(small);
    flexFert->hide();
    CmdEditFert = stepButton(controls_, work, QStringLiteral("CmdEditFert"), QStringLiteral("Be&mestingen"),
                             10260, 4680, 1275, 375, false);

    CropPlan1 = new CropPlanControl(work);
    controls_.add(CropPlan1, QStringLiteral("CropPlan1"));
    setTwipsGeometry(CropPlan1, 240, 5400, 11295, 2295);

    setTabOrder(CmdStart, CmdRegion);
    setTabOrder(CmdRegion, CmdSoil);
    setTabOrder(CmdSoil, CmdEditCrops);
    setTabOrder(CmdEditCrops, CmdEditFert);
    CmdStart->setFocus();

    platform::onClickButton(CmdStart, [this] { CmdStart_Click(); });
    platform::onClickButton(CmdRegion, [this] { CmdRegion_Click(); });
    platform::onClickButton(CmdSoil, [this] { CmdSoil_Click(); });
    platform::onClickButton(CmdEditCrops, [this] { CmdEditCrops_Click(); });
    platform::onClickButton(CmdEditFert, [this] { CmdEditFert_Click(); });
    connect(FlexCrops, &platform::FlexGrid::click, this, [this] {
        if (CmdEditCrops->isEnabled())
            CmdEditCrops_Click();
    });
    connect(flexFert, &platform::FlexGrid::click, this, [this] {
        if (CmdEditFert->isEnabled())
            CmdEditFert_Click();
    });
    connect(FlexCrops, &platform::FlexGrid::mouseMove, this,
            [this](int, int, double, double y) { gridRowTip(FlexCrops, lastCropRow, y); });
    connect(flexFert, &platform::FlexGrid::mouseMove, this,
            [this](int, int, double, double y) { gridRowTip(flexFert, lastFertRow, y); });
    connect(CropPlan1, &CropPlanControl::ItemHover, this, &FrmMain::CropPlan1_ItemHover);
}

// The popup menus of the Start and region steps and of the name bar, and the menu bar.
void FrmMain::createMenus()
{
    const auto item = [this](QMenu* menu, const char* name, const char* caption) {
        return platform::addMenuItem(controls_, menu, QString::fromLatin1(name), QString::fromUtf8(caption));
    };
    const auto submenu = [this](QMenu* menu, const char* name, const char* caption) {
        QMenu* sub = menu->addMenu(QString::fromUtf8(caption));
        controls_.add(sub, QString::fromLatin1(name));
        return sub;
    };

    PopStart = new QMenu(this);
    controls_.add(PopStart, QStringLiteral("PopStart"));
    mnuNew = submenu(PopStart, "mnuNew", "&Nieuw");
    mnuNewScenario = item(mnuNew, "mnuNewScenario", "&Scenario");
    mnuNewField = item(mnuNew, "mnuNewField", "&Perceel");
    mnuOpen = submenu(PopStart, "mnuOpen", "&Openen");
    mnuOpenScenario = item(mnuOpen, "mnuOpenScenario", "Scenario");
    mnuOpenField = item(mnuOpen, "mnuOpenField", "Perceel");
    mnuRename = item(PopStart, "mnuRename", "&Naam wijzigen");
    mnuRename->setEnabled(false);
    mnuSave = item(PopStart, "mnuSave", "Ops&laan");
    mnuSave->setEnabled(false);
    PopStart->addSeparator();
    mnuCalibrate = item(PopStart, "mnuCalibrate", "&Calibreren");
    mnuResults = item(PopStart, "mnuResults", "&Resultaten");
    mnuResults->setEnabled(false);
    PopStart->addSeparator();
    mnuExit = item(PopStart, "mnuExit", "&Afsluiten");

    popRegion = new QMenu(this);
    controls_.add(popRegion, QStringLiteral("popRegion"));
    QAction* firstRegion =
        platform::addMenuItem(controls_, popRegion, QStringLiteral("mnuRegion"), QStringLiteral("Regio"), 0);
    platform::onClick(firstRegion, [this] { mnuRegion_Click(0); });

    popeditName = new QMenu(this);
    controls_.add(popeditName, QStringLiteral("popeditName"));
    mnuEditName = item(popeditName, "mnuEditName", "Naam of beschrijving wijzigen");

    mnuSetup = menuBar()->addMenu(QStringLiteral("Instellingen"));
    controls_.add(mnuSetup, QStringLiteral("mnuSetup"));
    mnuLanguage = item(mnuSetup, "mnuLanguage", "Taal / Land");
    mnuPreselect = item(mnuSetup, "mnuPreselect", "Lijsten");
    mnuComm = submenu(mnuSetup, "mnuComm", "Communicatie");
    mnuCommAuto = item(mnuComm, "mnuCommAuto", "Automatisch weergegevens updaten indien nodig");
    platform::setMenuChecked(mnuCommAuto, true);
    mnuCommNow = item(mnuComm, "mnuCommNow", "Meest recente weergegevens ophalen");
    mnuCommMan = item(mnuComm, "mnuCommMan", "Handmatig weergegevens ophalen");
    mnuHelp = menuBar()->addMenu(QStringLiteral("Help"));
    controls_.add(mnuHelp, QStringLiteral("mnuHelp"));
    mnuHelpIndex = item(mnuHelp, "mnuHelpIndex", "Index");
    mnuHelpSeek = item(mnuHelp, "mnuHelpSeek", "Zoeken");
    MnuHelpOver = item(mnuHelp, "MnuHelpOver", "Info over Kavrel");

    platform::onClick(mnuNewScenario, [this] { newRotation(0); });
    platform::onClick(mnuNewField, [this] { newRotation(1); });
    platform::onClick(mnuOpenScenario, [this] { openRotation(0); });
    platform::onClick(mnuOpenField, [this] { openRotation(1); });
    platform::onClick(mnuRename, [this] { mnuRename_Click(); });
    platform::onClick(mnuEditName, [this] { mnuRename_Click(); });
    platform::onClick(mnuSave, [this] { mnuSave_Click(); });
    platform::onClick(mnuCalibrate, [this] { mnuCalibrate_Click(); });
    platform::onClick(mnuResults, [this] { mnuResults_Click(); });
    platform::onClick(mnuExit, [this] { close(); });
    connectSettingsMenus();
}

void FrmMain::translate()
{
    TranslateForm(this, controls_);
    SetToolkitLanguage(ActiveLanguage);
    handHelpTexts();
    regionMenuCaption_ = platform::caption(mnuRegion(0));
    InitRegions();
    // Translating gives the buttons their keys again.
    applyCoveredKeys();
}

// The help window is the platform's own and knows no language: it shows the texts of LblHelp.
void FrmMain::handHelpTexts()
{
    const auto text = [this](int k) { return FormatMsgText(texts_.helpText(k).toStdString()); };
    platform::services().setHelpTexts(
        {text(0), text(1), text(2), text(3), text(4), text(5), text(6), text(7), text(8)});
}

QAction* FrmMain::mnuRegion(int index) const
{
    return controls_.get<QAction>(QStringLiteral("mnuRegion"), index);
}

// The background and the step pictures of the picture library in the program folder. Without the
// library, or without one of its pictures, the window shows its plain colour there.
void FrmMain::loadPictures()
{
    cLoadResPicture loader;
    try {
        loader.setFilename(QString::fromStdString(AppPath) + QStringLiteral("/kavrdata.rcc"));
    } catch (const ResPictureError&) {
        return;
    }
    const std::pair<QLabel*, int> pictures[] = {
        {ImgBground, 101}, {ImgCrop, 102}, {ImgFert, 103}, {ImgRegion, 104}, {ImgSoil, 105}};
    for (const auto& [image, id] : pictures) {
        try {
            image->setPixmap(QPixmap::fromImage(loader.LoadResPicture(id, QStringLiteral("JPG"))));
        } catch (const ResPictureError&) {
        }
    }
}

void FrmMain::SetupResize()
{
    const QScreen* screen = this->screen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const double top = std::max(0.0, std::round((platform::twipsFromPixels(area.height()) - baseHeight) / 2));
    const double left = std::max(0.0, std::round((platform::twipsFromPixels(area.width()) - baseWidth) / 2));
    platform::setOuterTwipsSize(this, baseWidth, baseHeight);
    move(area.x() + platform::pixelsFromTwips(left), area.y() + platform::pixelsFromTwips(top));
    resizer.setOwner(this);

    struct Anchor {
        QWidget* control;
        double TopMove, LeftMove, XMove, Ymove;
    };
    constexpr double third = 1.0 / 3, sixth = 1.0 / 6, twoThirds = 2.0 / 3;
    const Anchor anchors[] = {
        {Picscenario, 0, 0, 1, 0},
        {ShpStart, 0, 0, third, third},
        {ShpRegion, third, 0, third, third},
        {ShpSoil, twoThirds, 0, third, third},
        {ImgSoil, twoThirds, 0, third, third},
        {CmdStart, 0, sixth, 0, 0},
        {CmdRegion, third, sixth, 0, 0},
        {CmdSoil, twoThirds, sixth, 0, 0},
        {LblRegion, third, sixth, 0, 0},
        {txtSoil, twoThirds, 0, third, third},
        {CropPlan1, 1, 0, 1, 0},
        {ShpCrop, 0, third, third, 1},
        {CmdEditCrops, 1, twoThirds, 0, 0},
        {FlexCrops, 0, third, third, 1},
        {ShpFert, 0, twoThirds, third, 1},
        {CmdEditFert, 1, 1, 0, 0},
        {flexFert, 0, twoThirds, third, 1},
    };
    for (const Anchor& a : anchors)
        resizer.AddControl(a.control, a.TopMove, a.LeftMove, a.XMove, a.Ymove);
}

void FrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!splashPending_)
        return;
    splashPending_ = false;
    // After the window has come up and taken the activation, so that its coming does not send the
    // splash window away at once.
    QTimer::singleShot(0, this, [this] {
        if (!startup_)
            return;
        platform::centreWindow(startup_, this);
        startup_->showModeless(this);
        platform::bringToFront(startup_);
    });
}

void FrmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (!resizer.Owner())
        return;
    const bool wasBusy = isBusy;
    isBusy = true;
    resizer.OnResize();
    if (CurrentRotation)
        CurrentRotation->Redraw(*CropPlan1);
    PositionIncapsulatedDialog(laidOver_.current());
    isBusy = wasBusy;
}

void FrmMain::PositionIncapsulatedDialog(QWidget* Frm)
{
    if (!Frm)
        return;
    // In the work area's own twips, following the anchored frames: over the name bar and every
    // step, down to the crop plan.
    const double left = platform::twipsLeft(ShpStart);
    const double right = platform::twipsLeft(ShpFert) + platform::twipsWidth(ShpFert);
    setTwipsGeometry(Frm, left, 0, right - left, platform::twipsTop(CropPlan1));
}

QWidget* FrmMain::OpenIncapsulatedDialog(const std::function<QWidget*()>& load)
{
    if (QWidget* open = laidOver_.current()) {
        platform::bringToFront(open);
        open->setFocus();
        return nullptr;
    }
    QWidget* window = load ? load() : nullptr;
    if (!window)
        return nullptr;
    laidOver_.take(window, work);
    PositionIncapsulatedDialog(window);
    window->show();
    window->raise();
    window->setFocus();
    applyCoveredKeys();
    return window;
}

bool FrmMain::CloseIncapsulatedDialog()
{
    return laidOver_.close();
}

void FrmMain::setStartCaption(const QString& caption)
{
    CmdStart->setText(caption);
    applyCoveredKeys();
}

QWidget* FrmMain::openResultsWindow() const
{
    QWidget* open = laidOver_.current();
    return open && open == resultsWindow_ ? open : nullptr;
}

void FrmMain::applyCoveredKeys()
{
    QWidget* over = laidOver_.current();
    // The keys the laid-over window's own buttons take.
    QList<QKeySequence> taken;
    if (over)
        for (const QAbstractButton* button : over->findChildren<QAbstractButton*>())
            if (!button->shortcut().isEmpty())
                taken.append(button->shortcut());
    const auto setKey = [](QAbstractButton* button, bool covered) {
        button->setShortcut(covered ? QKeySequence() : QKeySequence::mnemonic(button->text()));
    };
    for (QPushButton* step : {CmdRegion, CmdSoil, CmdEditCrops, CmdEditFert})
        setKey(step, over != nullptr);
    setKey(CmdStart, over && taken.contains(QKeySequence::mnemonic(CmdStart->text())));
}

void FrmMain::paintWork(QPainter& painter)
{
    if (!showImgs || laidOver_.current() || isBusy)
        return;
    isBusy = true;
    // The middle of the background, at its own scale.
    const QPixmap background = ImgBground->pixmap();
    if (!background.isNull()) {
        const int w = work->width(), h = work->height();
        painter.drawPixmap(QPoint(1, 1), background,
                           QRect((background.width() - w) / 2, (background.height() - h) / 2, w, h));
    }
    // In each transparent frame, inside its border, a band of its picture as high as the frame.
    const std::pair<platform::Shape*, QLabel*> steps[] = {
        {ShpCrop, ImgCrop}, {ShpFert, ImgFert}, {ShpSoil, ImgSoil}, {ShpRegion, ImgRegion}};
    for (const auto& [frame, image] : steps) {
        const QPixmap picture = image->pixmap();
        if (picture.isNull() || frame->BackStyle() != platform::Shape::Transparent)
            continue;
        const QRect f = frame->geometry();
        painter.drawPixmap(QRect(f.left() + 3, f.top() + 3, f.width() - 6, f.height() - 6), picture,
                           QRect(1, (picture.height() - f.height()) / 2, f.width(), f.height()));
    }
    isBusy = false;
}

void FrmMain::setHelpContext(int id)
{
    platform::setHelpContextId(this, id);
}

// The whole command line is one path; its kind follows from the extension it contains.
void FrmMain::OpenCommandLineFile(const QString& commandLine)
{
    if (commandLine.isEmpty())
        return;
    QString message;
    if (!QFileInfo::exists(commandLine)) {
        message = texts_.lblMsg(7);
    } else {
        const QString upper = commandLine.toUpper();
        int kind = -1;
        if (upper.contains(QStringLiteral(".XSC")))
            kind = 0;
        if (upper.contains(QStringLiteral(".XPP")))
            kind = 1;
        if (kind >= 0) {
            // A file that cannot be read has said so; the window stays as a start without a file.
            if (auto opened = OpenScenario(commandLine.toStdString(), kind))
                SetRotation(std::move(opened));
            return;
        }
        message = texts_.lblMsg(6);
    }
    const QString text = message + QStringLiteral(" (") + commandLine + QStringLiteral(")");
    platform::services().messageBox(FormatMsgText(text.toStdString()), platform::MsgButtons::OK,
                                    platform::MsgIcon::Critical);
}

bool FrmMain::mayLeaveScenario()
{
    return !RunInProgress() && CloseIncapsulatedDialog();
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    // The help windows close first, also when the closing is then cancelled.
    platform::services().showHelp(platform::HelpCommand::CloseAll);
    // The scenario of a run going on stays until the run has ended; a laid-over window closes by
    // its own closing path first and may keep the window open.
    if (!mayLeaveScenario()) {
        event->ignore();
        return;
    }
    // A scenario that was never saved or differs from its file: Cancel, or a save that did not
    // complete, keeps the window open.
    if (listsLoaded_ && !AskSaveChanges(CurrentRotation)) {
        event->ignore();
        return;
    }
    if (listsLoaded_) {
        SaveFormPosition(this, IniPath);
        SaveSettings();
    }
    CurrentRotation.reset();
    event->accept();
}

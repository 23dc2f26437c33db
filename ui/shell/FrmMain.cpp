// FrmMain.cpp --- the main window of Kavrel: loads the settings when it opens, saves them when it closes.
#include "shell/FrmMain.h"

#include "model/PlanItems.h"
#include "model/Scenarios.h"
#include "model/clCropRotation.h"
#include "platform/FlexGrid.h"
#include "platform/HelpViewer.h"
#include "platform/Services.h"
#include "results/Core.h"
#include "settings/FormPosition.h"
#include "settings/FrmLangSelect.h"
#include "settings/Global.h"
#include "settings/Lists.h"
#include "settings/RotationGrid.h"
#include "settings/modLanguage.h"
#include "settings/modLanguageCore.h"
#include "views/CropPlanControl.h"

#include <QCloseEvent>
#include <QFileInfo>

FrmMain::FrmMain(const QString& commandLine, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Kavrel"));
    resize(800, 600);
    LanguageDialogHook = ShowLanguageDialog;
    LoadSettings();
    // After the settings: the crop plan translates its texts as it is made.
    createControls();
    DataClassMsgForm = &texts_;
    TranslateForm(this, controls_);
    RestoreFormPosition(this, IniPath, false);
    CropPlan1->setTitle(texts_.lblMsg(5).toStdString());
    listsLoaded_ = LoadLists();
    SetupToolTips();
    // F1 opens the help at the topic of the focused control's window; this window's is the first
    // step's until the steps set their own.
    platform::setHelpContextId(this, 1);
    new platform::HelpKey([] { return HelpFile; }, this);
    if (listsLoaded_)
        OpenCommandLineFile(commandLine);
}

// The controls at their places on the work area, in twips.
void FrmMain::createControls()
{
    auto* work = new QWidget(this);
    setCentralWidget(work);

    FlexCrops = new platform::FlexGrid(work);
    controls_.add(FlexCrops, QStringLiteral("FlexCrops"));
    platform::setTwipsGeometry(FlexCrops, 4200, 720, 3375, 3795);
    FlexCrops->setFixedRows(0);
    FlexCrops->setFixedCols(0);
    FlexCrops->setCols(3);
    FlexCrops->setRows(0);
    // A crop row's number and year stand in one cell over the first two columns.
    FlexCrops->setMergeCells(platform::FlexGrid::MergeRestrictRows);
    FlexCrops->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The highlighted name cell is far wider than the grid: choosing it must not scroll the
    // numbers out of sight.
    FlexCrops->setAutoScroll(false);
    // The grid's numbers and years fit their 700 twips in the program's 8.25-point text.
    QFont small = FlexCrops->font();
    small.setPixelSize(11);
    FlexCrops->setFont(small);

    CropPlan1 = new CropPlanControl(work);
    controls_.add(CropPlan1, QStringLiteral("CropPlan1"));
    platform::setTwipsGeometry(CropPlan1, 240, 5400, 11295, 2295);
    connect(CropPlan1, &CropPlanControl::ItemHover, this, &FrmMain::CropPlan1_ItemHover);
}

void FrmMain::SetupToolTips()
{
    tooltips.Create(this);
    tooltips.setMaxTipWidth(400);
    // The crop plan shows a tip over its items only: none until the mouse rests on one.
    tooltips.AddTool(CropPlan1, texts_.lblMsg(5));
    tooltips.setToolText(CropPlan1, {});
}

void FrmMain::CropPlan1_ItemHover(qint64 ItemId)
{
    // An item the scenario no longer holds, or no item, gives no tip.
    const std::string text = CurrentRotation ? planItemTooltip(*CurrentRotation, ItemId) : std::string();
    tooltips.setToolText(CropPlan1, QString::fromStdString(text));
}

void FrmMain::SetRotation(std::shared_ptr<clCropRotation> rotation)
{
    if (rotation)
        CurrentRotation = std::move(rotation);
    refreshInfo();
}

void FrmMain::refreshInfo()
{
    FillRotationGrid(*FlexCrops, true);
    if (CurrentRotation)
        CurrentRotation->Redraw(*CropPlan1);
    else
        CropPlan1->setTitle(texts_.lblMsg(5).toStdString());
}

FrmMain::~FrmMain()
{
    if (DataClassMsgForm == &texts_)
        DataClassMsgForm = nullptr;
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
            SetRotation(OpenScenario(commandLine.toStdString(), kind));
            return;
        }
        message = texts_.lblMsg(6);
    }
    const QString text = message + QStringLiteral(" (") + commandLine + QStringLiteral(")");
    platform::services().messageBox(FormatMsgText(text.toStdString()), platform::MsgButtons::OK,
                                    platform::MsgIcon::Critical);
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    // The help windows close first, also when the closing is then cancelled.
    platform::services().showHelp(platform::HelpCommand::CloseAll);
    // The scenario of a run going on stays until the run has ended.
    if (RunInProgress()) {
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

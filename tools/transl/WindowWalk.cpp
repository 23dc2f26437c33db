// WindowWalk.cpp --- every window and user control of Kavrel loaded in turn, as a person reaches them by
// clicking from the main window with the example field open.
#include "WindowWalk.h"

#include "editors/DlgFieldCrop.h"
#include "editors/dlgFieldFert.h"
#include "editors/dlgSoil.h"
#include "editors/frmDataGrid.h"
#include "platform/HelpViewer.h"
#include "platform/Process.h"
#include "platform/QtProcess.h"
#include "platform/ScriptedServices.h"
#include "settings/Global.h"
#include "shell/FrmMain.h"
#include "views/FrmPrintPreview.h"
#include "views/FrmPrintSelect.h"
#include "views/frmGraphResult.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>

namespace windowwalk {

namespace {

namespace fs = std::filesystem;

std::string folder(const fs::path& path)
{
    return (path / "").string();
}

// The settings file of the walk: the program folder's lists, examples, engine and weather, the
// walk's own temporary folder, no splash window, no weather server, the language asked.
void writeSettings(const WalkSettings& s)
{
    const fs::path program(s.programDir);
    const fs::path work(s.workDir);
    fs::create_directories(work / "temp");
    fs::create_directories(work / "scenarios");
    std::ofstream(work / "kavrel.ini", std::ios::binary)
        << "[Dirs]\n"
        << "DataDir=" << folder(program / "lijsten") << "\n"
        << "ScenarioDir=" << folder(work / "scenarios") << "\n"
        << "CoreDir=" << folder(program / "core") << "\n"
        << "tempDir=" << folder(work / "temp") << "\n"
        << "envDir=" << folder(program / "env") << "\n"
        << "translDir=" << folder(fs::path(s.translDir)) << "\n"
        << "[languages]\n0=Nederlands\n1=English\nactive=" << s.language << "\n"
        << "[countries]\nNL=Nederland\nactive=NL\n"
        << "[Transl]\nlangCount=2\nRefresh=" << (s.refresh ? "True" : "False") << "\n"
        << "[Comm]\nautoComm=False\n"
        << "[Colors]\nshowStartupfrm=False\n"
        << "[User]\nfirstRun=False\n";
}

// The modal window that shows next, other than the one showing now, handed to `act` once it is up;
// `act` closes it. Waits up to two seconds, then notes it in `missed`. Lives until then: the window
// may open after the click that asked for it has returned, as the report preview does.
class NextModal {
public:
    static void await(std::function<void(QWidget*)> act, QString& missed, const QString& what)
    {
        (new NextModal(std::move(act), missed, what))->poll(200);
    }
    // Lets the events run until no window is awaited any more.
    static void settle()
    {
        while (awaited > 0)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }

private:
    NextModal(std::function<void(QWidget*)> act, QString& missed, QString what)
        : act_(std::move(act)), missed_(missed), what_(std::move(what)),
          before_(QApplication::activeModalWidget())
    {
        ++awaited;
    }
    ~NextModal() { --awaited; }
    NextModal(const NextModal&) = delete;
    NextModal& operator=(const NextModal&) = delete;

    void poll(int tries)
    {
        QTimer::singleShot(10, [this, tries] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != before_ && modal->isVisible()) {
                const auto act = std::move(act_);
                delete this;
                act(modal);
                return;
            }
            if (tries > 0) {
                poll(tries - 1);
                return;
            }
            missed_ += what_ + QStringLiteral(" did not open\n");
            delete this;
        });
    }

    std::function<void(QWidget*)> act_;
    QString& missed_;
    QString what_;
    QPointer<QWidget> before_;
    static inline int awaited = 0;
};

void letRun()
{
    QApplication::processEvents();
}

class Walker {
public:
    Walker(const WalkSettings& s, const Visit& visit) : settings_(s), visit_(visit) {}

    QString run()
    {
        writeSettings(settings_);
        AppPath = settings_.workDir;
        // As at a start of the program: the disclaimer has not been shown yet.
        MinasDisclaimerShown = false;
        // The main window as it starts without a scenario: its first step reads Start.
        {
            FrmMain empty;
            if (!empty.listsLoaded())
                return QStringLiteral("the main window found no lists\n");
            empty.show();
            letRun();
            scenario_ = QStringLiteral("no scenario");
            visit(QStringLiteral("FrmMain"), {}, &empty);
            scenario_.clear();
        }
        letRun();
        const QString example = QString::fromStdString(
            (fs::path(settings_.programDir) / "scenarios" / "Voorbeeld perceel.xpp").string());
        {
            FrmMain main(example);
            if (!main.listsLoaded())
                return QStringLiteral("the main window found no lists\n");
            main.show();
            letRun();
            visit(QStringLiteral("FrmMain"), {}, &main);
            about(main);
            help();
            presets(main);
            newScenario(main);
            soil(main);
            rotationEditor(main);
            fertilizationEditor(main);
            results(main, false);
            // The example scenario: its soil dialog without the advanced part, and the results window
            // with the MINAS views and the report.
            services_.chooseFile(
                (fs::path(settings_.programDir) / "scenarios" / "Voorbeeld scenario.xsc").string());
            main.mnuOpenScenario->trigger();
            letRun();
            scenario_ = QStringLiteral("scenario");
            visit(QStringLiteral("FrmMain"), {}, &main);
            soil(main);
            results(main, true);
            NextModal::settle();
            CurrentRotation.reset();
        }
        letRun();
        return missed_;
    }

private:
    void visit(const QString& name, const QString& state, QWidget* window)
    {
        letRun();
        const QString full =
            scenario_.isEmpty() || state.isEmpty() ? scenario_ + state : scenario_ + QLatin1Char(' ') + state;
        if (visit_)
            visit_(name, full, window);
    }

    // `open` shows a modal window; `inside` gets it and must close it.
    void modal(const QString& what, const std::function<void()>& open,
               const std::function<void(QWidget*)>& inside)
    {
        NextModal::await(inside, missed_, what);
        open();
        letRun();
    }

    static void reject(QWidget* window)
    {
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        else
            window->close();
    }

    void about(FrmMain& main)
    {
        main.MnuHelpOver->trigger();
        letRun();
        if (frmStartup* about = main.startupWindow()) {
            visit(QStringLiteral("frmStartup"), {}, about);
            about->cmdClose->click();
        } else {
            missed_ += QStringLiteral("the about window did not open\n");
        }
        letRun();
    }

    // The help window as the program's services build it: it knows no language, the main window
    // hands it its texts. Its pages are Dutch in every language; its search panel shows.
    void help()
    {
        platform::HelpViewer viewer;
        viewer.setTexts(services_.helpTexts());
        viewer.setHelpFile(QString::fromStdString(HelpFile));
        viewer.showSearch();
        visit(QStringLiteral("HelpViewer"), {}, &viewer);
    }

    void presets(FrmMain& main)
    {
        main.mnuPreselect->trigger();
        letRun();
        if (FrmPresets* presets = main.presetsWindow()) {
            visit(QStringLiteral("FrmPresets"), {}, presets);
            presets->CmdOk->click();
        } else {
            missed_ += QStringLiteral("the list preselection did not open\n");
        }
        letRun();
    }

    void newScenario(FrmMain& main)
    {
        modal(
            QStringLiteral("the new-scenario dialog"), [&] { main.mnuNewScenario->trigger(); },
            [this](QWidget* dialog) {
                visit(dialog->objectName(), {}, dialog);
                reject(dialog);
            });
    }

    // A measurement grid opened by a button of another window.
    void grid(const QString& state, QPushButton* button)
    {
        modal(
            QStringLiteral("the measurement grid (%1)").arg(state), [button] { button->click(); },
            [this, state](QWidget* grid) {
                visit(grid->objectName(), state, grid);
                static_cast<frmDataGrid*>(grid)->CmdCancel->click();
            });
    }

    void soil(FrmMain& main)
    {
        modal(
            QStringLiteral("the soil dialog"), [&] { main.CmdSoil->click(); },
            [this](QWidget* window) {
                auto* soil = static_cast<dlgSoil*>(window);
                visit(soil->objectName(), {}, soil);
                soil->CmdAdvanced->click();
                visit(soil->objectName(), QStringLiteral("advanced"), soil);
                grid(QStringLiteral("N-min"), soil->CmdNmin);
                soil->cmdCancel->click();
            });
    }

    void rotationEditor(FrmMain& main)
    {
        main.CmdEditCrops->click();
        letRun();
        auto* editor = main.findChild<DlgFieldCrop*>();
        if (!editor) {
            missed_ += QStringLiteral("the rotation editor did not open\n");
            return;
        }
        visit(editor->objectName(), {}, editor);
        editor->CmdAdvanced->click();
        visit(editor->objectName(), QStringLiteral("advanced"), editor);
        modal(
            QStringLiteral("the notepad"), [editor] { editor->CmdNotePad->click(); },
            [this](QWidget* notepad) {
                visit(notepad->objectName(), {}, notepad);
                reject(notepad);
            });
        grid(QStringLiteral("irrigation"), editor->CmdIrr);
        main.CloseIncapsulatedDialog();
        letRun();
    }

    void fertilizationEditor(FrmMain& main)
    {
        main.CmdEditFert->click();
        letRun();
        auto* editor = main.findChild<dlgFieldFert*>();
        if (!editor) {
            missed_ += QStringLiteral("the fertilization editor did not open\n");
            return;
        }
        visit(editor->objectName(), {}, editor);
        if (editor->CmdAdvanced->isEnabled()) {
            editor->CmdAdvanced->click();
            visit(editor->objectName(), QStringLiteral("advanced"), editor);
        }
        main.CloseIncapsulatedDialog();
        letRun();
    }

    // The results window; with `report` also the report selection and preview.
    void results(FrmMain& main, bool report)
    {
        platform::QtProcessService engine;
        platform::setProcessService(&engine);
        main.mnuResults->trigger();
        letRun();
        auto* window = qobject_cast<frmGraphResult*>(main.openResultsWindow());
        if (!window) {
            missed_ += QStringLiteral("the results window did not open\n");
            platform::setProcessService(nullptr);
            return;
        }
        // Every view in turn, as Next steps through them.
        for (int step = 0; step <= frmGraphResult::lastView; ++step) {
            visit(window->objectName(), QStringLiteral("view %1").arg(window->CurrentView()), window);
            if (!window->CmdNext->isEnabled())
                break;
            window->CmdNext->click();
        }
        if (report)
            // The MINAS views are never shown, so no click brings their disclaimer: it is loaded as
            // the window would load it.
            modal(
                QStringLiteral("the MINAS disclaimer"), [window] { MinasDisclaimerHook(window); },
                [this](QWidget* disclaimer) {
                    visit(disclaimer->objectName(), {}, disclaimer);
                    reject(disclaimer);
                });
        if (report)
            modal(
                QStringLiteral("the report selection"), [window] { window->cmdPrint->click(); },
                [this](QWidget* select) {
                    visit(select->objectName(), {}, select);
                    modal(
                        QStringLiteral("the report preview"),
                        [select] { static_cast<FrmPrintSelect*>(select)->CmdOk->click(); },
                        [this](QWidget* preview) {
                            visit(preview->objectName(), {}, preview);
                            reject(preview);
                        });
                });
        main.CloseIncapsulatedDialog();
        letRun();
        platform::setProcessService(nullptr);
    }

    const WalkSettings& settings_;
    const Visit& visit_;
    platform::ScriptedServices services_;
    QString missed_;
    // "no scenario" on the main window as it starts, "scenario" while the walk is on the example
    // scenario, empty on the example field.
    QString scenario_;
};

} // namespace

QString walkWindows(const WalkSettings& settings, const Visit& visit)
{
    return Walker(settings, visit).run();
}

} // namespace windowwalk

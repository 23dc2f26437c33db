// QtProcess.cpp --- running a program as a QProcess while the busy window holds the program still.
#include "platform/QtProcess.h"

#include "platform/Services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace platform {

namespace {

// The window the busy window stands over: the modal one on top, else the active one, else the first
// shown window of the program (none is active without a window manager).
QWidget* ownerWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::Window)
            return w;
    return nullptr;
}

} // namespace

BusyWindow::BusyWindow(QWidget* owner, const ProcessService& texts)
    : QDialog(owner), stopQuestion_(texts.StopQuestion)
{
    setObjectName(QStringLiteral("BusyWindow"));
    setWindowTitle(QStringLiteral("Kavrel"));
    // Nothing else may be started, opened or closed while the engine runs.
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QString::fromStdString(texts.BusyText), this);
    text->setObjectName(QStringLiteral("lblBusy"));
    auto* stop = new QPushButton(QString::fromStdString(texts.StopText), this);
    stop->setObjectName(QStringLiteral("cmdStop"));
    stop->setAutoDefault(false);
    layout->addWidget(text);
    layout->addWidget(stop, 0, Qt::AlignRight);
    connect(stop, &QPushButton::clicked, this, &BusyWindow::askToStop);
    setMinimumWidth(320);
}

// The window goes away when the run ends, not when the person closes it.
void BusyWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    askToStop();
}

void BusyWindow::reject()
{
    askToStop();
}

void BusyWindow::askToStop()
{
    if (asking_)
        return;
    asking_ = true;
    const MsgResult answer = services().messageBox(stopQuestion_, MsgButtons::YesNo, MsgIcon::Question);
    asking_ = false;
    if (answer == MsgResult::Yes)
        emit stopRequested();
}

ProcessOutcome QtProcessService::runAndWait(const std::string& program,
                                            const std::vector<std::string>& arguments)
{
    QStringList args;
    for (const auto& a : arguments)
        args << QString::fromStdString(a);
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    process.setArguments(args);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    exitStatus_ = -1;
    errorOutput_.clear();
    process.start();
    if (!process.waitForStarted(-1))
        return ProcessOutcome::NotStarted;

    // The standard error is taken as it comes, while the loops below run, so that the program never
    // waits on a full pipe; what is left when it ends is taken after it.
    QByteArray errors;
    const auto takeErrors = [&] { errors += process.readAllStandardError(); };
    QObject::connect(&process, &QProcess::readyReadStandardError, &process, takeErrors);

    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);

    // First without the window: most runs end within a moment. Input waits until the run has ended.
    QTimer delay;
    delay.setSingleShot(true);
    QObject::connect(&delay, &QTimer::timeout, &loop, &QEventLoop::quit);
    delay.start(busyWindowDelayMs);
    if (process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    delay.stop();

    bool stopped = false;
    if (process.state() != QProcess::NotRunning) {
        window_ = new BusyWindow(ownerWindow(), *this);
        window_->setAttribute(Qt::WA_DeleteOnClose, false);
        QObject::connect(window_, &BusyWindow::stopRequested, &loop, [&] {
            stopped = true;
            process.kill();
        });
        window_->show();
        if (process.state() != QProcess::NotRunning)
            loop.exec();
        delete window_;
    }
    takeErrors();
    errorOutput_ = errors.toStdString();
    if (stopped)
        return ProcessOutcome::Stopped;
    if (process.exitStatus() == QProcess::NormalExit)
        exitStatus_ = process.exitCode();
    return ProcessOutcome::Ended;
}

} // namespace platform

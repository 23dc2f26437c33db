// QtProcess.h --- the process service over Qt: the engine runs as a QProcess, waited for in a local
// event loop, while a busy window keeps the program painted and takes all input.
#pragma once

#include "platform/Process.h"

#include <QDialog>
#include <QPointer>

class QCloseEvent;

namespace platform {

// Shown over the program while the engine runs, with the texts of the process service. Closing it
// (its close box, Escape or its stop button) asks whether to stop the run.
class BusyWindow : public QDialog {
    Q_OBJECT
public:
    BusyWindow(QWidget* owner, const ProcessService& texts);

signals:
    // The person answered Yes to stopping the run.
    void stopRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void askToStop();

    bool asking_ = false;
    std::string stopQuestion_;
};

class QtProcessService : public ProcessService {
public:
    // The program's standard output is discarded; its standard error is kept (errorOutput).
    ProcessOutcome runAndWait(const std::string& program, const std::vector<std::string>& arguments) override;

    // Time from the start until the busy window shows, ms: a run that ends sooner shows none (the
    // windows take no input meanwhile either).
    int busyWindowDelayMs = 300;

    // The busy window of the run going on, once it shows; none otherwise.
    BusyWindow* busyWindow() const { return window_; }

private:
    QPointer<BusyWindow> window_;
};

} // namespace platform

// QtWeatherTransfer.h --- the weather transfer over Qt Network, with a progress window and a stop
// button over the owner window.
#pragma once

#include "platform/WeatherTransfer.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace platform {

// The progress of a series of transfers: what is happening, the file being fetched, how much of it
// has come, and a button that stops the transfers.
class WeatherTransferWindow : public QDialog {
    Q_OBJECT
public:
    WeatherTransferWindow(QWidget* owner, bool allowStop, const std::string& stopText);

    void setState(const std::string& text);
    void setMessage(const std::string& text);
    // Bytes received of the expected total; a total of 0 or less is not known yet.
    void setProgress(qint64 received, qint64 total);
    bool stopRequested() const { return stopRequested_; }

signals:
    void stopClicked();

protected:
    // Closing the window counts as a stop.
    void reject() override;

private:
    QLabel* state_ = nullptr;
    QLabel* message_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* stop_ = nullptr;
    bool stopRequested_ = false;
};

class QtWeatherTransfer : public WeatherTransfer {
public:
    explicit QtWeatherTransfer(QWidget* owner);
    ~QtWeatherTransfer() override;
    QtWeatherTransfer(const QtWeatherTransfer&) = delete;
    QtWeatherTransfer& operator=(const QtWeatherTransfer&) = delete;

    std::int32_t BeginTransfers() override;
    std::int32_t EndTransfers() override;
    std::string GetFile(const std::string& host, const std::string& path, TransferStatus& status,
                        const std::string& message, std::int16_t& stop) override;

    // A reply longer than this is refused (a weather file is a few kilobytes).
    static constexpr qint64 maxReplyBytes = 1 << 20;
    // Time without progress after which a transfer is given up, ms.
    int timeoutMs = 30000;

    WeatherTransferWindow* window() const { return window_; }

private:
    QPointer<QWidget> owner_;
    WeatherTransferWindow* window_ = nullptr;
};

// Makes every weather fetch use a QtWeatherTransfer over `owner` (the main window).
void installQtWeatherTransfer(QWidget* owner);

} // namespace platform

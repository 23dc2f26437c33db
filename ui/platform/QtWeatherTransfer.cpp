// QtWeatherTransfer.cpp --- weather files over HTTP(S) with Qt Network, one at a time, each waited for
// in a local event loop so that the windows stay alive.
#include "platform/QtWeatherTransfer.h"

#include <QEventLoop>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace platform {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The text with every `placeholder` replaced by `value`.
std::string filled(const std::string& text, const char* placeholder, const std::string& value)
{
    // Every occurrence is replaced, so "Bad address [URL]" with the value "x" becomes "Bad address
    // x".
    return qs(text).replace(QLatin1String(placeholder), qs(value)).toStdString();
}

// Errors that mean no server answered at all: the fetch then stops asking.
bool serverNotReached(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
    }
}

} // namespace

WeatherTransferWindow::WeatherTransferWindow(QWidget* owner, bool allowStop, const std::string& stopText)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("WeatherTransferWindow"));
    setWindowTitle(QStringLiteral("Kavrel"));
    // Nothing else may be started from the windows while files are fetched.
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    state_ = new QLabel(this);
    message_ = new QLabel(this);
    bar_ = new QProgressBar(this);
    // A range of 0 to 0 shows a busy bar until a total size is known.
    bar_->setRange(0, 0);
    stop_ = new QPushButton(qs(stopText), this);
    stop_->setObjectName(QStringLiteral("cmdStop"));
    stop_->setVisible(allowStop);
    layout->addWidget(message_);
    layout->addWidget(state_);
    layout->addWidget(bar_);
    layout->addWidget(stop_, 0, Qt::AlignRight);
    // The flag stays set after the click, so GetFile refuses any further file until a new window
    // is made.
    connect(stop_, &QPushButton::clicked, this, [this] {
        stopRequested_ = true;
        emit stopClicked();
    });
    setMinimumWidth(360);
}

void WeatherTransferWindow::setState(const std::string& text) { state_->setText(qs(text)); }
void WeatherTransferWindow::setMessage(const std::string& text) { message_->setText(qs(text)); }

// An unknown total (0 or less) goes back to the busy bar. Otherwise the bar shows thousandths: 250
// of 1000 bytes gives 250. received is capped at total, so the bar never runs past full.
void WeatherTransferWindow::setProgress(qint64 received, qint64 total)
{
    if (total <= 0) {
        bar_->setRange(0, 0);
        return;
    }
    bar_->setRange(0, 1000);
    bar_->setValue(static_cast<int>(1000 * std::min(received, total) / total));
}

// Escape or the close box counts as a stop request and leaves the window open, as the stop button
// does.
void WeatherTransferWindow::reject()
{
    stopRequested_ = true;
    emit stopClicked();
}

QtWeatherTransfer::QtWeatherTransfer(QWidget* owner) : owner_(owner) {}

QtWeatherTransfer::~QtWeatherTransfer() { delete window_; }

std::int32_t QtWeatherTransfer::BeginTransfers()
{
    // Only one window is shown for a batch of transfers, and only when showProgress is set. A
    // second call keeps the window that is already there.
    if (showProgress && !window_) {
        window_ = new WeatherTransferWindow(owner_, allowStop, StopText);
        window_->setState(ConnectText);
        window_->show();
    }
    return 0;
}

std::int32_t QtWeatherTransfer::EndTransfers()
{
    // Clearing window_ lets later GetFile calls run without a window and lets BeginTransfers make
    // a new one.
    if (window_) {
        window_->setState(DisconnectText);
        window_->hide();
        window_->deleteLater();
        window_ = nullptr;
    }
    return 0;
}

std::string QtWeatherTransfer::GetFile(const std::string& host, const std::string& path, TransferStatus& status,
                                       const std::string& message, std::int16_t& stop)
{
    // Every status field but ErrorText is reset first, so nothing from an earlier file is left in
    // them. An invalid address, or one without a host, fills ErrorText and returns empty without
    // any network request.
    const QUrl url(qs(transferUrl(host, path)));
    status.url = url.toString().toStdString();
    status.httpStatus = 0;
    status.statusText.clear();
    status.contentType.clear();
    status.bytes = 0;
    if (!url.isValid() || url.host().isEmpty()) {
        status.ErrorText = filled(InvalidAddressText, "[URL]", status.url);
        return {};
    }
    if (window_) {
        window_->setMessage(message);
        window_->setState(ConnectText);
        window_->setProgress(0, 0);
        // A stop asked for during an earlier file ends this one before any connection is made.
        if (window_->stopRequested()) {
            stop = 1;
            return {};
        }
    }

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    // Redirects are followed, except from HTTPS to plain HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager.get(request);
    bool tooLarge = false;
    bool stopped = false;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        if (window_)
            window_->setState(ReplyText + " " +
                              reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toString().toStdString());
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        if (window_)
            window_->setProgress(received, total);
        // The download is aborted as soon as the bytes received, or the total the server
        // announced, exceed the limit.
        if (received > maxReplyBytes || total > maxReplyBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    if (window_) {
        window_->setState(SearchText);
        QObject::connect(window_, &WeatherTransferWindow::stopClicked, &loop, [&] {
            stopped = true;
            reply->abort();
        });
    }
    // A reply that has already finished would never emit finished again, and the loop would then
    // wait forever.
    if (!reply->isFinished())
        loop.exec();

    // A reply that was aborted may be closed, so its body is read only while it is open.
    const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
    const auto error = reply->error();
    status.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    status.statusText = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toStdString();
    status.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString().toStdString();
    status.bytes = static_cast<std::int32_t>(body.size());
    const std::string errorString = reply->errorString().toStdString();
    reply->deleteLater();
    if (window_)
        window_->setState(DoneText);

    // Stopping and a reply that is too large both abort, so they are told apart by their flags
    // before the error code is looked at.
    if (stopped) {
        stop = 1;
        return {};
    }
    if (tooLarge) {
        status.ErrorText = filled(TooLargeText, "[COUNT]", std::to_string(maxReplyBytes));
        return {};
    }
    // Only a reply without error and with status 200 counts as fetched. An empty body is still
    // returned, with EmptyFileText as its error text.
    if (error == QNetworkReply::NoError && status.httpStatus == 200) {
        if (body.isEmpty())
            status.ErrorText = EmptyFileText;
        return body.toStdString();
    }
    // An HTTP status gives text such as "404 Not Found". When no server was reached or the request
    // was cancelled, the error text is left empty; any other failure takes Qt's error string.
    if (status.httpStatus != 0)
        status.ErrorText = std::to_string(status.httpStatus) + " " + status.statusText;
    else if (serverNotReached(error) || error == QNetworkReply::OperationCanceledError)
        status.ErrorText.clear();
    else
        status.ErrorText = errorString;
    return {};
}

void installQtWeatherTransfer(QWidget* owner)
{
    // The factory holds a QPointer, so transfers made after the owner is deleted get a null owner
    // rather than a dangling one.
    QPointer<QWidget> window(owner);
    setWeatherTransferFactory([window]() -> std::unique_ptr<WeatherTransfer> {
        return std::make_unique<QtWeatherTransfer>(window.data());
    });
}

} // namespace platform

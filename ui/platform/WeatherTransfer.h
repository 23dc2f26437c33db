// WeatherTransfer.h --- the HTTP file transfer the weather fetch uses: one file at a time, with
// progress texts and a stop flag. The gui installs the real one; tests install a fake.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// The status of the last transfer. Only ErrorText is read by the fetch; it is not cleared between
// files.
struct TransferStatus {
    std::int32_t httpStatus = 0; // the server's status code, 0 when no answer came
    std::string url;             // what was asked for
    std::string statusText;      // the server's reason phrase
    std::string ErrorText;       // why the last file did not come; empty when the server was not reached
    std::int32_t bytes = 0;      // bytes received of the last file
    std::string contentType;     // the server's content type
};

class WeatherTransfer {
public:
    virtual ~WeatherTransfer() = default;

    // Show a progress window while transferring, and offer a stop button in it.
    bool showProgress = true;
    bool allowStop = true;
    // Texts of the progress window, in the person's language.
    std::string ConnectText;
    std::string SearchText;
    std::string ReplyText;
    std::string DisconnectText;
    std::string DoneText;
    // The caption of the stop button.
    std::string StopText;
    // Why a file did not come, for TransferStatus::ErrorText: an address that is none ("[URL]" stands
    // for it), a reply longer than allowed ("[COUNT]" for the bytes allowed), an empty file.
    std::string InvalidAddressText;
    std::string TooLargeText;
    std::string EmptyFileText;

    // Around a series of GetFile calls: opens and closes the progress window.
    virtual std::int32_t BeginTransfers() = 0;
    virtual std::int32_t EndTransfers() = 0;

    // Fetches `path` from `host` ("host", "http://host" or "https://host"; a bare host means http)
    // and returns the file's bytes as they came; blocks until the reply is whole or has failed. An
    // empty result means the file did not come: status.ErrorText says why, or is empty when the server
    // could not be reached at all. `message` is shown while the file transfers. `stop` is set non-zero
    // when the person stopped the transfers.
    virtual std::string GetFile(const std::string& host, const std::string& path, TransferStatus& status,
                                const std::string& message, std::int16_t& stop) = 0;
};

// Creates the transfer of a fetch; none installed (or a factory that gives none) means the
// transfer cannot be made.
using WeatherTransferFactory = std::function<std::unique_ptr<WeatherTransfer>()>;
void setWeatherTransferFactory(WeatherTransferFactory factory);
std::unique_ptr<WeatherTransfer> createWeatherTransfer();

// The full address of a file: the host with "http://" in front unless it names its scheme, then the
// path, with exactly one "/" between them.
std::string transferUrl(const std::string& host, const std::string& path);

} // namespace platform

// EngineFileLines.cpp --- what the writers of the engine files share.
#include "engine_files/EngineFileLines.h"

#include "engine_files/Files.h"
#include "engine_files/WeatherTexts.h"
#include "model/ModelCommon.h"
#include "model/clCropRotation.h"
#include "platform/OleDate.h"
#include "platform/Services.h"
#include "platform/TextFile.h"
#include "settings/Global.h"

#include <filesystem>
#include <system_error>

namespace enginefiles {

// FixedNumber never cuts, so a text at least as long as the field that starts with a digit or sign
// gets one leading blank: 123.4 in width 5 gives "123.4" and becomes " 123.4", while 12.3 is
// already " 12.3" and stays as it is.
std::string numField(double value, std::int16_t width, std::int16_t decimals)
{
    std::string text = FixedNumber(value, width, decimals);
    if (text.size() >= static_cast<std::size_t>(std::max<int>(width, 0)) && (text.empty() || text[0] != ' '))
        text.insert(0, 1, ' ');
    return text;
}

std::string identifierLine(const std::string& identifier, const clCropRotation& rotation)
{
    return FixedString(identifier, 20, false) + "    " + FixedString(rotation.RotationName, 20, false) + "    " +
           platform::shortDateTimeText(platform::now());
}

std::string tempFilePath(const clCropRotation& rotation, const std::string& extension)
{
    // Every engine file of one scenario shares the FilenameIn8Dig base name and differs only by
    // its extension.
    return AddBackslash(tempDir) + rotation.FilenameIn8Dig() + extension;
}

void removeFile(const std::string& path)
{
    std::error_code ec;
    // The error_code overload keeps a missing file or a failed removal from throwing; the error is
    // ignored.
    std::filesystem::remove(path, ec);
}

bool writeEngineFile(const std::string& path, const std::vector<std::string>& lines)
{
    // A failed write removes the path before the message (communication text 22 with the file and
    // the reason filled in), so no file of that name is left.
    if (const auto err = platform::writeAnsiLines(path, lines)) {
        removeFile(path);
        platform::services().messageBox(
            weathertexts::comm(22, "[FILE]", path, "[REASON]", FileErrorReason(*err)),
            platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return false;
    }
    return true;
}

} // namespace enginefiles

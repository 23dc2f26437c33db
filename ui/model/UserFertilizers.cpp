// UserFertilizers.cpp --- reading and writing userfert.xml.
#include "model/UserFertilizers.h"

#include "model/ModelCommon.h"
#include "model/Scenarios.h"
#include "model/clFertilizations.h"
#include "platform/OleDate.h"
#include "platform/Services.h"
#include "settings/Global.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

std::shared_ptr<clFertilizations> UserFertilizers = std::make_shared<clFertilizations>();

namespace {

namespace fs = std::filesystem;

// userfert.xml as the last load left it. A file that is there but was not read whole (not XML, not in
// an encoding read, XML without the root `userferts`, or presets that could not be read and were left
// out) holds what the person made, so it is never replaced unseen: while nothing of it was read and
// there are no presets it is left as it is, and the first save that replaces it keeps it beside the new
// list and says where.
struct UnreadFile {
    bool present = false;
    platform::XmlReadFault fault; // why it was not read; none when it lacked the root `userferts`
    std::string presetsLeftOut;   // the presets left out and why, a line each
    int presetsRead = 0;
};
UnreadFile unreadFile;

std::string unreadReason()
{
    if (unreadFile.fault)
        return XmlReadReason(unreadFile.fault);
    if (!unreadFile.presetsLeftOut.empty())
        return unreadFile.presetsLeftOut;
    return DataClassText(181);
}

// Reads the presets of the root; a preset that cannot be read is left out and makes the file one that
// was not read.
void readPresets(pugi::xml_node root)
{
    for (const UnreadFertilization& f : UserFertilizers->setXML(root)) {
        unreadFile.present = true;
        if (!unreadFile.presetsLeftOut.empty())
            unreadFile.presetsLeftOut += "\r\n";
        unreadFile.presetsLeftOut +=
            DataClassText(236, "[INDEX]", std::to_string(f.index), "[REASON]", f.reason, "[NAME]", f.name);
    }
    unreadFile.presetsRead = UserFertilizers->Count();
}

// The first name beside the file, "userfert (unread).xml", "userfert (unread 2).xml" and so on, in
// the person's language, that no file has yet.
fs::path freeKeptName(const fs::path& file)
{
    const std::string stem = file.stem().string() + " (" + DataClassText(183);
    for (int n = 1;; ++n) {
        const fs::path name = file.parent_path() / fs::u8path(stem + (n == 1 ? "" : " " + std::to_string(n)) +
                                                              ")" + file.extension().string());
        // A name that cannot be looked at is tried: the copy then says why it failed.
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(name, ec)))
            return name;
    }
}

// Keeps the file that was not read beside it, never over an earlier copy, and tells the person where
// (once: the list then is the program's). False, after a message, when it cannot be kept: it is then
// not replaced either.
bool keepUnreadFile(const std::string& path)
{
    const fs::path file = fs::u8path(path);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) {
        unreadFile = {}; // gone meanwhile: nothing to keep
        return true;
    }
    const fs::path kept = freeKeptName(file);
    // Without overwrite the copy fails rather than replace a file that appeared under that name.
    if (!fs::copy_file(file, kept, fs::copy_options::none, ec)) {
        platform::services().messageBox(
            DataClassText(182, "[FILE]", path, "[KEPT]", kept.string(), "[REASON]", ec.message()),
            platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return false;
    }
    // The reason last: it may hold the file's own texts.
    platform::services().messageBox(
        DataClassText(180, "[FILE]", path, "[KEPT]", kept.string(), "[REASON]", unreadReason()),
        platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    unreadFile = {};
    return true;
}

} // namespace

std::string UserFertilizersPath()
{
    return AddBackslash(AppPath) + "userfert.xml";
}

void LoadUserFertilizers()
{
    // The presets read here go back to their file whenever the settings are saved.
    SaveUserFertilizersHook = [] { SaveUserFertilizers(); };
    UserFertilizers = std::make_shared<clFertilizations>();
    platform::XmlDocument doc;
    unreadFile = {};
    if (LoadXmlDocument(UserFertilizersPath(), doc)) {
        const platform::XmlNode root = doc.node().selectSingleNode("/userferts");
        if (root)
            readPresets(root.pugi());
        else
            unreadFile.present = true;
    } else {
        std::error_code ec;
        unreadFile.present = fs::exists(fs::u8path(UserFertilizersPath()), ec);
        unreadFile.fault = doc.fault();
    }
    UserFertilizersChanged();
}

bool SaveUserFertilizers()
{
    const std::string path = UserFertilizersPath();
    if (unreadFile.present) {
        // Nothing to write over a file of which nothing was read; presets read from it and deleted
        // since are a change that replaces it.
        if (UserFertilizers->Count() == 0 && unreadFile.presetsRead == 0)
            return true;
        if (!keepUnreadFile(path))
            return false;
    }
    platform::XmlDocument doc;
    doc.appendDeclaration();
    doc.node().appendComment("Kavrel gebruikergedifinieerde bemestingen. Geen wijzigingen in aanbrengen!");
    platform::XmlNode root = doc.node().appendElement("userferts");
    root.setAttribute("created", platform::shortDateTimeText(platform::now()));
    root.setAttribute("Version", 0.1f);
    UserFertilizers->getXML(root.pugi(), 1);
    root.appendText("\r\n");
    if (doc.save(path))
        return true;
    platform::services().messageBox(
        DataClassText(151, "[FILE]", path, "[REASON]", FileErrorReason(*doc.saveError())),
        platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    return false;
}

namespace {

std::vector<std::pair<const void*, std::function<void()>>>& listeners()
{
    static std::vector<std::pair<const void*, std::function<void()>>> all;
    return all;
}

} // namespace

void AddUserFertilizersListener(const void* key, std::function<void()> listener)
{
    RemoveUserFertilizersListener(key);
    listeners().emplace_back(key, std::move(listener));
}

void RemoveUserFertilizersListener(const void* key)
{
    auto& all = listeners();
    std::erase_if(all, [key](const auto& entry) { return entry.first == key; });
}

void UserFertilizersChanged()
{
    // A copy: a listener may remove itself or another while it runs.
    const auto all = listeners();
    for (const auto& entry : all)
        entry.second();
}

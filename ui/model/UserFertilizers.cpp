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

// Whether userfert.xml exists but could not be read when it was last loaded: saving no presets then
// leaves it for the person to mend, instead of replacing it by an empty list.
bool unreadFileKept = false;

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
    unreadFileKept = false;
    if (LoadXmlDocument(UserFertilizersPath(), doc)) {
        const platform::XmlNode root = doc.node().selectSingleNode("/userferts");
        if (root)
            UserFertilizers->setXML(root.pugi());
    } else {
        std::error_code ec;
        unreadFileKept = std::filesystem::exists(std::filesystem::u8path(UserFertilizersPath()), ec);
    }
    UserFertilizersChanged();
}

bool SaveUserFertilizers()
{
    if (unreadFileKept && UserFertilizers->Count() == 0)
        return true;
    platform::XmlDocument doc;
    doc.appendDeclaration();
    doc.node().appendComment("Kavrel gebruikergedifinieerde bemestingen. Geen wijzigingen in aanbrengen!");
    platform::XmlNode root = doc.node().appendElement("userferts");
    root.setAttribute("created", platform::shortDateTimeText(platform::now()));
    root.setAttribute("Version", 0.1f);
    UserFertilizers->getXML(root.pugi(), 1);
    root.appendText("\r\n");
    const std::string path = UserFertilizersPath();
    if (doc.save(path)) {
        unreadFileKept = false;
        return true;
    }
    platform::services().messageBox(DataClassText(151, "[FILE]", path, "[REASON]", doc.error()),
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

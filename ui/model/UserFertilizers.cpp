// UserFertilizers.cpp --- reading and writing userfert.xml.
#include "model/UserFertilizers.h"

#include "model/Scenarios.h"
#include "model/clFertilizations.h"
#include "platform/OleDate.h"
#include "platform/Services.h"
#include "settings/Global.h"

std::shared_ptr<clFertilizations> UserFertilizers = std::make_shared<clFertilizations>();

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
    if (!LoadXmlDocument(UserFertilizersPath(), doc))
        return;
    const platform::XmlNode root = doc.node().selectSingleNode("/userferts");
    if (root)
        UserFertilizers->setXML(root.pugi());
}

bool SaveUserFertilizers()
{
    platform::XmlDocument doc;
    doc.appendDeclaration();
    doc.node().appendComment("Kavrel gebruikergedifinieerde bemestingen. Geen wijzigingen in aanbrengen!");
    platform::XmlNode root = doc.node().appendElement("userferts");
    root.setAttribute("created", platform::shortDateTimeText(platform::now()));
    root.setAttribute("Version", 0.1f);
    UserFertilizers->getXML(root.pugi(), 1);
    root.appendText("\r\n");
    const std::string path = UserFertilizersPath();
    if (doc.save(path))
        return true;
    platform::services().messageBox("De eigen meststoffen konden niet opgeslagen worden in " + path +
                                        ":\r\n" + doc.error(),
                                    platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    return false;
}

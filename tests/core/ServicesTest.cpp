// ServicesTest.cpp --- the scripted services that stand in for the person in tests.
#include "platform/ScriptedServices.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Services, ScriptAnswersInOrderAndRecordsWhatWasAsked)
{
    {
        // Constructing ScriptedServices installs it as what services() returns, and it stays
        // installed until this inner block closes; the check after the block depends on that
        // scope.
        ScriptedServices fake;
        fake.answer(MsgResult::Yes);
        fake.chooseFile("/tmp/a.xsc");
        EXPECT_EQ(services().messageBox("Opslaan?", MsgButtons::YesNoCancel, MsgIcon::Question),
                  MsgResult::Yes);
        EXPECT_EQ(services().openFileName({"Openen", "Scenario (*.xsc)|*.xsc", "/tmp", "", 1}), "/tmp/a.xsc");
        // Both scripted answers were used up in order, so no call has yet been counted as
        // unscripted.
        EXPECT_EQ(fake.unscripted(), 0);
        // Beyond the script: the silent answers, counted.
        EXPECT_EQ(services().messageBox("Nog een?", MsgButtons::YesNo), MsgResult::No);
        EXPECT_EQ(services().saveFileName({}), "");
        EXPECT_EQ(fake.unscripted(), 2);
        ASSERT_EQ(fake.asked().size(), 4u);
        // No title was passed to messageBox, yet the record holds "Kavrel", so a default title is
        // filled in before the request is recorded.
        EXPECT_EQ(fake.asked()[0].title, "Kavrel");
        EXPECT_EQ(fake.asked()[1].request.filter, "Scenario (*.xsc)|*.xsc");
        EXPECT_EQ(fake.messages(), (std::vector<std::string>{"Opslaan?", "Nog een?"}));
        {
            // BusyPointer raises the depth while it is in scope and lowers it again when
            // destroyed.
            BusyPointer busy;
            EXPECT_EQ(fake.busyDepth(), 1);
        }
        EXPECT_EQ(fake.busyDepth(), 0);
    }
    // Uninstalled again: the silent stand-in answers.
    EXPECT_EQ(services().messageBox("x", MsgButtons::OKCancel), MsgResult::Cancel);
}

TEST(Services, MessagesRecordTheirDefaultButtonAndHelpRequestsTheirTopic)
{
    ScriptedServices fake;
    services().messageBox("Verwijderen?", MsgButtons::YesNo, MsgIcon::Question);
    services().messageBox("Verwijderen?", MsgButtons::YesNo, MsgIcon::Question, "Kavrel", MsgResult::No);
    services().messageBox("Klaar", MsgButtons::OK);
    services().showHelp(HelpCommand::Topic, "/kavrel/help/kavrel.chm", 9);
    services().showHelp(HelpCommand::CloseAll);
    // Five entries are three message boxes plus two help calls, so asked() holds both kinds in
    // call order, while helpAsked() and messages() each keep only their own kind.
    ASSERT_EQ(fake.asked().size(), 5u);
    EXPECT_EQ(fake.asked()[0].defaultButton, MsgResult::Yes); // the first unless one is named
    EXPECT_EQ(fake.asked()[1].defaultButton, MsgResult::No);
    // With OK as the only button, the default is that button.
    EXPECT_EQ(fake.asked()[2].defaultButton, MsgResult::OK);
    const auto help = fake.helpAsked();
    ASSERT_EQ(help.size(), 2u);
    EXPECT_EQ(help[0].help, HelpCommand::Topic);
    EXPECT_EQ(help[0].text, "/kavrel/help/kavrel.chm");
    EXPECT_EQ(help[0].contextId, 9);
    EXPECT_EQ(help[1].help, HelpCommand::CloseAll);
    EXPECT_EQ(fake.messages().size(), 3u);
}

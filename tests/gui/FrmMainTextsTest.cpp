// FrmMainTextsTest.cpp --- the main window's message texts, as built in and translated.
#include "settings/modLanguage.h"
#include "shell/FrmMainTexts.h"

#include "QtPrint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Builds the main form with no translation loaded, so every lookup returns the built-in text; long
// texts are compared only on a prefix of 13 to 16 characters so they need not be spelled out
// whole.
TEST(FrmMainTexts, BuiltInTextsAsTheyStand)
{
    platform::Form form(QStringLiteral("FrmMain"));
    // FrmMainTexts reads from the controls of the form it is given, so the form is built first and
    // lives as long as the texts object.
    FrmMainTexts texts(&form, form.controls());
    EXPECT_EQ(texts.lblMsg(2), QStringLiteral("Ga &verder"));
    // The expected text ends in a blank, so any trimming on lookup would make this check fail.
    EXPECT_EQ(texts.commDlg(7), "Ophalen gegevens van YYYY, regio XXX "); // trailing blank kept
    EXPECT_EQ(texts.commDlg(19).substr(0, 13), "Nu u vijf N-m");
    EXPECT_EQ(texts.dataClassMsg(63), "Ref. verd. ");
    EXPECT_EQ(texts.dataClassMsg(69), "P<sub>2</sub>O<sub>5</sub>");
    EXPECT_EQ(texts.dataClassMsg(127).substr(0, 16), "Kavrel kan allee");
    EXPECT_EQ(texts.dataClassMsg(128).substr(0, 13), "- de teelt [C");
    EXPECT_EQ(texts.dataClassMsg(129), "Het bestand [FILE] kan niet geopend worden:#[REASON]");
    EXPECT_EQ(texts.dataClassMsg(152), "kies een gewas");
    EXPECT_EQ(texts.dataClassMsg(158), "ten hoogste [MAX]");
    EXPECT_EQ(texts.dataClassMsg(162).substr(0, 16), "regel [LINE] bev");
    EXPECT_EQ(texts.dataClassMsg(178), "opbrengst van de laatste snede");
    EXPECT_EQ(texts.dataClassMsg(179).substr(0, 16), "het bestand staa");
    EXPECT_EQ(texts.dataClassMsg(183), "niet gelezen");
    EXPECT_EQ(texts.dataClassMsg(184), "- bodem: [WHAT] [VALUE], toegestaan is [RANGE]");
    EXPECT_EQ(texts.dataClassMsg(231), "leeg");
    EXPECT_EQ(texts.dataClassMsg(236).substr(0, 15), "eigen meststof ");
    EXPECT_EQ(texts.dataClassMsg(237), "het bestand kan niet geopend worden om te lezen");
    EXPECT_EQ(texts.dataClassMsg(245), "Het scenario kan niet opgeslagen worden als [FILE]:#[REASON]");
    EXPECT_EQ(texts.dataClassMsg(246).substr(0, 16), "- bemesting [DAT");
    EXPECT_EQ(texts.dataClassMsg(249).substr(0, 16), "- de teelt [CULT");
    EXPECT_EQ(texts.dataClassMsg(250), "teelt [INDEX] ([NAME]): [REASON]");
    EXPECT_EQ(texts.dataClassMsg(251), "groenbemester [INDEX] ([NAME]): [REASON]");
    EXPECT_EQ(texts.dataClassMsg(252), "datum");
    EXPECT_EQ(texts.dataClassMsg(253), "[DATE]: [PART] ontbreekt");
    EXPECT_EQ(texts.dataClassMsg(254), "[ROW] [INDEX]: [REASON]");
    EXPECT_EQ(texts.dataClassMsg(255), "notitie [INDEX]: [REASON]");
    EXPECT_EQ(texts.dataClassMsg(256), "meststof-id \"[TEXT]\" is geen getal");
    EXPECT_EQ(texts.dataClassMsg(257), "meststof-id ontbreekt");
    // Index 258 lies one past the upper bound of 257 checked on the next line, and the lookup
    // gives an empty string instead of failing.
    EXPECT_EQ(texts.dataClassMsg(258), "");
    EXPECT_EQ(form.controls().ubound(QStringLiteral("LblDataClassMsg")), 257);
    EXPECT_EQ(texts.commDlg(21).substr(0, 16), "De bodemwaarden ");
    EXPECT_EQ(texts.commDlg(32), "het bestand is leeg");
    EXPECT_EQ(texts.commDlg(36).substr(0, 16), "het bestand staa");
    // The bound of 36 matches the highest commDlg index read above, so every entry checked here is
    // the last or an earlier one.
    EXPECT_EQ(form.controls().ubound(QStringLiteral("LblCommDlg")), 36);
    EXPECT_EQ(texts.lblMsg(10), QStringLiteral("Geen bemestingen"));
    // lblMsg reaches 11 although the highest index read here is 10.
    EXPECT_EQ(form.controls().ubound(QStringLiteral("lblMsg")), 11);
    EXPECT_EQ(texts.helpText(6), QStringLiteral("Zoeken in alle pagina's:"));
    EXPECT_EQ(form.controls().ubound(QStringLiteral("LblHelp")), 8);
}

// Writes a translation file holding a Dutch and an English text for two controls, translates the
// form to language 1, then reads the texts back through the MessageTexts base interface.
TEST(FrmMainTexts, ReadThroughTheInterfaceAfterTranslation)
{
    const auto dir = std::filesystem::temp_directory_path() / "kavrel_frmmain_texts";
    std::filesystem::create_directories(dir);
    // The element name LblDataClassMsg_82 targets entry 82 of that control array, while the bare
    // LblCommDlg is read back below as entry 0.
    std::ofstream(dir / "FrmMain.xml") << R"(<?xml version="1.0"?>
<FrmMain>
  <LblDataClassMsg_82 txt_type="LBL"><lang_0>maak een keuze</lang_0><lang_1>make a choice</lang_1></LblDataClassMsg_82>
  <LblCommDlg txt_type="LBL"><lang_0>Nieuwe weergegevens</lang_0><lang_1>New weather data</lang_1></LblCommDlg>
</FrmMain>)";
    platform::Form form(QStringLiteral("FrmMain"));
    FrmMainTexts texts(&form, form.controls());
    // Reading through the base reference shows that the translated texts reach callers that only
    // hold the MessageTexts interface.
    const MessageTexts& core = texts;
    // The directory is passed with a trailing slash, and the final argument selects lang_1, the
    // English texts expected below.
    TranslateForm(&form, form.controls(), dir.string() + "/", -1, 1);
    EXPECT_EQ(core.dataClassMsg(82), "make a choice");
    EXPECT_EQ(core.commDlg(0), "New weather data");
    // Entry 81 has no element in the file, so the translation leaves its built-in text in place.
    EXPECT_EQ(core.dataClassMsg(81), "Teelt");
    std::filesystem::remove_all(dir);
}

} // namespace

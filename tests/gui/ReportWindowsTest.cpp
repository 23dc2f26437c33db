// ReportWindowsTest.cpp --- the report from the results window: the print button's version check, the
// choice of the parts, the report written with its pictures or one message why not, and the preview
// that shows it, prints it through the print dialog and saves it with its pictures; its pages in print.
#include "../core/model/ModelFixture.h"
#include "../core/results/RunFixture.h"
#include "MainWindowFixture.h"
#include "controls/IEVersionInfo.h"
#include "engine_files/Files.h"
#include "model/Scenarios.h"
#include "model/UserFertilizers.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "platform/FormRuntime.h"
#include "platform/HtmlPrint.h"
#include "platform/ScriptedProcess.h"
#include "results/Core.h"
#include "results/PrintReport.h"
#include "settings/Global.h"
#include "settings/Lists.h"
#include "settings/modLanguage.h"
#include "shell/FrmMainTexts.h"
#include "views/FrmPrintPreview.h"
#include "views/FrmPrintSelect.h"
#include "views/frmGraphResult.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <pugixml.hpp>
#include <regex>
#include <set>

namespace fs = std::filesystem;
using mainwindowtest::UnwantedDialogs;
using mainwindowtest::whenModal;

namespace {

// A fixture for the report tests on top of runtest::Runs. It points the program folder at the one
// the build lays out and the settings at a file in the scratch folder. It renames the listed
// potato to an accented name so each test can look for "korrelmaïs" in what it reads back. The
// destructor puts the program folder back and drops the current scenario.
class ReportWindows : public runtest::Runs {
protected:
    ReportWindows()
    {
        // The logo of the program folder the build lays out; the placement in a settings file of our own.
        appPath = AppPath;
        // The old AppPath is kept in appPath so that the destructor can restore it for the tests
        // that follow.
        AppPath = KAVREL_PROGRAM_DIR;
        IniPath = (scratch.path() / "kavrel.ini").string();
        // The settings file starts with only an empty [Dirs] section.
        std::ofstream(IniPath) << "[Dirs]\n";
        // The name holds a non-ASCII letter, so finding it in the report, the preview or a saved
        // copy shows the accent survived writing and reading. The 30 trailing spaces are part of
        // the stored name.
        modelfixture::listedCrop(modelfixture::Potato).cropName[0] = "korrelmaïs" + std::string(30, ' ');
    }
    ~ReportWindows() override
    {
        AppPath = appPath;
        // Resetting the scenario here keeps a scenario and its result from one test out of the
        // next.
        CurrentRotation.reset();
    }

    // The fixture's field, current, with the result of a scripted run.
    void current(int kind = 1)
    {
        // The scenario is `kind` from the fixture. The scripted engine answers the run by writing
        // the .OUT file with the fixture's results text, and RunModel reads it back as the current
        // result.
        CurrentRotation = rotation(kind);
        platform::ScriptedProcess engine;
        engine.script(runtest::writes(".OUT", runtest::resultsText()));
        ASSERT_TRUE(RunModel(CurrentRotation));
    }
    // tempDir is always set with a trailing separator in these tests, so the report's name is
    // appended directly.
    std::string report() const { return tempDir + ReportFileName; }

    std::string appPath;
};

// The first field is 2, which Choice below shows is what the detail option gives. Every other part
// is chosen.
const ReportChoices everything{2, true, true, true, true};

TEST_F(ReportWindows, TheReportIsWrittenWithItsPicturesBesideIt)
{
    current();
    frmGraphResult window;
    // The count of questions and messages so far; MakeHtml must add none when it succeeds.
    const std::size_t asked = services.asked().size();
    ASSERT_TRUE(window.MakeHtml(everything));
    EXPECT_EQ(services.asked().size(), asked);
    std::string html = enginefilestest::readBytes(report());
    EXPECT_NE(html.find("<B>KAVREL versie " + AppVersionText()), std::string::npos);
    EXPECT_NE(html.find("korrelmaïs"), std::string::npos);
    // The report ends with a CR LF pair.
    EXPECT_EQ(html.substr(html.size() - 2), "\r\n");
    // Each picture is referenced as src='name' with the name relative to the temporary folder. The
    // loop checks that each named file exists beside the report and counts them.
    static const std::regex source("src='([^']*)'");
    int pictures = 0;
    for (std::sregex_iterator it(html.begin(), html.end(), source), end; it != end; ++it, ++pictures)
        EXPECT_TRUE(fs::is_regular_file(tempDir + std::string((*it)[1]))) << (*it)[1];
    // Eight pictures for the parts in `everything`. The preview and PDF tests below expect the
    // same eight.
    EXPECT_EQ(pictures, 8);
}

// The words of a text: its runs of letters.
std::set<QString> words(const QString& text)
{
    // \p{L} matches Unicode letters, so "korrelmaïs" is one word. Digits, spaces and punctuation
    // split words, and the set drops repeats.
    static const QRegularExpression letters(QStringLiteral("\\p{L}+"));
    std::set<QString> found;
    for (auto it = letters.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured());
    return found;
}

// The words of the built-in Dutch texts of a shipped translation file that none of its English uses.
std::set<QString> dutchOnlyWords(const std::string& file)
{
    // If the file does not load, the failure is recorded and the empty document yields no entries,
    // so the set comes back empty.
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(file.c_str())) << file;
    std::set<QString> dutch, english;
    // Each child of the root element is one translated text. lang_0 holds its Dutch and lang_1 its
    // English.
    for (const pugi::xml_node entry : doc.document_element().children()) {
        for (const QString& w : words(QString::fromUtf8(entry.child_value("lang_0"))))
            dutch.insert(w);
        for (const QString& w : words(QString::fromUtf8(entry.child_value("lang_1"))))
            english.insert(w);
    }
    // A word that also appears in any English text is removed. Names and units shared by both
    // languages therefore never count as Dutch.
    for (const QString& w : english)
        dutch.erase(w);
    return dutch;
}

// In English the report holds no Dutch of the program's own: every text of it is a caption of the main
// window or of the results window, translated with them. Only what the lists and the person named
// stays as it is.
TEST_F(ReportWindows, InEnglishTheReportHoldsNoDutchOfItsOwn)
{
    // Both translation files come from the program folder the build lays out, the same files the
    // forms are translated from below.
    const std::string transl = std::string(KAVREL_PROGRAM_DIR) + "/transl/";
    std::set<QString> dutch = dutchOnlyWords(transl + "FrmMain.xml");
    dutch.merge(dutchOnlyWords(transl + "frmGraphResult.xml"));
    // The unit of the organic manures' amounts, "ton/ha", reads alike in both languages.
    dutch.erase(QStringLiteral("ton"));
    // The names of the lists are no text of the program, nor the scenario's own texts.
    std::set<QString> named;
    const auto addNames = [&named](const std::string& name) {
        for (const QString& w : words(QString::fromStdString(name)))
            named.insert(w);
    };
    // `field` is a pointer to a member that holds a list of names per record, as cropName does.
    // Every word of every name is taken as one the lists supply.
    const auto addListNames = [&addNames](const auto& table, auto field) {
        for (const auto& record : table)
            for (const std::string& name : record.*field)
                addNames(name);
    };
    addListNames(CropTable, &CropRecord::cropName);
    addListNames(SoilTable, &SoilRecord::soilName);
    addListNames(WeekTable, &WeekRecord::weekName);
    addListNames(FertilizerTable, &FertilizerRecord::fertName);
    for (const RegionRecord& region : RegionTable)
        addNames(region.regionName);
    // A scenario's summary answers whether a crop with a standard irrigation is irrigated.
    modelfixture::listedCrop(modelfixture::Potato).stdIrrSeason = 30;

    // The language, the translation folder and the message texts are global. They are saved here
    // and restored at the end so that later tests run in Dutch again.
    const std::string savedDir = translDir;
    const std::int16_t savedLanguage = ActiveLanguage;
    MessageTexts* savedTexts = DataClassMsgForm;
    translDir = transl;
    ActiveLanguage = 1;
    // Translating a main form into English and making its texts the message texts is what turns
    // the program's messages and captions to English.
    platform::Form main(QStringLiteral("FrmMain"));
    FrmMainTexts mainTexts(&main, main.controls());
    TranslateForm(&main, main.controls());
    DataClassMsgForm = &mainTexts;
    // Every part: a scenario's general data in summary, a field's in detail, each opened and run in
    // English.
    for (const auto& [kind, general] : {std::pair{0, 1}, std::pair{1, 2}}) {
        current(kind);
        // With the first culture irrigated and the potato's standard irrigation set, the summary
        // has a Yes to print. That Yes is checked below for kind 0.
        CurrentRotation->Cultures()->Item(1)->Irrigated = true;
        // The scenario's own name and description are user text, so their words may stay Dutch.
        addNames(CurrentRotation->RotationName + " " + CurrentRotation->Description);
        frmGraphResult window;
        ASSERT_TRUE(window.MakeHtml({std::int16_t(general), true, true, true, true})) << kind;

        const std::string html = enginefilestest::readBytes(report());
        QString shown = QString::fromStdString(html);
        // Markup is stripped before the words are taken: the whole STYLE block, every tag, and
        // &nbsp; as a space. Only what a reader sees is left. The match is greedy, so it runs from
        // the first <STYLE to the last </STYLE>.
        shown
            .remove(QRegularExpression(QStringLiteral("<STYLE.*</STYLE>|<[^>]*>"),
                                       QRegularExpression::DotMatchesEverythingOption))
            .replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
        // A word is reported as left only when it is Dutch-only and no list or scenario supplied
        // it. For example, a stray "Opbrengst" would fail the test, but a crop's own name would
        // not.
        QStringList left;
        for (const QString& w : words(shown))
            if (dutch.count(w) && !named.count(w))
                left << w;
        EXPECT_TRUE(left.isEmpty()) << kind << ": " << left.join(QLatin1Char(' ')).toStdString();
        // The English is there: the issuer's lines, and the irrigation's answer in the summary.
        EXPECT_NE(html.find("Nitrogen and organic matter management of one field"), std::string::npos)
            << kind;
        if (kind == 0) {
            EXPECT_NE(html.find("<TD class='num'>Yes"), std::string::npos);
        }
    }
    // Restored in reverse order of setting, so later tests see the Dutch texts and folder again.
    DataClassMsgForm = savedTexts;
    ActiveLanguage = savedLanguage;
    translDir = savedDir;
}

TEST_F(ReportWindows, AReportThatCannotBeMadeGivesOneMessageAndNoFile)
{
    // First a run with a result and a window on it, then the scenario swapped for one without a
    // result.
    current();
    frmGraphResult window;
    // A scenario without its result: nothing is drawn or written.
    CurrentRotation = rotation(1);
    std::size_t asked = services.asked().size();
    EXPECT_FALSE(window.MakeHtml(everything));
    // Exactly one message: the failure is reported once and nothing else is asked.
    ASSERT_EQ(services.asked().size(), asked + 1);
    EXPECT_EQ(services.messages().back(),
              "Er is geen resultaat van het huidige scenario om af te drukken. Laat het "
              "opnieuw doorrekenen met Resultaten.");
    EXPECT_FALSE(fs::exists(report()));
    // No picture is drawn either; nmin.gif is one of the report's pictures.
    EXPECT_FALSE(fs::exists(tempDir + "nmin.gif"));

    // A temporary folder that cannot be written.
    current();
    const std::string temp = tempDir;
    // "weg" is never created in the scratch folder, so the report cannot be written there.
    tempDir = (scratch.path() / "weg").string() + "/";
    asked = services.asked().size();
    EXPECT_FALSE(window.MakeHtml(everything));
    ASSERT_EQ(services.asked().size(), asked + 1);
    // rfind with position 0 tests whether the message starts with the text. The rest is the
    // system's reason.
    EXPECT_EQ(
        services.messages().back().rfind("Het rapport kan niet geschreven worden in de map " + tempDir, 0),
        0u);
    tempDir = temp;
    EXPECT_FALSE(fs::exists(report()));

    // No preview opens after a failure, nor an earlier report.
    runtest::writeText(report(), "<HEAD></HEAD><BODY>eerder</BODY>");
    CurrentRotation = rotation(1);
    bool previewed = false;
    QTimer watch;
    // Every 20 ms the watch looks for a preview as the modal window. It records the preview and
    // closes it so that a wrongly opened preview would not hold the test.
    QObject::connect(&watch, &QTimer::timeout, [&previewed] {
        if (auto* preview = qobject_cast<FrmPrintPreview*>(QApplication::activeModalWidget())) {
            previewed = true;
            preview->close();
        }
    });
    watch.start(20);
    whenModal<FrmPrintSelect>([](FrmPrintSelect& select) { select.CmdOk->click(); });
    // 6 is the viewer version passed to Print, at or above the 4 that
    // AViewerOlderThanFourCannotPrint requires.
    window.Print(6);
    EXPECT_FALSE(previewed);
}

// Every message of a failed write names the file once and says what failed in the person's language,
// the system's own text after it as the system gives it: the own fertilizers, a scenario saved, the
// engine's files, the report and a copy of it, in Dutch and in English from the shipped translations.
TEST_F(ReportWindows, AFailedWriteNamesItsFileOnceInThePersonsLanguage)
{
    current();
    // Files in a folder that does not exist fail to open with ENOENT, the reason in the first
    // three messages.
    const std::string missing = (scratch.path() / "weg").string(); // a folder that is not there
    const fs::path saves = scratch.path() / "rapporten";
    fs::create_directories(saves);
    // A plain file with the name of the copy's picture folder, "<name>_files". Making that folder
    // fails with ENOTDIR.
    std::ofstream(saves / "kopie_files") << "in the way of the pictures' folder";
    const std::string temp = tempDir;
    const std::string savedDir = translDir;
    const std::int16_t savedLanguage = ActiveLanguage;
    MessageTexts* savedTexts = DataClassMsgForm;
    translDir = std::string(KAVREL_PROGRAM_DIR) + "/transl/";

    const std::string absent = std::strerror(ENOENT);
    const std::string fertilizers = missing + "/userfert.xml";
    const std::string scenario = missing + "/veld.xpp";
    const std::string nmin = missing + "/" + CurrentRotation->FilenameIn8Dig() + ".MIN";
    const std::string pictures = (saves / "kopie_files").string();
    // Five messages per language, in the order of the steps below: own fertilizers, scenario saved
    // as, the engine's .MIN file, the copy's pictures, and the report replaced by a folder. Index
    // 0 is Dutch and index 1 English, matching ActiveLanguage.
    const std::vector<std::string> expected[] = {
        {"De eigen meststoffen konden niet opgeslagen worden in " + fertilizers +
             ":\r\nhet bestand kan niet geopend worden om te schrijven: " + absent,
         "Het scenario kan niet opgeslagen worden als " + scenario +
             ":\r\nhet bestand kan niet geopend worden om te schrijven: " + absent,
         "Het bestand '" + nmin +
             "' kan niet geschreven worden:\r\nhet bestand kan niet geopend worden om te schrijven: " +
             absent,
         "Fout bij opslaan: \r\n" + pictures + ": de map kan niet gemaakt worden: " + std::strerror(ENOTDIR),
         "Het rapport kan niet geschreven worden in de map " + temp +
             ".\r\nhet bestand kan niet vervangen worden: " + std::strerror(EISDIR)},
        {"Your own fertilisers could not be saved in " + fertilizers +
             ":\r\nthe file cannot be opened for writing: " + absent,
         "The scenario cannot be saved as " + scenario +
             ":\r\nthe file cannot be opened for writing: " + absent,
         "The file '" + nmin + "' cannot be written:\r\nthe file cannot be opened for writing: " + absent,
         "Error while saving: \r\n" + pictures + ": the folder cannot be made: " + std::strerror(ENOTDIR),
         "The report cannot be written in the folder " + temp +
             ".\r\nthe file cannot be replaced: " + std::strerror(EISDIR)},
    };
    for (const std::int16_t language : {0, 1}) {
        SCOPED_TRACE(language);
        ActiveLanguage = language;
        platform::Form main(QStringLiteral("FrmMain"));
        FrmMainTexts mainTexts(&main, main.controls());
        TranslateForm(&main, main.controls());
        DataClassMsgForm = &mainTexts;
        // Only the messages from this pass are compared, so the earlier pass's messages do not
        // count.
        const std::size_t from = services.messages().size();

        // The own fertilizers are saved under AppPath. Pointing it at the missing folder makes the
        // save fail, and it is set back at once so the report still finds its logo.
        AppPath = missing;
        EXPECT_FALSE(SaveUserFertilizers());
        AppPath = KAVREL_PROGRAM_DIR;
        // The file chooser is answered ahead with a path in the missing folder, so the save as
        // fails on writing.
        services.chooseFile(scenario);
        EXPECT_FALSE(SaveScenarioAs(*CurrentRotation));
        tempDir = missing + "/";
        // WriteDatFile returns an empty name on failure. The .MIN name in the message comes from
        // the scenario's eight-digit file name.
        EXPECT_EQ(WriteDatFile(*CurrentRotation, false), "");
        tempDir = temp;
        {
            frmGraphResult window;
            ASSERT_TRUE(window.MakeHtml(everything));
            // "kopie" is the suggested name. The chosen path below gives the pictures' folder
            // "kopie_files", which the plain file blocks.
            FrmPrintPreview preview(report(), "kopie");
            services.chooseFile((saves / "kopie.html").string());
            preview.CmdSave->click();
            // A folder where the report goes.
            fs::remove(report());
            // A folder in place of the report file makes writing the report fail with EISDIR. The
            // folder is removed after, so the next pass can write again.
            fs::create_directory(report());
            EXPECT_FALSE(window.MakeHtml(everything));
            fs::remove(report());
        }
        EXPECT_EQ(messagesFrom(from), expected[language]);
    }
    DataClassMsgForm = savedTexts;
    ActiveLanguage = savedLanguage;
    translDir = savedDir;
}

TEST_F(ReportWindows, AViewerOlderThanFourCannotPrint)
{
    current();
    frmGraphResult window;
    // Records any dialog that opens. The version check must refuse before the choice of parts is
    // shown.
    UnwantedDialogs dialogs;
    window.Print(3.5f);
    EXPECT_FALSE(dialogs.opened);
    ASSERT_FALSE(services.messages().empty());
    EXPECT_EQ(
        services.messages().back(),
        "Voor het printen van gegevens heeft u Internet Explorer 4 of hoger nodig. U heeft versie "
        "3.5.\r\nEen "
        "nieuwere versie vindt u op https://www.microsoft.com/windows/internet-explorer of op de Kavrel CD.");
    // The refusal is shown with the information icon, not as an error.
    EXPECT_EQ(services.asked().back().icon, platform::MsgIcon::Information);
    // The viewer the program finds reports at least version 6, so the other tests pass 6.
    EXPECT_GE(BrowserVersion(), 6);
}

// OK through the print button: the report of the parts chosen, then the preview over the results
// window; Cancel writes nothing.
TEST_F(ReportWindows, OkWritesTheReportAndOpensThePreviewCancelWritesNothing)
{
    current();
    frmGraphResult window;
    window.show();
    // Cancel in the choice: nothing is written and no preview follows.
    whenModal<FrmPrintSelect>([](FrmPrintSelect& select) { select.cmdCancel->click(); });
    window.Print(6);
    EXPECT_FALSE(fs::exists(report()));

    bool previewed = false;
    // The preview opens while the choice's OK is being handled, so its handler is set up inside
    // the choice's handler. Both dialogs must sit over the results window.
    whenModal<FrmPrintSelect>([&](FrmPrintSelect& select) {
        EXPECT_EQ(select.parentWidget(), &window);
        whenModal<FrmPrintPreview>([&](FrmPrintPreview& preview) {
            previewed = true;
            EXPECT_EQ(preview.parentWidget(), &window);
            EXPECT_TRUE(preview.WebBrowser1->toPlainText().contains(QStringLiteral("korrelmaïs")));
            preview.cmdCancel->click();
        });
        select.CmdOk->click();
    });
    window.Print(6);
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(fs::exists(report()));
}

// ---- The choice of the parts --------------------------------------------------------------------

class Choice : public ReportWindows {
protected:
    // The recorder stands in for writing the report. It keeps each choice passed on OK and reports
    // success, so ReportWritten follows the callback's answer.
    FrmPrintSelect::MakeReport recorder()
    {
        return [this](const ReportChoices& c) {
            made.push_back(c);
            return true;
        };
    }
    std::vector<ReportChoices> made;
};

// Four OKs make four records, traced in order. First, the defaults with 1 give {1, true × 4}.
// Second, the detail option with "Stikstof" unchecked gives {2, true, false, true, true}. Third,
// the detail option with the rotation box unchecked gives 0 in the first field. Fourth, with 0
// passed, both options are hidden and the choice is {1, true × 4}. Cancel records nothing.
TEST_F(Choice, EverythingByDefaultTheDetailForAFieldOnlyNothingWithoutGeneralData)
{
    {
        FrmPrintSelect select(1, recorder());
        EXPECT_EQ(select.windowTitle(), QStringLiteral("Afdruk selectie"));
        EXPECT_TRUE(platform::isShown(select.OptRotFull));
        select.CmdOk->click();
        EXPECT_TRUE(select.ReportWritten());
    }
    {
        FrmPrintSelect select(1, recorder());
        select.OptRotFull->click();
        select.ChkResult(1)->click(); // "Stikstof"
        select.CmdOk->click();
    }
    {
        FrmPrintSelect select(1, recorder());
        select.OptRotFull->click();
        select.Chkrotation->click();
        select.CmdOk->click();
    }
    {
        FrmPrintSelect select(0, recorder());
        EXPECT_FALSE(platform::isShown(select.OptRotSummary));
        EXPECT_FALSE(platform::isShown(select.OptRotFull));
        select.CmdOk->click();
    }
    {
        FrmPrintSelect select(1, recorder());
        select.cmdCancel->click();
        EXPECT_FALSE(select.ReportWritten());
    }
    EXPECT_EQ(made, (std::vector<ReportChoices>{{1, true, true, true, true},
                                                {2, true, false, true, true},
                                                {0, true, true, true, true},
                                                {1, true, true, true, true}}));
    // A maker that fails leaves ReportWritten false after OK.
    FrmPrintSelect select(1, [](const ReportChoices&) { return false; });
    select.CmdOk->click();
    EXPECT_FALSE(select.ReportWritten());
}

// The summary box shows all, none or some of the four; a click on it never leaves a box greyed.
TEST_F(Choice, TheResultsBoxSummarisesTheFourAndAClickSetsThemAll)
{
    FrmPrintSelect select(1, recorder());
    // The check values are 0 for unchecked, 1 for checked and 2 for greyed. Each state vector is
    // the summary box followed by the four result boxes in index order.
    const auto states = [&select] {
        std::vector<int> s{platform::checkValue(select.ChkAllResults)};
        for (int i = 0; i < 4; ++i)
            s.push_back(platform::checkValue(select.ChkResult(i)));
        return s;
    };
    EXPECT_EQ(select.ChkResult(1)->text(), QStringLiteral("Stikstof"));
    // "Stikstof", ChkResult(1), stands above ChkResult(0), so the boxes' order on screen is not
    // their index order.
    EXPECT_LT(platform::twipsTop(select.ChkResult(1)), platform::twipsTop(select.ChkResult(0)));
    select.ChkResult(1)->click();
    // One of four unchecked makes the summary greyed: {2, 1, 0, 1, 1}.
    EXPECT_EQ(states(), (std::vector<int>{2, 1, 0, 1, 1}));
    // From greyed: all checked.
    select.ChkAllResults->click();
    EXPECT_EQ(states(), (std::vector<int>{1, 1, 1, 1, 1}));
    select.ChkAllResults->click();
    EXPECT_EQ(states(), (std::vector<int>{0, 0, 0, 0, 0}));
    select.ChkResult(3)->click();
    // From all unchecked, one checked box also greys the summary. Unchecking it brings the summary
    // back to unchecked.
    EXPECT_EQ(states(), (std::vector<int>{2, 0, 0, 0, 1}));
    select.ChkResult(3)->click();
    EXPECT_EQ(states(), (std::vector<int>{0, 0, 0, 0, 0}));
    // From unchecked, after having been greyed: all checked.
    select.ChkAllResults->click();
    EXPECT_EQ(states(), (std::vector<int>{1, 1, 1, 1, 1}));
    // Unchecking the four one by one ends with the summary unchecked, and checking them all ends
    // with it checked. The summary follows the boxes both ways.
    for (int i = 0; i < 4; ++i)
        select.ChkResult(i)->click();
    EXPECT_EQ(states(), (std::vector<int>{0, 0, 0, 0, 0}));
    for (int i = 0; i < 4; ++i)
        select.ChkResult(i)->click();
    EXPECT_EQ(states(), (std::vector<int>{1, 1, 1, 1, 1}));
}

// ---- The preview --------------------------------------------------------------------------------

class Preview : public ReportWindows {
protected:
    // Each preview test starts with a report written with every part. EXPECT is used because a
    // constructor cannot return early with ASSERT.
    Preview()
    {
        current();
        frmGraphResult window;
        EXPECT_TRUE(window.MakeHtml(everything));
    }
};

TEST_F(Preview, ShowsTheReportWithItsAccentsAndPictures)
{
    FrmPrintPreview preview(report(), "Run field");
    preview.show();
    QApplication::processEvents();
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Kavrel - afdrukvoorbeeld"));
    const QString text = preview.WebBrowser1->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("korrelmaïs")));
    EXPECT_TRUE(text.contains(QStringLiteral("KAVREL versie ") + QString::fromStdString(AppVersionText())));
    // Each picture name the report uses must load as image bytes through the browser, which
    // resolves it beside the report.
    for (const char* picture : ReportPictures) {
        const QVariant image = preview.WebBrowser1->loadResource(QTextDocument::ImageResource, QUrl(picture));
        EXPECT_TRUE(image.isValid() && !image.toByteArray().isEmpty()) << picture;
    }
    // The closing button of the preview reads Ok.
    EXPECT_EQ(preview.cmdCancel->text(), QStringLiteral("&Ok"));
}

TEST_F(Preview, PrintsThroughThePrintDialogAndSaysWhyNot)
{
    FrmPrintPreview preview(report(), "Run field");
    preview.show();
    const std::size_t before = services.asked().size();
    // services.print sets the outcome of the next print. Printed and Cancelled give no message,
    // only their two print requests.
    services.print({platform::PrintOutcome::Printed, {}});
    preview.cmdPrint->click();
    services.print({platform::PrintOutcome::Cancelled, {}});
    preview.cmdPrint->click();
    EXPECT_EQ(services.asked().size(), before + 2);
    services.print({platform::PrintOutcome::Failed, "printer PR1 is offline"});
    preview.cmdPrint->click();
    services.print({platform::PrintOutcome::NotPossible, {}});
    preview.cmdPrint->click();
    // messagesFrom(0) is every message so far, so only the Failed and NotPossible prints spoke. A
    // failure adds the system's text after the heading line.
    EXPECT_EQ(messagesFrom(0), (std::vector<std::string>{"Fout bij afdrukken: \r\nprinter PR1 is offline",
                                                         "Het afdrukken is op dit moment niet mogelijk."}));
    EXPECT_EQ(services.asked()[before].kind, platform::ScriptedServices::Asked::Kind::Print);
    // The print request carries the report's path as its text.
    EXPECT_EQ(services.asked()[before].text, report());
    EXPECT_TRUE(preview.isVisible());

    // A page that did not load is not printed.
    FrmPrintPreview nothing(tempDir + "weg.html", {});
    const std::size_t asked = services.asked().size();
    nothing.cmdPrint->click();
    ASSERT_EQ(services.asked().size(), asked + 1);
    EXPECT_EQ(services.messages().back(), "Het afdrukken is op dit moment niet mogelijk.");
}

TEST_F(Preview, SavesACopyThatKeepsItsPicturesAfterTheTemporaryFolderIsEmptied)
{
    const fs::path saves = scratch.path() / "rapporten";
    fs::create_directories(saves);
    FrmPrintPreview preview(report(), "Run field");
    // Cancelled: nothing written.
    preview.CmdSave->click();
    EXPECT_EQ(services.asked().back().request.fileName, "Run field.html");
    EXPECT_EQ(services.asked().back().title, "Opslaan");
    EXPECT_TRUE(fs::is_empty(saves));

    // The chosen name has no extension; the copy is written as "Mijn veld.html".
    services.chooseFile((saves / "Mijn veld").string());
    preview.CmdSave->click();
    EXPECT_TRUE(services.messages().empty());
    // After the temporary folder is emptied, the copy must still show its pictures. They were
    // copied beside it, not linked to the temporary files.
    EmptyTempFolder(tempDir);
    ASSERT_FALSE(fs::exists(report()));
    QTextDocument copy;
    ASSERT_TRUE(
        platform::loadHtmlDocument(QString::fromStdString((saves / "Mijn veld.html").string()), copy));
    EXPECT_TRUE(copy.toPlainText().contains(QStringLiteral("korrelmaïs")));
    int pictures = 0;
    for (QTextBlock b = copy.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().isImageFormat())
                continue;
            const QString name = it.fragment().charFormat().toImageFormat().name();
            // Image names in the copy are percent-encoded relative paths. They are decoded and
            // read from the saves folder, and each must load as an image.
            const QString path = QString::fromStdString(saves.string()) + QLatin1Char('/') +
                                 QUrl::fromPercentEncoding(name.toUtf8());
            EXPECT_FALSE(QImage(path).isNull()) << name.toStdString();
            ++pictures;
        }
    EXPECT_EQ(pictures, 8);

    // A folder in the way: the save says so.
    std::ofstream(saves / "tweede_files") << "in the way";
    services.chooseFile((saves / "tweede.html").string());
    preview.CmdSave->click();
    // Exactly one message in this test: the save that worked and the cancelled one gave none.
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].rfind("Fout bij opslaan: \r\n", 0), 0u);
}

TEST_F(Preview, OpensWhereItWasClosedAndKeepsItsButtonsInTheCorner)
{
    int width = 0, height = 0;
    QPoint place;
    {
        FrmPrintPreview preview(report(), {});
        preview.show();
        QApplication::processEvents();
        const QRect browser = preview.WebBrowser1->geometry();
        // The distance from the window's bottom-right corner to the print button's top-left.
        // Keeping it after the resize shows the buttons follow the corner.
        const QPoint fromCorner =
            QPoint(preview.width(), preview.height()) - preview.cmdPrint->geometry().topLeft();
        preview.resize(preview.width() + 100, preview.height() + 60);
        preview.move(preview.pos() + QPoint(20, 30));
        QApplication::processEvents();
        // The browser takes up all of the growth, 100 wide and 60 high.
        EXPECT_EQ(preview.WebBrowser1->geometry().size(), browser.size() + QSize(100, 60));
        EXPECT_EQ(QPoint(preview.width(), preview.height()) - preview.cmdPrint->geometry().topLeft(),
                  fromCorner);
        width = preview.width();
        height = preview.height();
        place = preview.pos();
        preview.cmdCancel->click();
        EXPECT_FALSE(preview.isVisible());
    }
    // A new preview opens with the size and place the last one had when closed.
    FrmPrintPreview again(report(), {});
    EXPECT_EQ(again.size(), QSize(width, height));
    EXPECT_EQ(again.pos(), place);
}

// In print the head of each part's table comes again on every page the table runs onto; a table
// within another repeats none, as the layout would put it on the wrong page. The style's fonts are
// read as lists of families.
TEST_F(Preview, InPrintTheHeadsOfThePartsComeAgainOnTheirNextPages)
{
    QTextDocument document;
    ASSERT_TRUE(platform::loadHtmlDocument(QString::fromStdString(report()), document));
    QStringList repeated;
    int nested = 0, nestedRepeating = 0;
    // The walk goes down every frame. A table anywhere inside another table counts as nested. A
    // top-level table with header rows adds one string, the trimmed text of each header cell
    // followed by a space.
    std::function<void(QTextFrame*, bool)> walk = [&](QTextFrame* frame, bool withinTable) {
        for (QTextFrame* child : frame->childFrames()) {
            auto* table = qobject_cast<QTextTable*>(child);
            if (table && withinTable) {
                ++nested;
                nestedRepeating += table->format().headerRowCount() > 0;
            } else if (table && table->format().headerRowCount() > 0) {
                QString head;
                for (int r = 0; r < table->format().headerRowCount(); ++r)
                    for (int c = 0; c < table->columns(); ++c) {
                        QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
                        cell.setPosition(table->cellAt(r, c).lastPosition(), QTextCursor::KeepAnchor);
                        head += cell.selectedText().trimmed() + QLatin1Char(' ');
                    }
                repeated.append(head);
            }
            // The table pointer converts to true, so the frames inside a table are walked as
            // within it.
            walk(child, withinTable || table);
        }
    };
    walk(document.rootFrame(), false);
    const auto headed = [&repeated](const QString& caption) {
        return std::count_if(repeated.begin(), repeated.end(),
                             [&caption](const QString& head) { return head.contains(caption); });
    };
    // Each part's caption must appear in exactly one repeating head.
    for (const char* caption :
         {"N-mineraal metingen", "Organische stof metingen", "max worteldiepte", "Zaaien/poten", "Opbrengst",
          "Plant-/zaaigoed", "DS verdeling", "Beginleeftijd",
          "Bemestingen:", "Organische bemestingen (herhaald):", "Beregeningen", "Minas forfaitair"})
        EXPECT_EQ(headed(QString::fromUtf8(caption)), 1) << caption;
    // Twelve heads for twelve captions, so no other table repeats a head.
    EXPECT_EQ(repeated.size(), 12);
    EXPECT_EQ(nested, 6); // the lists' column tables
    EXPECT_EQ(nestedRepeating, 0);

    const QTextCursor text = document.find(QStringLiteral("Bemestingen:"));
    ASSERT_FALSE(text.isNull());
    // The style's font family list is kept as a list of five families, not read as one name.
    EXPECT_EQ(text.charFormat().font().families(),
              (QStringList{QStringLiteral("Verdana"), QStringLiteral("Geneva"), QStringLiteral("Arial"),
                           QStringLiteral("Helvetica"), QStringLiteral("sans-serif")}));
}

// The viewer and printing draw each title's frame and the line under the column heads, and a picture
// under a title stands a line below its frame.
TEST_F(Preview, TitlesStandInTheirFramesApartFromThePictureBelow)
{
    QTextDocument document;
    ASSERT_TRUE(platform::loadHtmlDocument(QString::fromStdString(report()), document));
    // A page size makes the layout run, so the bounding rectangles below have positions.
    document.setPageSize(QSizeF(700, 1000));
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const auto cellText = [](const QTextTableCell& cell) {
        QTextCursor c = cell.firstCursorPosition();
        c.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
        return c.selectedText().trimmed();
    };
    const auto holdsImage = [](const QTextBlock& block) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                return true;
        return false;
    };
    QStringList titles;
    bool headUnderlined = false;
    for (QTextFrame* child : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(child);
        if (!table)
            continue;
        const QTextTableCell first = table->cellAt(0, 0);
        const QTextTableCellFormat cell = first.format().toTableCellFormat();
        // Tables of more than one cell are only checked for their column heads. "Dikte [cm]" must
        // have a bottom border of at least 1 in some table. Single-cell tables are the titles.
        if (table->rows() * table->columns() != 1) {
            for (int c = 0; c < table->columns(); ++c)
                headUnderlined |= cellText(table->cellAt(0, c)) == QStringLiteral("Dikte [cm]") &&
                                  table->cellAt(0, c).format().toTableCellFormat().bottomBorder() >= 1;
            continue;
        }
        titles.append(cellText(first));
        // Each title draws its frame on all four sides, at least 1 wide, with a solid line at the
        // bottom.
        for (const double border :
             {cell.topBorder(), cell.bottomBorder(), cell.leftBorder(), cell.rightBorder()})
            EXPECT_GE(border, 1) << cellText(first).toStdString();
        EXPECT_EQ(cell.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
        // The first picture under the title.
        const double frameBottom = layout->frameBoundingRect(table).bottom();
        // The search starts just after the title's table and stops at the first block holding a
        // picture. That picture's top must lie at least 8 below the title frame's bottom.
        QTextBlock block = document.findBlock(table->lastPosition() + 1);
        while (block.isValid() && !holdsImage(block))
            block = block.next();
        if (block.isValid()) {
            EXPECT_GE(layout->blockBoundingRect(block).top() - frameBottom, 8)
                << cellText(first).toStdString();
        }
    }
    // Five titles in a report with every part.
    EXPECT_EQ(titles.size(), 5);
    EXPECT_TRUE(headUnderlined);
}

// In print the plan and the balances start a page of their own.
TEST_F(Preview, InPrintThePlanAndTheBalancesStartAPage)
{
    QTextDocument document;
    ASSERT_TRUE(platform::loadHtmlDocument(QString::fromStdString(report()), document));
    const double pageHeight = 1000;
    document.setPageSize(QSizeF(700, pageHeight));
    // top gives the layout top of the first block starting with the text, or -1 when no block
    // does.
    const auto top = [&document](const QString& text) {
        for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
            if (b.text().startsWith(text))
                return document.documentLayout()->blockBoundingRect(b).top();
        return -1.0;
    };
    const double header = top(QStringLiteral("KAVREL"));
    const double plan = top(QStringLiteral("Scenario:"));
    const double balances = top(QStringLiteral("Resultaten, Mineralen balansen"));
    ASSERT_GE(header, 0);
    ASSERT_GT(plan, 0);
    ASSERT_GT(balances, plan);
    // Each must be on page 1 or later and within 40 of that page's top. For example, y = 1012
    // gives page 1 and offset 12 and passes, while y = 1500 gives offset 500 and fails.
    for (const double y : {plan, balances}) {
        const double page = std::floor(y / pageHeight);
        EXPECT_GE(page, 1);
        EXPECT_LT(y - page * pageHeight, 40) << y;
    }

    // Printed to a PDF file.
    const QString pdf = QString::fromStdString((scratch.path() / "rapport.pdf").string());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    EXPECT_EQ(platform::printDocument(document, printer).outcome, platform::PrintOutcome::Printed);
    std::string bytes = enginefilestest::readBytes(pdf.toStdString());
    // The file begins with the PDF signature.
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    // With its eight pictures.
    static const std::regex image("/Subtype\\s*/Image");
    EXPECT_EQ(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), image), std::sregex_iterator()),
              8);
    // The printer now writes into the missing "weg" folder, so printing fails. The error names the
    // file it could not write.
    printer.setOutputFileName(QString::fromStdString((scratch.path() / "weg" / "rapport.pdf").string()));
    const platform::PrintResult failed = platform::printDocument(document, printer);
    EXPECT_EQ(failed.outcome, platform::PrintOutcome::Failed);
    EXPECT_NE(failed.error.find("weg/rapport.pdf"), std::string::npos);
}

} // namespace

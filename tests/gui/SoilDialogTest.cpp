// SoilDialogTest.cpp --- the soil dialog: what OK stores, the drought box, the layouts of a scenario, a
// field and a calibrated field, the topsoil type's texture factor, the measurement buttons and a
// calibration started from the N-min button.
#include "../core/results/RunFixture.h"
#include "EditorFixture.h"
#include "editors/dlgSoil.h"
#include "controls/inputVal.h"
#include "model/clList.h"
#include "platform/OleDate.h"
#include "platform/ScriptedProcess.h"
#include "platform/Shapes.h"
#include "platform/XmlDocument.h"
#include "settings/GlobalControls.h"
#include "settings/GlobalHelpers.h"
#include "settings/modLanguageCore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

using platform::twipsHeight;
using platform::twipsLeft;
using platform::twipsTop;
using platform::twipsWidth;

namespace {

// Shipped-lists fixture that also counts calls to the soil-info callback each dialog is given; the
// tests expect one call per click on OK.
class SoilDialog : public ShippedLists {
protected:
    int infos = 0;
    // Passed as the dialog's second constructor argument; it only increments infos, so a test
    // reads how often the dialog asked to show the soil info.
    std::function<void()> showSoilInfo = [this] { ++infos; };
};

// The snapshot is taken after the case's change and before the dialog opens, so the comparison
// covers only what the dialog itself writes back.
TEST_F(SoilDialog, OkWithoutChangesLeavesEveryValueAsStored)
{
    struct Case {
        const char* what;
        int kind;
        std::function<void(clCropRotation&)> change; // after opening, before the dialog
        bool asShipped;
    };
    // The first two cases leave the shipped examples untouched. The others set values outside the
    // bounds, with extra decimals, a missing organic content or a calibration, which OK must still
    // leave exactly as stored.
    const Case cases[] = {
        {"the example scenario", 0, [](clCropRotation&) {}, true},
        {"the example field", 1, [](clCropRotation&) {}, true},
        {"a scenario with a topsoil of 28 cm and no deposition", 0,
         [](clCropRotation& r) {
             r.SoilUpperThickness = 28;
             r.Ndep = 0;
         },
         false},
        {"a field with values outside the bounds and with more decimals", 1,
         [](clCropRotation& r) {
             r.Ndep = 5;
             r.GWsummer = 600;
             r.soilUpperTextFact = 1.234f;
             r.SoilpH = 6.55f;
             r.SoilOrgContent = static_cast<float>(MissingValue);
             r.setSoilDroughtSensitiveFlag(true);
         },
         false},
        {"a calibrated field", 1,
         [](clCropRotation& r) {
             r.Callibrated = true;
             r.CallibrationDate = platform::dateSerial(2024, 3, 5) + 0.5;
             r.humusoAge = 30.0f;
             r.soilMWU = 0.823f;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = example(c.kind);
        c.change(*r);
        const std::string before = fieldText(*r);
        // infos is a fixture member that carries over between loop passes, so it is reset for each
        // case before its dialog is built.
        infos = 0;
        dlgSoil dialog(&owner, showSoilInfo);
        showActive(dialog);
        click(dialog.CmdOk);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(infos, 1);
        EXPECT_EQ(fieldText(*r), before);
        // Checked only for the untouched examples: the list of asked questions must not grow, so
        // AskSaveChanges returns true without raising a save question.
        if (c.asShipped) {
            // Nothing to save at the end.
            const auto asked = services.asked().size();
            EXPECT_TRUE(AskSaveChanges(CurrentRotation));
            EXPECT_EQ(services.asked().size(), asked);
        }
    }
    // Zero unscripted questions means every message box the dialogs raised consumed an answer
    // queued by the test.
    EXPECT_EQ(services.unscripted(), 0);
}

TEST_F(SoilDialog, ShowsTheStandardsAndTheRegionsDepositionWithinItsBounds)
{
    example(1);
    dlgSoil dialog(&owner, showSoilInfo);
    inputVal* ndep = dialog.input(QStringLiteral("inpNdep"));
    EXPECT_EQ(ndep->LiteralText(), QStringLiteral("24"));
    EXPECT_EQ(std::get<double>(ndep->defaultValue()), 24); // region 5's own
    // The box colour compares a value with its default: 24 equals the region's default, so the box
    // is white; pH 5.5 differs from its standard, so its box is yellow.
    EXPECT_EQ(ndep->boxColor(), platform::colorWhite);
    EXPECT_EQ(ndep->min(), 10);
    EXPECT_EQ(dialog.input(QStringLiteral("inpMaxRootDepth"))->min(), 40); // 30 cm topsoil + 10
    EXPECT_EQ(dialog.input(QStringLiteral("inppH"))->LiteralText(), QStringLiteral("5,5"));
    EXPECT_EQ(dialog.input(QStringLiteral("inppH"))->boxColor(), platform::colorYellow); // standard 7
    EXPECT_EQ(dialog.CboTopSoil->currentText(), QStringLiteral("lemig zand"));
    EXPECT_EQ(dialog.CboSubSoil->currentText(), QStringLiteral("zand"));
}

TEST_F(SoilDialog, AScenariosGroundwaterFollowsItsDroughtBoxAFieldKeepsItsInputs)
{
    struct Case {
        const char* what;
        int kind;
        bool storedFlag;
        bool clickBox;
        QString summer; // typed into the summer depth; empty for none
        bool flag;
        int gwSummer, gwWinter;
    };
    // Worked cases for a scenario: ticking the box sets both depths to 250; clearing it sets
    // summer 120 and winter 80; leaving it untouched keeps the stored 140 and 90. A field never
    // changes the flag, and a typed summer depth of 150 replaces only that depth.
    const Case cases[] = {
        {"scenario, box ticked", 0, false, true, {}, true, 250, 250},
        {"scenario, box cleared", 0, true, true, {}, false, 120, 80},
        {"scenario, box untouched keeps the depths", 0, true, false, {}, true, 140, 90},
        {"field with the flag, untouched", 1, true, false, {}, true, 140, 90},
        {"field with the flag, summer depth typed", 1, true, false, QStringLiteral("150"), true, 150, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = example(c.kind);
        r->setSoilDroughtSensitiveFlag(c.storedFlag);
        // Both depths are set to values no case expects the dialog to produce, so a depth the
        // dialog rewrote shows up as a mismatch.
        r->GWsummer = 140;
        r->GWWinter = 90;
        dlgSoil dialog(&owner, showSoilInfo);
        showActive(dialog);
        // The drought box exists only on a scenario (kind 0), so clickBox is set only for scenario
        // cases.
        EXPECT_EQ(dialog.ChkDroughtSens->isVisible(), c.kind == 0);
        if (c.clickBox)
            click(dialog.ChkDroughtSens);
        if (!c.summer.isEmpty())
            type(dialog.input(QStringLiteral("inpGWSummer")), c.summer);
        click(dialog.CmdOk);
        EXPECT_EQ(r->SoilDroughtSensitive(), c.flag);
        EXPECT_EQ(r->GWsummer, c.gwSummer);
        EXPECT_EQ(r->GWWinter, c.gwWinter);
    }
}

TEST_F(SoilDialog, LayoutOfAScenarioAFieldAndACalibratedField)
{
    struct Case {
        const char* what;
        int kind;
        bool calibrated;
        bool advanced;
        double topSoilTop, subSoilTop, subSoilHeight, outerWidth, okLeft, okTop;
        // Defaults to true, so only the case that lists false runs without a calibration date.
        bool dated = true; // a calibration date, or 0 (none)
    };
    // The basic frames in one column from 120 down; the advanced area from 5400 to 12135.
    const Case cases[] = {
        {"field", 1, false, false, 120, 3015, 1215, 5415, 4440, 4470},
        {"field, advanced", 1, false, true, 120, 3015, 1215, 12255, 11280, 4470},
        {"calibrated field", 1, true, false, 495, 3390, 1215, 5415, 4440, 4845},
        {"calibrated field, advanced", 1, true, true, 495, 3390, 1215, 12255, 11280, 4845},
        // Calibrated, but no date read: the marks and their legend, no calibration line.
        {"calibrated field without a date", 1, true, false, 495, 3390, 1215, 5415, 4440, 4845, false},
        {"scenario", 0, false, false, 120, 2535, 795, 5115, 4140, 3570},
        {"scenario, advanced asked", 0, false, true, 120, 2535, 795, 5115, 4140, 3570},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = example(c.kind);
        r->Callibrated = c.calibrated;
        r->CallibrationDate = c.dated ? platform::dateSerial(2024, 3, 5) + 0.5 : 0;
        dlgSoil dialog(&owner, showSoilInfo);
        // A scenario has no visible advanced button (see the isShown checks below), so the flag is
        // set directly and the layout is redone. The expected width of 5115 then shows that a
        // scenario ignores the request.
        if (c.advanced) {
            if (c.kind == 1) {
                click(dialog.CmdAdvanced);
            } else {
                dialog.showAdvanced = true;
                dialog.setRotationType();
            }
        }
        // Worked numbers: a calibration moves the frames and OK down by 375 twips (120 to 495,
        // 3015 to 3390, 4470 to 4845). Opening the advanced area on a field adds 6840 twips to
        // both the outer width (5415 to 12255) and OK's left edge (4440 to 11280).
        EXPECT_EQ(twipsTop(dialog.FrmTopSoil), c.topSoilTop);
        EXPECT_EQ(twipsTop(dialog.FrmSubSoil), c.subSoilTop);
        EXPECT_EQ(twipsHeight(dialog.FrmSubSoil), c.subSoilHeight);
        EXPECT_EQ(platform::outerTwipsWidth(&dialog), c.outerWidth);
        EXPECT_EQ(twipsLeft(dialog.CmdOk), c.okLeft);
        EXPECT_EQ(twipsTop(dialog.CmdOk), c.okTop);
        const bool field = c.kind == 1;
        EXPECT_EQ(platform::isShown(dialog.CmdOrg), field);
        EXPECT_EQ(platform::isShown(dialog.CmdNmin), field);
        EXPECT_EQ(platform::isShown(dialog.CmdAdvanced), field);
        EXPECT_EQ(platform::isShown(dialog.PicTopsoilAdvanced), field);
        EXPECT_EQ(platform::isShown(dialog.picSubSoilAdvanced), field);
        EXPECT_EQ(platform::isShown(dialog.ChkDroughtSens), !field);
        EXPECT_EQ(platform::isShown(dialog.cboTopSoilThickness), !field);
        EXPECT_EQ(platform::isShown(dialog.Frm), field && c.advanced);
        // The calibration line needs both the flag and a date. The marks and the message label
        // need only the flag.
        EXPECT_EQ(platform::isShown(dialog.lblCal), c.calibrated && c.dated);
        EXPECT_EQ(platform::isShown(dialog.LabelCal(0)), c.calibrated);
        EXPECT_EQ(platform::isShown(dialog.lblMsg(6)), c.calibrated);
        EXPECT_EQ(dialog.FrmSubSoil->title(),
                  field ? QStringLiteral("Ondergrond") : QStringLiteral("Ondergrond tot 60cm diepte"));
        if (c.calibrated) {
            EXPECT_EQ(dialog.lblCal->text().toStdString(),
                      c.dated ? "Laatste calibratie: " + platform::longDateTimeText(r->CallibrationDate)
                              : "");
            // The legend stands in the advanced area, level with the calibration line.
            EXPECT_EQ(twipsLeft(dialog.LabelCal(9)), 5400);
            EXPECT_EQ(twipsTop(dialog.lblMsg(6)), 120);
        }
        if (field && c.advanced) {
            EXPECT_EQ(dialog.CmdAdvanced->text(), QStringLiteral("<< &Geavanceerd "));
            // Level with the subsoil frame; the advanced area ends where the subsoil frame does.
            EXPECT_EQ(twipsTop(dialog.FrmAdvanced) + twipsTop(dialog.FrmSubSoilAdv), c.subSoilTop);
            EXPECT_EQ(twipsTop(dialog.FrmAdvanced) + twipsHeight(dialog.FrmAdvanced), c.subSoilTop + 1215);
            // A second click collapses the area, and the width returns to the field's basic 5415.
            click(dialog.CmdAdvanced);
            EXPECT_EQ(dialog.CmdAdvanced->text(), QStringLiteral("&Geavanceerd >>"));
            EXPECT_EQ(platform::outerTwipsWidth(&dialog), 5415);
        }
    }
}

TEST_F(SoilDialog, ChoosingATopsoilTypeOffersItsStandardTextureFactor)
{
    // Lemig zand (2, standard 1.0) with a factor of its own; zeer lichte zavel (4) has 0.95.
    struct Case {
        const char* what;
        int kind;
        // These answers are queued before the combo changes, and each question takes the next one.
        // The count check below fails if the dialog asks more or fewer questions than listed.
        std::vector<platform::MsgResult> answers; // to the questions asked, in order
        double factorAtB, defaultAtB, factorBack, defaultBack;
    };
    using platform::MsgResult;
    // With Yes, choosing type 4 takes its standard 0.95, and returning to type 2 takes 1.0 without
    // a question, because the factor is then a standard value. With No, 1.2 stays at type 4, and
    // the return asks again and keeps 1.2. A scenario switches to the standard factor without
    // asking.
    const Case cases[] = {
        {"field, Yes, then back to its type unasked", 1, {MsgResult::Yes}, 0.95, 0.95, 1.0, 1.0},
        {"field, No, then back and No", 1, {MsgResult::No, MsgResult::No}, 1.2, 0.95, 1.2, 1.0},
        {"scenario, never asked", 0, {}, 0.95, 0.95, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = example(c.kind);
        r->SoilUpperType = 2;
        r->soilUpperTextFact = 1.2f;
        dlgSoil dialog(&owner, showSoilInfo);
        showActive(dialog);
        inputVal* factor = dialog.input(QStringLiteral("inpTopSoilTextFact"));
        EXPECT_NEAR(factor->numericValue(), 1.2, 1e-6);
        const auto asked = services.asked().size();
        for (MsgResult answer : c.answers)
            services.answer(answer);
        SelectComboByItemData(dialog.CboTopSoil, 4);
        EXPECT_NEAR(factor->numericValue(), c.factorAtB, 1e-6);
        EXPECT_NEAR(std::get<double>(factor->defaultValue()), c.defaultAtB, 1e-6);
        SelectComboByItemData(dialog.CboTopSoil, 2);
        EXPECT_NEAR(factor->numericValue(), c.factorBack, 1e-6);
        EXPECT_NEAR(std::get<double>(factor->defaultValue()), c.defaultBack, 1e-6);
        // White only when the factor equals the type's default, as in the first and third cases.
        // The No case keeps 1.2 against a default of 1.0 and turns yellow.
        EXPECT_EQ(factor->boxColor(),
                  c.factorBack == c.defaultBack ? platform::colorWhite : platform::colorYellow);
        ASSERT_EQ(services.asked().size(), asked + c.answers.size());
        if (!c.answers.empty()) {
            EXPECT_EQ(services.asked()[asked].text,
                      "Wilt u de 'textuur factor' veranderen in de standaard waarde voor 'zeer lichte zavel' "
                      "(=0,95)?");
            EXPECT_EQ(services.asked()[asked].icon, platform::MsgIcon::Information);
        }
        click(dialog.CmdOk);
        EXPECT_EQ(r->SoilUpperType, 2);
        // OK stores the factor shown after the return to type 2, so the No case keeps its own 1.2.
        EXPECT_NEAR(r->soilUpperTextFact, c.factorBack, 1e-6);
    }
    EXPECT_EQ(services.unscripted(), 0);
}

TEST_F(SoilDialog, IncompleteSoilIsStoredAndOkStaysOpenCancelCloses)
{
    // OK on the message keeps the dialog open and Cancel closes it. Each pass starts from a new,
    // empty scenario, so the topsoil type, subsoil type and texture factor are all blank.
    for (platform::MsgResult answer : {platform::MsgResult::OK, platform::MsgResult::Cancel}) {
        CurrentRotation = std::make_shared<clCropRotation>();
        CurrentRotation->rotationType = 0;
        infos = 0;
        dlgSoil dialog(&owner, showSoilInfo);
        showActive(dialog);
        EXPECT_EQ(dialog.CboTopSoil->currentIndex(), -1);
        EXPECT_TRUE(dialog.input(QStringLiteral("inpTopSoilTextFact"))->LiteralText().isEmpty());
        // Index 0 of the thickness combo is stored as 20 cm, which the check below shows is
        // written even though the soil stays incomplete.
        dialog.cboTopSoilThickness->setCurrentIndex(0);
        const auto asked = services.asked().size();
        services.answer(answer);
        click(dialog.CmdOk);
        ASSERT_EQ(services.asked().size(), asked + 1);
        // The message, then a line naming what keeps the soil incomplete.
        EXPECT_EQ(services.asked()[asked].text,
                  FormatMsgText(dialog.lblMsg(1)->text().toStdString()) +
                      "\r\n\r\nNiet compleet: grondsoort bouwvoor, grondsoort ondergrond");
        EXPECT_EQ(services.asked()[asked].buttons, platform::MsgButtons::OKCancel);
        EXPECT_EQ(services.asked()[asked].icon, platform::MsgIcon::Critical);
        EXPECT_EQ(infos, 1);
        EXPECT_EQ(CurrentRotation->SoilUpperThickness, 20); // stored either way
        EXPECT_EQ(dialog.isVisible(), answer == platform::MsgResult::OK);
    }

    // A value stored by the first OK and then changed back is stored again by the next.
    CurrentRotation = std::make_shared<clCropRotation>();
    CurrentRotation->rotationType = 0;
    dlgSoil dialog(&owner, showSoilInfo);
    showActive(dialog);
    inputVal* pH = dialog.input(QStringLiteral("inppH"));
    type(pH, QStringLiteral("6"));
    services.answer(platform::MsgResult::OK);
    click(dialog.CmdOk);
    EXPECT_NEAR(CurrentRotation->SoilpH, 6, 1e-6);
    type(pH, QStringLiteral("7"));
    services.answer(platform::MsgResult::Cancel);
    click(dialog.CmdOk);
    EXPECT_NEAR(CurrentRotation->SoilpH, 7, 1e-6);
    EXPECT_EQ(services.unscripted(), 0);

    // pH 8.5 is taken as the input's maximum, 8, which the soil does not count as complete.
    example(1);
    dlgSoil complete(&owner, showSoilInfo);
    showActive(complete);
    // Queued before typing, because typing 8,5 raises the out-of-range question at once. The
    // Cancel queued next answers the incomplete-soil question raised by OK.
    services.answer(platform::MsgResult::OK); // the value above the maximum
    type(complete.input(QStringLiteral("inppH")), QStringLiteral("8,5"));
    services.answer(platform::MsgResult::Cancel);
    click(complete.CmdOk);
    EXPECT_NEAR(CurrentRotation->SoilpH, 8, 1e-6);
    const std::string text = services.asked().back().text;
    EXPECT_EQ(text.substr(text.rfind("\r\n") + 2), "Niet compleet: pH (groter dan 4 en kleiner dan 8)");
    EXPECT_EQ(services.unscripted(), 0);
}

TEST_F(SoilDialog, TheOrganicMatterButtonOpensTheGridOnTheFieldsMeasurements)
{
    auto r = example(1);
    int opened = 0;
    // The hook replaces the measurement grid. It checks that the grid receives the field's own
    // organic-matter list, this year, week 1, help 11 and the dialog as owner, and it adds a
    // record to the list it was given.
    MeasurementGridHook = [&](const std::shared_ptr<clList>& list, int16_t year, int16_t week, int32_t help,
                              QWidget* owner) {
        ++opened;
        EXPECT_EQ(list, r->OrgMeasurements());
        EXPECT_EQ(year, ThisYear());
        EXPECT_EQ(week, 1);
        EXPECT_EQ(help, 11);
        EXPECT_TRUE(qobject_cast<dlgSoil*>(owner));
        list->Add()->year = 2025;
    };
    dlgSoil dialog(&owner, showSoilInfo);
    showActive(dialog);
    click(dialog.CmdOrg);
    EXPECT_EQ(opened, 1);
    // The grid's change stays when the dialog is cancelled.
    click(dialog.cmdCancel);
    // The example field starts with one organic measurement, so a count of 2 shows the record the
    // grid added survives Cancel.
    EXPECT_EQ(r->OrgMeasurements()->Count(), 2);
}

// The scripted engine writes a calibration file for the fixture field.
class SoilCalibration : public runtest::Runs {
protected:
    // A comma decimal separator, so inputs are typed as "0,6" and the calibrated values show as
    // "1,10" and "30,0".
    SoilCalibration()
    {
        platform::LocaleInfo comma;
        comma.decimalSeparator = ",";
        platform::setLocale(comma);
    }
    // Clears the hook, the current rotation and the locale, so a later test does not inherit this
    // one's grid behaviour, field or decimal comma.
    ~SoilCalibration() override
    {
        MeasurementGridHook = nullptr;
        CurrentRotation.reset();
        platform::setLocale(platform::LocaleInfo{});
    }
    QWidget owner;
};

TEST_F(SoilCalibration, TheFifthMeasurementOffersACalibrationWhoseValuesTheDialogShowsAndKeeps)
{
    // Eleven values written with points, as the engine's calibration file holds them. The checks
    // below find 1.10, 30.00 and 0.90 again, shown with commas, in the texture factor, the organic
    // age and the leaching factor.
    const std::string elevenWithPoints =
        "  0.82  7.50  0.40  12.00  0.25  1.10  0.90  0.80  30.00  5.00  1.50";
    for (platform::MsgResult answer : {platform::MsgResult::Yes, platform::MsgResult::No}) {
        SCOPED_TRACE(answer == platform::MsgResult::Yes ? "Yes" : "No");
        CurrentRotation = rotation(1);
        auto& field = *CurrentRotation;
        auto add = [&field](int week) {
            auto m = field.NminMeasurements()->Add();
            m->year = 2011;
            m->week = static_cast<int16_t>(week);
            m->val1 = 40;
            m->val2 = 20;
        };
        // Three N-min measurements in 2011, each with val1 40 and val2 20.
        for (int week : {10, 20, 30})
            add(week);
        // Each time the measurement grid is opened, it appends a week-40 measurement to the same
        // field.
        MeasurementGridHook = [&](const std::shared_ptr<clList>&, int16_t, int16_t, int32_t, QWidget*) {
            add(40);
        };
        platform::ScriptedProcess process;
        // The scripted engine answers the run by writing a .cal file built from the eleven values
        // above.
        process.script(runtest::writes(".cal", runtest::calibrationText(elevenWithPoints)));
        services.answer(answer);

        dlgSoil dialog(&owner);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        click(dialog.CmdAdvanced);
        // A value typed before the calibration gives way to the calibrated one.
        type(dialog.input(QStringLiteral("inpTopSoilNleachFact")), QStringLiteral("0,6"));
        const QString factorBefore = dialog.input(QStringLiteral("inpTopSoilTextFact"))->LiteralText();
        click(dialog.CmdNmin);

        const bool yes = answer == platform::MsgResult::Yes;
        EXPECT_EQ(field.Callibrated, yes);
        EXPECT_EQ(dialog.input(QStringLiteral("inpTopSoilTextFact"))->LiteralText(),
                  yes ? QStringLiteral("1,10") : factorBefore);
        // 24,0 is the example field's organic age, kept when the calibration is declined.
        EXPECT_EQ(dialog.input(QStringLiteral("inpoAge"))->LiteralText(),
                  yes ? QStringLiteral("30,0") : QStringLiteral("24,0"));
        EXPECT_EQ(dialog.input(QStringLiteral("inpTopSoilNleachFact"))->LiteralText(),
                  yes ? QStringLiteral("0,90") : QStringLiteral("0,60"));
        EXPECT_EQ(platform::isShown(dialog.lblCal), yes);
        EXPECT_EQ(platform::isShown(dialog.LabelCal(8)), yes);
        // A calibrated field's frames stand 375 twips lower, matching the layout test's 495
        // against 120.
        EXPECT_EQ(twipsTop(dialog.FrmTopSoil), yes ? 495 : 120);
        if (yes) {
            EXPECT_EQ(dialog.lblCal->text().toStdString(),
                      "Laatste calibratie: " + platform::longDateTimeText(field.CallibrationDate));
        }

        click(dialog.CmdOk);
        EXPECT_FALSE(dialog.isVisible());
        // Only Yes makes a prediction for the texture factor; with No it is left unchecked.
        if (yes) {
            EXPECT_NEAR(field.soilUpperTextFact, 1.1, 1e-6);
        }
        // Both kept values are written by OK: the calibrated 30 and 0.9 with Yes, the stored 24
        // and the typed 0.6 with No.
        EXPECT_NEAR(field.humusoAge, yes ? 30 : 24, 1e-6);
        EXPECT_NEAR(field.soilUpperNleach, yes ? 0.9 : 0.6, 1e-6);
    }
}

} // namespace

// EditorFixture.h --- what the editor window tests share: the shipped reference lists and example
// files, a comma as the decimal separator, scripted message boxes, and the editors' hooks cleared;
// what the scenario file holds, a click and typing into an input.
#pragma once

#include "controls/inputVal.h"
#include "editors/MainCropPlan.h"
#include "model/Scenarios.h"
#include "model/clCropRotation.h"
#include "platform/Locale.h"
#include "platform/ScriptedServices.h"
#include "platform/XmlDocument.h"
#include "results/Core.h"
#include "settings/Global.h"
#include "settings/Lists.h"
#include "shell/FrmMainTexts.h"
#include "views/RecordingCropPlan.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// What the scenario file holds of the scenario now.
inline std::string fieldText(clCropRotation& r)
{
    platform::XmlDocument document;
    EXPECT_TRUE(BuildScenarioDocument(r, document));
    return FieldSubtreeText(document);
}

inline void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
}

// Types into an input and leaves it with Tab.
inline void type(inputVal* input, const QString& text)
{
    input->TxtInput->setFocus();
    input->TxtInput->selectAll();
    QTest::keyClicks(input->TxtInput, text);
    QTest::keyClick(input->TxtInput, Qt::Key_Tab);
    QApplication::processEvents();
}

class ShippedLists : public ::testing::Test {
protected:
    ShippedLists()
    {
        DataDir = std::string(KAVREL_PROGRAM_DIR) + "/lijsten/";
        ActiveLanguage = 0;
        ActiveCountry = "NL";
        for (bool (*read)() : {ReadCropList, ReadSoilList, ReadWeekList, ReadRegionList, ReadColorList,
                               ReadFertilizerList, ReadGrassList})
            EXPECT_TRUE(read());
        DataClassMsgForm = &texts;
        platform::LocaleInfo comma;
        comma.decimalSeparator = ",";
        comma.thousandSeparator = ".";
        platform::setLocale(comma);
        MainCropPlan = &plan;
    }
    ~ShippedLists() override
    {
        MainCropPlan = nullptr;
        MeasurementGridHook = nullptr;
        CalibrationInfoHook = nullptr;
        CurrentRotation.reset();
        DataClassMsgForm = nullptr;
        platform::setLocale(platform::LocaleInfo{});
    }

    // An example file of the program folder, made the current scenario.
    std::shared_ptr<clCropRotation> example(int kind)
    {
        const std::string file = kind == 0 ? "Voorbeeld scenario.xsc" : "Voorbeeld perceel.xpp";
        CurrentRotation = OpenScenario(std::string(KAVREL_PROGRAM_DIR) + "/scenarios/" + file, kind);
        EXPECT_TRUE(CurrentRotation) << file;
        return CurrentRotation;
    }

    // Shows a window and waits until it takes the keyboard.
    static void showActive(QWidget& window)
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    platform::ScriptedServices services;
    QWidget owner;
    platform::Controls controls;
    FrmMainTexts texts{&owner, controls};
    RecordingCropPlan plan;
};

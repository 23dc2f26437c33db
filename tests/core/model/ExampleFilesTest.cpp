// ExampleFilesTest.cpp --- the example scenario and field of the program folder open without any message.
#include "model/Scenarios.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clList.h"
#include "platform/ScriptedServices.h"
#include "settings/Global.h"
#include "settings/Lists.h"

#include <gtest/gtest.h>

TEST(ExampleFiles, OpenWithoutAnyMessage)
{
    platform::ScriptedServices services;
    DataDir = std::string(KAVREL_PROGRAM_DIR) + "/lijsten/";
    ActiveLanguage = 0;
    ASSERT_TRUE(ReadCropList() && ReadColorList() && ReadFertilizerList() && ReadWeekList() &&
                ReadGrassList() && ReadSoilList());
    const std::string folder = std::string(KAVREL_PROGRAM_DIR) + "/scenarios/";

    auto plan = OpenScenario(folder + "Voorbeeld scenario.xsc", 0);
    ASSERT_TRUE(plan);
    EXPECT_GE(plan->Cultures()->Count(), 4);
    EXPECT_TRUE(plan->IsAllComplete());

    auto field = OpenScenario(folder + "Voorbeeld perceel.xpp", 1);
    ASSERT_TRUE(field);
    EXPECT_GE(field->NminMeasurements()->Count(), 5);
    EXPECT_EQ(field->OrgMeasurements()->Count(), 1);
    EXPECT_TRUE(field->IsAllComplete());
    EXPECT_TRUE(field->MeasurementsWithinBounds());
    EXPECT_TRUE(services.asked().empty()) << services.asked().front().text;
}

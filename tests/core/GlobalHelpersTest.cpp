// GlobalHelpersTest.cpp --- the shared helpers of the windows that need no window.
#include "settings/GlobalHelpers.h"

#include "platform/KeyboardState.h"
#include "platform/Locale.h"
#include "platform/ScriptedServices.h"

#include <gtest/gtest.h>
#include <set>

namespace {

TEST(GlobalHelpers, ValLocaleChangesTheCallersText)
{
    platform::LocaleInfo comma;
    comma.decimalSeparator = ",";
    platform::setLocale(comma);
    for (const char* typed : {"1,5", "1.5"}) {
        std::string text = typed;
        EXPECT_DOUBLE_EQ(ValLocale(text), 1.5);
        EXPECT_EQ(text, "1.5");
    }
    std::string none = "abc";
    EXPECT_EQ(ValLocale(none), 0);
    platform::setLocale(platform::LocaleInfo{});
}

TEST(GlobalHelpers, MeasurementYears)
{
    const int cases[][2] = {{2024, 1995}, {2006, 1995}, {2005, 1996}, {2004, 1995}};
    for (const auto& c : cases)
        EXPECT_EQ(FirstMeasurementYear(c[0]), c[1]) << c[0];
    EXPECT_EQ(LastMeasurementYear(), ThisYear() + 9);
    EXPECT_EQ(ThisYearPlus10(), ThisYear() + 10);
}

TEST(GlobalHelpers, NewItemIdIsNewAtEveryCall)
{
    std::set<std::string> ids;
    for (int i = 0; i < 200; ++i)
        ids.insert(NewItemId());
    EXPECT_EQ(ids.size(), 200u);
    const std::string id = NewItemId();
    ASSERT_GE(id.size(), 8u);
    EXPECT_EQ(id[6], ' ');
    EXPECT_EQ(id.find_first_not_of("0123456789"), 6u);
}

TEST(GlobalHelpers, ReplaceAllAndFMod)
{
    EXPECT_EQ(ReplaceAll("a   b     c", "  ", " "), "a b c");
    EXPECT_EQ(ReplaceAll("aXb", "X", "XX"), "aXXb"); // would never end: one pass
    EXPECT_EQ(ReplaceAll("abc", "", "-"), "abc");
    EXPECT_NEAR(FMod(7.5f, 2.0f), 1.5, 1e-6);
    EXPECT_NEAR(FMod(-7.5f, 2.0f), 1.5, 1e-6);
    // The quotient 6.000000149 of the two floats is 6 at single precision: the small remainder stays.
    EXPECT_GT(FMod(0.6f, 0.1f), 1e-8);
    EXPECT_LT(FMod(0.6f, 0.1f), 2e-8);
}

TEST(GlobalHelpers, TabKeys)
{
    platform::setTabKeyState({true, false});
    EXPECT_TRUE(IsTabOnly());
    EXPECT_FALSE(IsShiftTab());
    platform::setTabKeyState({true, true});
    EXPECT_FALSE(IsTabOnly());
    EXPECT_TRUE(IsShiftTab());
    platform::setTabKeyState({});
    EXPECT_FALSE(IsTabOnly() || IsShiftTab());
}

TEST(GlobalHelpers, FileDialogsPassTheFilterOnceClosed)
{
    platform::ScriptedServices scripted;
    scripted.chooseFile("  /tmp/a.xsc ");
    scripted.chooseFile("");
    EXPECT_EQ(ShowOpenDialog("Scenario (*.xsc)|*.xsc|", "Openen", "/tmp"), "/tmp/a.xsc");
    EXPECT_EQ(ShowSaveDialog("Scenario (*.xsc)|*.xsc", "Opslaan", "/tmp", "naam.xsc"), "");
    ASSERT_EQ(scripted.asked().size(), 2u);
    EXPECT_EQ(scripted.asked()[0].request.filter, "Scenario (*.xsc)|*.xsc");
    EXPECT_EQ(scripted.asked()[1].request.filter, "Scenario (*.xsc)|*.xsc");
    EXPECT_EQ(scripted.asked()[1].request.fileName, "naam.xsc");
}

} // namespace

// GuiApp.cpp --- the application object every window test needs, made once before the tests run.
#include <QApplication>

#include <gtest/gtest.h>

#include "platform/FormRuntime.h"
#include "settings/Global.h"

namespace {

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "kavrel_gui_tests";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        platform::setTwipsPerPixel(15);
        // Built-in texts unless a test asks for a translation.
        ActiveLanguage = 0;
        langCount = -1;
        translDir.clear();
    }
    void TearDown() override
    {
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_ = nullptr;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

} // namespace

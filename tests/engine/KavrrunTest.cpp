// KavrrunTest.cpp --- the engine's command line.
#include "Kavrrun.h"

#include <gtest/gtest.h>

TEST(Kavrrun, NoArgumentsFails)
{
    EXPECT_NE(kavrrun::runKavrrun("kavrrun", {}), 0);
}

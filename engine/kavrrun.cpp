// kavrrun.cpp --- main of the calculation engine: only reads its arguments.
#include "Kavrrun.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return kavrrun::runKavrrun(argv[0], args);
}

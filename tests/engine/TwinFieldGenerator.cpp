// TwinFieldGenerator.cpp --- writes the measurements of the twin field (tests/data/engine/twin.MIN).
//
// Runs the ten-year field with the truth of TwinField.h and samples both layers' mineral N in
// the measured weeks with relative noise from a fixed seed. Run it again after a change of the
// model or of the truth: twin_field_generator [path], by default the file in tests/data/engine.
#include "TwinField.h"

#include <cstdio>
#include <fstream>
#include <iostream>

using namespace kavrrun;

int main(int argc, char** argv)
{
    const std::string path = argc > 1 ? argv[1] : twin::dataFile("twin.MIN");
    ModelState m;
    try {
        twin::loadField(m, false);
        twin::setTruth(m);
        CalcKavrel(m);
    } catch (const std::exception& e) {
        std::cerr << "twin_field_generator: " << e.what() << "\n";
        return 1;
    }

    const std::vector<twin::Measurement> measurements =
        twin::sample(m, twin::measuredWeeks(), twin::NoiseSeed);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "Kavrel 400 Nmin File    Tweelingperceel      22-05-2026 12:00:00\r\n"
        << "TWIN.MIN\r\n"
        << "Year  week weeks\r\n";
    char line[80];
    std::snprintf(line, sizeof line, "   1     1%6zu\r\n", measurements.size());
    out << line << "  wk   Ni1   Ni2\r\n" << std::string(70, '-') << "\r\n";
    for (const twin::Measurement& x : measurements) {
        std::snprintf(line, sizeof line, "%4d%6.1f%6.1f\r\n", x.week, x.top, x.sub);
        out << line;
    }
    out.close();
    if (!out) {
        std::cerr << "twin_field_generator: cannot write " << path << "\n";
        return 1;
    }
    std::cout << "wrote " << path << "\n";
    return 0;
}

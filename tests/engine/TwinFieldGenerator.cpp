// TwinFieldGenerator.cpp --- writes the measurements of the twin field (tests/data/engine/twin.MIN).
//
// Runs the ten-year field with the truth of TwinField.h and samples both layers' mineral N in
// the measured weeks with relative noise from a fixed seed. Run it again after a change of the
// model or of the truth: twin_field_generator [path], by default the file in tests/data/engine.
#include "TwinField.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>

using namespace kavrrun;

namespace {

// A standard normal number by Box-Muller from the raw generator, whose output the
// standard fixes, so the file comes out the same with every compiler.
double standardNormal(std::mt19937& random)
{
    const double u1 = (static_cast<double>(random()) + 1.0) / 4294967297.0; // (0, 1)
    const double u2 = static_cast<double>(random()) / 4294967296.0;         // [0, 1)
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * 3.14159265358979323846 * u2);
}

// One measured value, as the interactive program writes it: one decimal, above 0
// (a 0 would count as no measurement).
double measured(double simulated, std::mt19937& random)
{
    const double value = simulated * (1.0 + twin::NoiseFraction * standardNormal(random));
    return std::max(0.1, std::round(value * 10.0) / 10.0);
}

} // namespace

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

    std::mt19937 random(twin::NoiseSeed);
    const std::vector<int> weeks = twin::measuredWeeks();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "Kavrel 400 Nmin File    Tweelingperceel      22-05-2026 12:00:00\r\n"
        << "TWIN.MIN\r\n"
        << "Year  week weeks\r\n";
    char line[80];
    std::snprintf(line, sizeof line, "   1     1%6zu\r\n", weeks.size());
    out << line << "  wk   Ni1   Ni2\r\n" << std::string(70, '-') << "\r\n";
    for (int week : weeks) {
        const double top = measured(m.WeekState[week].N1, random);
        const double sub = measured(m.WeekState[week].N2, random);
        std::snprintf(line, sizeof line, "%4d%6.1f%6.1f\r\n", week, top, sub);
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

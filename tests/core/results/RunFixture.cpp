// RunFixture.cpp --- fixture of the model-run and calibration tests.
#include "RunFixture.h"

#include "../model/ModelFixture.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilizations.h"
#include "model/clList.h"
#include "settings/Global.h"
#include "settings/Lists.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace runtest {

std::string resultsText(const ResultsValues& v)
{
    auto row = [](const std::vector<double>& values, int decimals) {
        std::string line;
        char buf[40];
        for (double x : values) {
            std::snprintf(buf, sizeof buf, " %6.*f", decimals, x);
            line += buf;
        }
        return line + "\r\n";
    };
    std::string t = "Kavrel 500 Out1 File\r\n/tmp/temp/X.DAT\r\n/tmp/temp/X.env\r\n\r\n";
    t +=
        "[Stikstof mineralisatie kg/ha/jaar]\r\n NfAppl NmAppl NoAppl  NCult   NIOM  NResi  NGrMa NTotal\r\n";
    t += row({11.1, 11.2, 11.3, 11.4, 11.5, 11.6, 11.7, 11.8}, 1) + "\r\n";
    t += "[Stikstof stromen kg/ha/jaar]\r\n   NDep   NFix NfAppl NmAppl NoAppl   NMin   NUpt  NHarv  NResi  "
         "NGrMa"
         "   NDen NLeach\r\n";
    t += row({21.1, 21.2, 21.3, 21.4, 21.5, 21.6, 21.7, 21.8, 21.9, 22.0, 22.1, 22.2}, 1) + "\r\n";
    t += "[Mineralenbalans kg/ha/jaar]\r\n  NAppl   NFix   NDep  NHarv   NBal   NDen NLeach NoIncr NmIncr  "
         "PAppl"
         "   PDep  PHarv   PBal  KAppl   KDep  KHarv   KBal\r\n";
    t += row({v.nAppl, 31.2, 31.3, 31.4, 31.5, 31.6, 31.7, -31.8, 31.9, 32.0, 32.1, 32.2, -32.3, 32.4, 32.5,
              32.6, -132.7},
             1) +
         "\r\n";
    t += "[Organische stof verloop kg/ha]\r\n    OM1    OM2\r\n" + row({v.om1, v.om2}, 0) + "\r\n";
    t += "[Organische stof balans kg/ha/jaar]\r\n   Appl   Resi   GrMa   Appl   Cult    IOM   Resi   GrMa  "
         "OMBal\r\n";
    t += row({5101, 5102, 5103, 5104, 5105, 5106, 5107, 5108, -5109}, 0) + "\r\n";
    t += "[Stikstof beschikbaarheid en uitspoeling kg/ha]\r\n   week  Avail Uptake  Leach     N1     N2\r\n";
    for (int w = v.firstRow; w < v.firstRow + v.weeks; ++w) {
        char buf[80];
        std::snprintf(buf, sizeof buf, " %6d %6.1f %6.1f %6.1f %6.1f %6.1f\r\n", w, 40 + w / 10.0, w / 5.0,
                      w / 20.0, 30.0 + w % 7, 15.0 + w % 5);
        t += buf;
    }
    return t;
}

std::string calibrationText(const std::string& valueLine)
{
    return "Kavrel 500 Cal1 File\r\n\r\n[Calibration result]\r\n   MWU    CNM   ADM    NFx0    DNF Text1  "
           "NLF1  NLF2"
           "   oAge   yAge   fAge\r\n" +
           valueLine + "\r\n";
}

void writeText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << path;
}

std::string beside(const std::string& inputPath, const std::string& extension)
{
    return fs::path(inputPath).replace_extension(extension).string();
}

platform::ScriptedProcess::Action writes(const std::string& extension, const std::string& text)
{
    return [extension, text](const platform::ScriptedProcess::Run& run) {
        writeText(beside(run.arguments.back(), extension), text);
        return platform::ProcessOutcome::Ended;
    };
}

Runs::Runs()
{
    writeWeatherSource("006_avg.env", 3.0);
    writeWeatherSource("006_2010.env", 4.0);
    writeWeatherSource("006_2011.env", 5.0);
    writeText(CoreDir + "default.par",
              "Kavrel 430 Parm File    Name   Value      Min      Max  Dec  Fit\r\n");
    installEngine();
}

Runs::~Runs() = default;

std::string Runs::engine() const
{
    return CoreDir + "kavrrun";
}

void Runs::installEngine() const
{
    writeText(engine(), "#!/bin/sh\n");
}

std::vector<std::string> Runs::messagesFrom(std::size_t from) const
{
    const auto all = services.messages();
    return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
}

std::shared_ptr<clCropRotation> Runs::rotation(int kind) const
{
    auto r = std::make_shared<clCropRotation>();
    r->rotationType = kind;
    r->RotationName = kind == 0 ? "Run scenario" : "Run field";
    r->region = 1;
    r->SoilUpperType = 2;
    r->SoilLowerType = 1;
    auto potato = r->Cultures()->Add();
    potato->setCropID(modelfixture::Potato);
    potato->setSowYear(2010);
    auto slurry = potato->Fertilizations()->Add();
    slurry->setFertid(modelfixture::Slurry);
    slurry->ApplYear = 2010;
    slurry->ApplWeek = 12;
    slurry->Amount = 30000;
    auto maize = r->Cultures()->Add();
    maize->setCropID(modelfixture::Maize);
    maize->setSowYear(2011);
    auto mineral = maize->Fertilizations()->Add();
    mineral->setFertid(0);
    mineral->ApplYear = 2011;
    mineral->ApplWeek = 16;
    mineral->setN(120);
    if (kind == 1) {
        auto m = r->NminMeasurements()->Add();
        m->year = 2010;
        m->week = 10;
        m->val1 = 45;
        m->val2 = 30;
    }
    return r;
}

} // namespace runtest

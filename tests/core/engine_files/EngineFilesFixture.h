// EngineFilesFixture.h --- the fixture lists, the main window's texts and scratch temporary and weather
// folders the engine file tests write into.
#pragma once

#include "platform/ScriptedServices.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace enginefilestest {

// The built-in text of a communication message (the main window's LblCommDlg).
std::string commText(int index);

// A folder of this test process that is removed again at the end.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& name);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Lists of the data-model fixture, the texts, and the settings pointing at scratch folders: tempDir,
// CoreDir and envDir with the active country "NL".
class EngineFiles : public ::testing::Test {
protected:
    EngineFiles();
    ~EngineFiles() override;

    std::string temp(const std::string& name) const { return (scratch.path() / "temp" / name).string(); }
    std::filesystem::path weatherFolder() const { return scratch.path() / "env" / "NL"; }
    // A weather source file of `rows` weeks in the weather folder; the values tell the file apart:
    // temperature = first + week / 100.
    void writeWeatherSource(const std::string& name, double first, int rows = 52) const;

    ScratchDir scratch;
    platform::ScriptedServices services;
};

std::vector<std::string> readLines(const std::string& path);
std::string readBytes(const std::string& path);

} // namespace enginefilestest

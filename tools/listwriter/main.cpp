// main.cpp --- listwriter: writes one binary reference list from its readable table.
// Usage: listwriter <table.tsv> <list file>; the list file's name ("crops.dat") chooses the layout.
#include "ListTableWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: listwriter <table.tsv> <list file>\n";
        return 2;
    }
    const std::filesystem::path source = argv[1];
    const std::filesystem::path target = argv[2];
    const RecordLayout* layout = listLayoutByFileName(target.filename().string());
    if (layout == nullptr) {
        std::cerr << target.string() << ": no reference list of that name\n";
        return 1;
    }

    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::cerr << source.string() << ": cannot be read\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();

    std::string bytes;
    const std::string problem = writeListTable(*layout, text.str(), bytes);
    if (!problem.empty()) {
        std::cerr << source.string() << ", " << problem << "\n";
        return 1;
    }

    // Written beside the target and renamed, so a failed run never leaves half a list.
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::cerr << temporary.string() << ": cannot be written\n";
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::cerr << target.string() << ": " << ec.message() << "\n";
        std::filesystem::remove(temporary, ec);
        return 1;
    }
    return 0;
}

// FileIO.cpp --- the engine's input readers.
#include "FileIO.h"

#include "MyProcs.h"
#include "WholeFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>

namespace kavrrun {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- paths

std::string fullPath(const std::string& path)
{
    // An empty path gives the current folder with a trailing separator. Any other path is made
    // absolute against the current folder at call time, and its "." and ".." parts are removed
    // lexically, without looking at the file system.
    if (path.empty())
        return (fs::current_path() / "").string();
    return fs::absolute(fs::path(path)).lexically_normal().string();
}

// The result keeps its trailing separator ("/a/b/x.dat" gives "/a/b/"), and a path without a
// separator gives an empty string, so folderOf(p) + fileNameOf(p) rebuilds p. Only the platform's
// preferred separator is looked for.
std::string folderOf(const std::string& path)
{
    const auto sep = path.find_last_of(fs::path::preferred_separator);
    return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

std::string fileNameOf(const std::string& path)
{
    const auto sep = path.find_last_of(fs::path::preferred_separator);
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

// A dot before the last separator belongs to a folder, not to an extension: "/a.b/c" with ".txt"
// gives "/a.b/c.txt", while "/a/c.dat" gives "/a/c.txt". ext is appended as given, so it must
// carry its own dot.
std::string changeFileExt(const std::string& path, const std::string& ext)
{
    const auto sep = path.find_last_of(fs::path::preferred_separator);
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep))
        return path + ext;
    return path.substr(0, dot) + ext;
}

// ---------------------------------------------------------------- text stream

namespace {
bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}
} // namespace

// The whole file is read into data_ at construction, and all later reading moves pos_ and line_
// over it. A directory is refused up front with the same message as a file that cannot be opened.
TextReader::TextReader(const std::string& path) : path_(path)
{
    std::error_code ec;
    if (fs::is_directory(path, ec))
        throw EInputError("Cannot open file " + path);
    switch (ReadWholeFile(path, data_)) {
    case ReadOutcome::NotOpened:
        throw EInputError("Cannot open file " + path);
    case ReadOutcome::NotRead:
        throw EInputError("Cannot read file " + path);
    case ReadOutcome::Read:
        break;
    }
    // Ctrl-Z marks the end of a text file.
    const auto eof = data_.find('\x1A');
    // Text from the first Ctrl-Z on is dropped, so every reader sees the end of the file there.
    if (eof != std::string::npos)
        data_.resize(eof);
}

void TextReader::fail(const std::string& text) const
{
    throw EInputError(text + " on line " + std::to_string(line_) + " of " + path_);
}

// A fixed-width field that may hold blanks. It takes at most n characters, stops at the line end,
// and neither consumes that end nor counts a line. At a line end or at the end of the file it
// returns an empty string.
std::string TextReader::readText(int n)
{
    std::string text;
    while (static_cast<int>(text.size()) < n && pos_ < data_.size() && !isLineEnd(data_[pos_]))
        text += data_[pos_++];
    return text;
}

// Leading blanks and line ends are skipped and counted, so error messages give the right line:
// "\r\n" counts once (at its '\n'), and a lone '\r' counts by itself. A token ends at a blank or a
// line end, so a comma does not split tokens.
std::string TextReader::nextToken(const char* what)
{
    while (pos_ < data_.size() && (isBlank(data_[pos_]) || isLineEnd(data_[pos_]))) {
        if (data_[pos_] == '\n' ||
            (data_[pos_] == '\r' && (pos_ + 1 >= data_.size() || data_[pos_ + 1] != '\n')))
            ++line_;
        ++pos_;
    }
    if (pos_ >= data_.size())
        fail(std::string("Unexpected end of file where ") + what + " was due");
    const size_t start = pos_;
    while (pos_ < data_.size() && !isBlank(data_[pos_]) && !isLineEnd(data_[pos_]))
        ++pos_;
    return data_.substr(start, pos_ - start);
}

float TextReader::readReal()
{
    const std::string token = nextToken("a number");
    // One leading '+' is skipped before from_chars. The whole token must then be a finite number:
    // "1.5x", "nan", "inf", a lone "+" or an out-of-range value all fail, while "1e3" and "0.5"
    // are accepted.
    const char* first = token.data() + (token[0] == '+' ? 1 : 0);
    const char* last = token.data() + token.size();
    float value = 0.0f;
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec != std::errc() || ptr != last || !std::isfinite(value) || first == last)
        fail("Invalid numeric input '" + token + "'");
    return value;
}

int32_t TextReader::readInt()
{
    const std::string token = nextToken("a whole number");
    // The same checks for a 32-bit integer. "3.0" fails here, and so does a value outside the
    // int32 range.
    const char* first = token.data() + (token[0] == '+' ? 1 : 0);
    const char* last = token.data() + token.size();
    int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last || first == last)
        fail("Invalid numeric input '" + token + "'");
    return value;
}

int32_t TextReader::readInt(const std::string& field, int32_t lo, int32_t hi)
{
    const int32_t value = readInt();
    // The bounds are inclusive, and the message names the field, for example "WK of application 2
    // 40000 is not within -32768 to 32767".
    if (value < lo || value > hi)
        fail(field + " " + std::to_string(value) + " is not within " + std::to_string(lo) + " to " +
             std::to_string(hi));
    return value;
}

// Moves past the end of the current line, treating "\r\n" as one end. At the end of the file it
// stops without counting a line.
void TextReader::skipRest()
{
    while (pos_ < data_.size() && !isLineEnd(data_[pos_]))
        ++pos_;
    if (pos_ >= data_.size())
        return;
    if (data_[pos_] == '\r' && pos_ + 1 < data_.size() && data_[pos_ + 1] == '\n')
        ++pos_;
    ++pos_;
    ++line_;
}

void TextReader::skipLines(int n)
{
    // Past the end there is nothing to skip: a count of lines read from a damaged
    // file must not keep the reader busy.
    for (int i = 0; i < n && pos_ < data_.size(); ++i)
        skipRest();
}

// ---------------------------------------------------------------- model input file

namespace {

// The version number of an accepted model input file identifier, 0 for any other.
int scenarioVersion(const std::string& id)
{
    static const std::pair<const char*, int> versions[] = {
        {"Kavrel 459 Data File", 459}, {"Kavrel 420 Data File", 420}, {"Kavrel 410 Data File", 410},
        {"Kavrel 403 Data File", 403}, {"Kavrel 400 Data File", 400},
    };
    // The identifier must match one entry exactly; the reader uses the version to decide which
    // optional lines and columns it reads.
    for (const auto& [text, version] : versions)
        if (id == text)
            return version;
    return 0;
}

// A count of a damaged file is refused before any arithmetic on it; a count above a table is cut.
int32_t readCount(TextReader& in, const char* field)
{
    // A negative count fails here, before any count - Max arithmetic can use it.
    return in.readInt(field, 0, std::numeric_limits<int32_t>::max());
}

// A year or week of a crop or an application: whatever fits 16 bits, so that no week index computed
// from it overflows.
int32_t readDatePart(TextReader& in, const char* field, const char* of, int i)
{
    return in.readInt(std::string(field) + " of " + of + " " + std::to_string(i), -32768, 32767);
}

// One crop block: its title, its count (which becomes NCrops), one line per crop.
template <typename ReadCrop> void readCropBlock(ModelState& m, TextReader& in, ReadCrop readCrop)
{
    in.skipLines(1);
    // The title line is skipped first, then the count is read and the rest of its line is dropped.
    const int32_t count = readCount(in, "Crop count (NCrops)");
    in.skipRest();
    // Each block overwrites NCrops with its own count, unclamped; readScenario clamps it only
    // after all blocks are read.
    m.NCrops = count;
    // With a count of MaxCrops + 3, MaxCrops crop lines are read into the table and 3 are skipped
    // by the line after the loop.
    const int32_t read = std::min(count, MaxCrops);
    for (int i = 1; i <= read; ++i) {
        TEngineCrop& c = m.Crops[i];
        c.Name = in.readText(NameLength);
        readCrop(c, i);
        in.skipRest();
    }
    // Crops beyond the table are read and dropped.
    in.skipLines(std::max(0, count - MaxCrops));
}

void readScenario(ModelState& m, TextReader& in, int version)
{
    in.skipRest();   // rest of the identifier line
    in.skipLines(5); // file name, weather file name, dashes, title, column heads

    m.Year = in.readInt();
    m.Week = in.readInt();
    m.Weeks = in.readInt();
    m.ETBare = in.readReal();
    m.MWU = in.readReal();
    m.pH = in.readReal();
    m.CNM = in.readReal();
    m.ADM = in.readReal();
    m.NDep = in.readReal();
    m.NFix0 = in.readReal();
    m.DN0 = in.readReal();
    m.DNF = in.readReal();
    in.skipRest();
    // Year, Week and Weeks are clamped to 1..MaxWeeks, so a zero or negative value in the file
    // becomes 1.
    ClampInt(m.Year, 1, MaxWeeks);
    ClampInt(m.Week, 1, MaxWeeks);
    ClampInt(m.Weeks, 1, MaxWeeks);

    // Version 403 has only the deposition line; 410 and later add the second pool and its DN02 and
    // DNF2. Version 400 reads neither and gets zero deposition.
    if (version == 403) {
        in.skipLines(1);
        m.P2O5Dep = in.readReal();
        m.K2ODep = in.readReal();
        in.skipRest();
    } else if (version >= 410) {
        in.skipLines(1);
        m.P2O5Dep = in.readReal();
        m.K2ODep = in.readReal();
        m.oOM2 = in.readReal();
        m.oNc2 = in.readReal();
        m.oAge2 = in.readReal();
        m.DN02 = in.readReal();
        m.DNF2 = in.readReal();
        in.skipRest();
    } else {
        m.P2O5Dep = 0.0f;
        m.K2ODep = 0.0f;
    }
    // This includes 403, which read deposition but carries no second pool.
    if (version <= 403) {
        // Older files carry no subsoil pool: the standard one.
        m.oOM2 = 0.0f;
        m.oNc2 = 4.5f;
        m.oAge2 = 24.0f;
        m.DN02 = 50.0f;
        m.DNF2 = 0.3f;
    }

    in.skipLines(2);
    m.GWTwk1 = in.readReal();
    m.GWT1 = in.readReal();
    m.NGW1 = in.readReal();
    in.skipRest();
    m.GWTwk2 = in.readReal();
    m.GWT2 = in.readReal();
    m.NGW2 = in.readReal();
    in.skipRest();

    // The number of layers in the file is not read: the model has two.
    in.skipLines(2);
    // Each layer appears in two tables. The second table overwrites Name with the name read there.
    for (int l = 1; l <= MaxLayers; ++l) {
        TSoilLayer& s = m.Layers[l];
        s.Name = in.readText(NameLength);
        s.THL = in.readReal();
        s.IFi = in.readReal();
        s.NMIN = in.readReal();
        s.SMO = in.readReal();
        s.GAM = in.readReal();
        s.CRc = in.readReal();
        s.CRx = in.readReal();
        in.skipRest();
    }
    in.skipLines(1);
    for (int l = 1; l <= MaxLayers; ++l) {
        TSoilLayer& s = m.Layers[l];
        s.Name = in.readText(NameLength);
        s.Text = in.readReal();
        s.NLF = in.readReal();
        s.FI = in.readReal();
        s.BPF = in.readReal();
        in.skipRest();
    }

    readCropBlock(m, in, [&](TEngineCrop& c, int i) {
        c.YEAR = readDatePart(in, "YEAR", "crop", i);
        c.WEEK1 = readDatePart(in, "WEEK1", "crop", i);
        c.WEEK2 = readDatePart(in, "WEEK2", "crop", i);
        c.WEEK3 = readDatePart(in, "WEEK3", "crop", i);
        c.WEEK4 = readDatePart(in, "WEEK4", "crop", i);
        c.PRODi = in.readReal();
        c.DMPerc = in.readReal();
        c.NFIXi = in.readReal();
    });
    readCropBlock(m, in, [&](TEngineCrop& c, int) {
        c.DMDistr.Prod = in.readReal();
        c.DMDistr.Resi = in.readReal();
        c.DMDistr.Root = in.readReal();
        c.NPercDM.Prod = in.readReal();
        c.NPercDM.Resi = in.readReal();
        c.NPercDM.Root = in.readReal();
        c.Applied.Prod = in.readReal();
        c.Applied.Resi = in.readReal();
    });
    readCropBlock(m, in, [&](TEngineCrop& c, int) {
        c.IAGE.Prod = in.readReal();
        c.IAGE.Resi = in.readReal();
        c.IAGE.Root = in.readReal();
        c.ETMAX = in.readReal();
        c.ResiDMPerc = in.readReal();
        c.QUANT = in.readReal();
        c.PlantDMPerc = in.readReal();
        c.PlantNPercDM = in.readReal();
    });
    // What older versions do not give: no minerals, roots to twice the topsoil, all crops.
    for (int i = 1; i <= std::clamp(m.NCrops, 0, MaxCrops); ++i) {
        TEngineCrop& c = m.Crops[i];
        c.P2O5Perc = {};
        c.K2OPerc = {};
        c.PlantP2O5Perc = 0.0f;
        c.PlantK2OPerc = 0.0f;
        c.RDepth = 2.0f * m.Layers[1].THL;
        c.Code = 5;
    }
    // The columns grow with the version: 403 gives minerals, 410 adds root depth and 459 adds the
    // crop code. Crops in the table keep the defaults for whatever their version does not give.
    if (version >= 403) {
        readCropBlock(m, in, [&](TEngineCrop& c, int) {
            c.P2O5Perc.Prod = in.readReal();
            c.P2O5Perc.Resi = in.readReal();
            c.K2OPerc.Prod = in.readReal();
            c.K2OPerc.Resi = in.readReal();
            c.PlantP2O5Perc = in.readReal();
            c.PlantK2OPerc = in.readReal();
            if (version >= 410)
                c.RDepth = in.readReal();
            if (version >= 459)
                c.Code = in.readInt();
        });
    }
    m.NCrops = std::clamp(m.NCrops, 0, MaxCrops);

    in.skipLines(1);
    const int32_t count = readCount(in, "Application count (NApps)");
    in.skipRest();
    m.NApps = count;
    const int32_t read = std::min(count, MaxApps);
    // Mineral fields are cleared first because older versions do not read them, so values from an
    // earlier load cannot carry over.
    for (int i = 1; i <= read; ++i) {
        m.Applications[i].P2O5Perc = 0.0f;
        m.Applications[i].K2OPerc = 0.0f;
        m.Applications[i].NminPerc = 0.0f;
    }
    for (int i = 1; i <= read; ++i) {
        TEngineApplication& a = m.Applications[i];
        a.Name = in.readText(NameLength);
        // ACT is read without a range check.
        a.ACT = in.readInt();
        a.YR = readDatePart(in, "YR", "application", i);
        a.WK = readDatePart(in, "WK", "application", i);
        a.QUANT = in.readReal();
        a.DMPerc = in.readReal();
        a.OMPercDM = in.readReal();
        a.NPercDM = in.readReal();
        a.IAGE = in.readReal();
        if (version >= 403) {
            a.P2O5Perc = in.readReal();
            a.K2OPerc = in.readReal();
        }
        if (version >= 420)
            a.NminPerc = in.readReal();
        in.skipRest();
    }
    in.skipLines(std::max(0, count - MaxApps));
    // NApps changes from the count in the file to the number of slots actually filled.
    m.NApps = read;
}

} // namespace

// A wrong identifier returns silently, leaving FileID holding the text read for the caller to
// check. If reading fails, ScenarioPath becomes "@Error.dat" in the scenario's folder and the
// error is rethrown. On success FileID is set to ScenarioFileID whatever version was read.
void LoadScenarioFile(ModelState& m, const std::string& path)
{
    TextReader in(path);
    m.FileID = in.readText(NameLength);
    const int version = scenarioVersion(m.FileID);
    if (version == 0)
        return;
    m.ScenarioPath = fullPath(path);
    m.ScenarioFolder = folderOf(m.ScenarioPath);
    try {
        readScenario(m, in, version);
    } catch (...) {
        m.ScenarioPath = m.ScenarioFolder + "@Error.dat";
        throw;
    }
    m.FileID = ScenarioFileID;
}

// ---------------------------------------------------------------- weekly input files

void LoadEnvironmentFile(ModelState& m, const std::string& path, int first)
{
    TextReader in(path);
    m.FileID = in.readText(NameLength);
    if (m.FileID != EnvironmentFileID)
        return;
    m.EnvPath = fullPath(path);
    in.skipRest();
    in.skipLines(2);
    in.readInt(); // start year and start week: the model input file decides them
    in.readInt();
    const int32_t count = in.readInt();
    in.skipRest();
    in.skipLines(2); // column heads and dashes

    // Row r (from 0) goes to week index first + r, computed in 64 bits and capped at MaxWeeks. For
    // example, first = 5 and count = 10 fill weeks 5..14. Rows past the cap are not read, and a
    // count of zero or less reads none.
    const int last = static_cast<int>(std::min<int64_t>(int64_t{first} + count - 1, MaxWeeks));
    for (int index = first; index <= last; ++index) {
        in.readReal(); // the file's own week counter; rows are taken in file order
        const float tc = in.readReal();
        const float rain = in.readReal();
        const float et0 = in.readReal();
        in.skipRest();
        // Rows that land below index 1 are parsed and dropped: first = -2 drops the first 3 rows.
        if (index >= 1) {
            TWeekState& w = m.WeekState[index];
            w.Tc = tc;
            w.Rain = rain;
            w.ET0 = et0;
        }
    }
}

namespace {

// Irrigation and N-min files share one layout: rows of a week and two values.
void loadWeekRows(ModelState& m, const std::string& path, int first, const char* id,
                  float TWeekState::*value1, float TWeekState::*value2)
{
    // Unlike the environment file, each row is placed by its own week number, so rows may come in
    // any order and may leave gaps.
    TextReader in(path);
    m.FileID = in.readText(NameLength);
    if (m.FileID != id)
        return;
    in.skipRest();
    in.skipLines(2);
    in.readInt(); // year and week of the first row: not used
    in.readInt();
    const int32_t count = in.readInt();
    in.skipRest();
    in.skipLines(2);

    for (int row = 0; row < count; ++row) {
        const int32_t week = in.readInt();
        // Week 1 lands on index first: week 3 with first = 10 goes to index 12. The sum is taken
        // in 64 bits so that no extreme week overflows.
        const int64_t index = static_cast<int64_t>(week) + first - 1;
        // A row outside 1..MaxWeeks has its values skipped unparsed. A count larger than the
        // number of rows still fails at the end of the file.
        if (index < 1 || index > MaxWeeks) {
            in.skipRest();
            continue;
        }
        const float a = in.readReal();
        const float b = in.readReal();
        in.skipRest();
        m.WeekState[static_cast<size_t>(index)].*value1 = a;
        m.WeekState[static_cast<size_t>(index)].*value2 = b;
    }
}

} // namespace

void LoadIrrigationFile(ModelState& m, const std::string& path, int first)
{
    // Irr and NIrr take the row's first and second value.
    loadWeekRows(m, path, first, IrrigationFileID, &TWeekState::Irr, &TWeekState::NIrr);
}

void LoadNminFile(ModelState& m, const std::string& path, int first)
{
    // Ni1 and Ni2 take the row's first and second value.
    loadWeekRows(m, path, first, NminFileID, &TWeekState::Ni1, &TWeekState::Ni2);
}

} // namespace kavrrun

// EditAutoUnit.h --- the table of 51 model parameters and the parameter file that can change it.
#pragma once

#include "GlobalsUnit.h"

#include <array>
#include <string>

namespace kavrrun {

inline constexpr int ParamCount = 51;
inline constexpr const char* ParameterFileID = "Kavrel 430 Parm File";

// One model parameter: its default and bounds, and whether the calibration fits it.
struct TParamRow {
    std::string Name; // at most 7 characters
    float Default = 0.0f;
    float Min = 0.0f; // bounds of the table
    float Max = 0.0f;
    int Decimals = 0;          // decimals it is shown with
    int Fit = 0;               // 1 = the calibration varies it
    float* Variable = nullptr; // the model variable, set by BindParameters
    float WorkMin = 0.0f;      // bounds the calibration search uses
    float WorkMax = 0.0f;
};

// The parameter table of the process, rows 1..51 (row 0 unused). A new table holds
// the built-in values, with WorkMin and WorkMax equal to Min and Max.
struct TParamTable {
    TParamTable();
    std::array<TParamRow, ParamCount + 1> Rows{};
};

// Points every row at its model variable in m (which must outlive the binding).
void BindParameters(TParamTable& table, ModelState& m);

// Start year and start week := 1; every bound variable := its default.
void ResetParameters(TParamTable& table, ModelState& m);

// What reading a parameter file found.
struct ParamFileResult {
    bool accepted = false; // false: a wrong identifier, nothing was changed
    std::string fileID;    // the identifier read
};

// Reads a parameter file into the table and, under the switches, into the model.
// The whole file is read before anything is applied: a malformed number or a file
// of fewer than 51 rows raises EInputError and changes nothing. A wrong identifier
// is returned, not raised.
ParamFileResult LoadParameterFile(TParamTable& table, const std::string& path, bool applyValue,
                                  bool applyLower, bool applyUpper, bool applyFit);

} // namespace kavrrun

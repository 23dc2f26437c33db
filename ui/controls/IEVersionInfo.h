// IEVersionInfo.h --- the version of the program's report viewer, which prints the report: the
// results window prints from version 4.0 on.
#pragma once

// A version record: major, minor, build number and platform.
struct DllVersionInfo {
    int major = 0;
    int minor = 0;
    int build = 0;
    int platform = 0;
};

// Fills the record with the report viewer's version and returns its major version.
int GetDllVersion(DllVersionInfo& info);
// The report viewer's major and minor version read as one number, the minor after the point.
float BrowserVersion();
// The text of the major version, ".", and the text of the minor version read as a number:
// (4, 71) -> 4.71, (6, 0) -> 6, (5, 50) -> 5.5.
float versionNumber(int major, int minor);

#pragma once
// The programs' version resource: the build version is the project's version, fixed at build
// time, the same for all three programs.
#include <QString>

class VersionResource {
public:
    // Dot-separated numbers, "1.0.0".
    static QString fileVersion();
    // A development build honours the development flag of a parameter record.
    static bool developmentBuild();
};

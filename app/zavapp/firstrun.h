#pragma once
// What a first run on a new installation needs before the program can start: the system
// database, one company with its current year and database (tables from the catalogue,
// settings seeded) and the appearance store, each made only where it is missing. With
// `withParamFile`, also a parameter file for that company-year and its first supervisor.
#include <QString>

struct FirstRun {
    bool ok = false;
    QString error;
    QString paramFile;      // the parameter file written for the company-year
    QString dbname;
};
FirstRun prepareFirstRun(bool withParamFile);

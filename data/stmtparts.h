#pragma once
// The descriptor tables of the statement programs, one per area; stmtprograms.cpp joins them
// into the one list that every program is run from.
#include "stmtprograms.h"
#include <cstddef>
#include <iterator>

struct StatementProgramRows {
    const StatementProgram* rows;
    std::size_t count;
};

StatementProgramRows masterStatementPrograms();     // account, book, tax, product and stock masters
StatementProgramRows documentStatementPrograms();   // purchase, grey and job-work documents
StatementProgramRows costingStatementPrograms();    // recipe masters and costing batches

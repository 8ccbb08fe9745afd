#pragma once
// The cost summary rows of a process batch: one row per consumption type, chemical group and
// marka, the group's consumed amount spread over the markas by their pieces, beside its
// bill-of-material amount spread the same way. One builder; a descriptor per batch kind.
#include <QString>

class Connection;

struct SummaryDescriptor {
    const char* header;
    const char* lines;
    const char* summary;
    const char* insertProgram;
    bool jigger;            // consumption of types 1 (jet) and 2 (jigger); else type 1 only
    bool chartColour;       // the header's chart and colour on the rows (read joined to mchart, mclr)
    bool party;             // the header's party (id_mas)
    bool processType;       // the header's proctype and isuproc
};

extern const SummaryDescriptor kJetSummary;
extern const SummaryDescriptor kFerSummary;
extern const SummaryDescriptor kBlchSummary;

struct SummaryBuild {
    bool ok = false;
    int rows = 0;           // summary rows written
    QString error;          // why the build failed; the earlier rows are then kept
};

// Rebuilds the summary rows of batch `uid` in one transaction of `c` (a savepoint in a caller's),
// the header locked first. A batch that consumed nothing keeps no rows; one that consumed
// without a header or without pieces is refused, its earlier rows kept. The rows carry the
// working branch of this desktop.
SummaryBuild buildBatchSummary(Connection* c, const SummaryDescriptor& d, qint64 uid);

SummaryBuild jetsumupdate(Connection* c, qint64 uid);
SummaryBuild fersumupdate(Connection* c, qint64 uid);
SummaryBuild blchsumupdate(Connection* c, qint64 uid);

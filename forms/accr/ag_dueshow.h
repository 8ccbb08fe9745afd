#pragma once
// The outstanding screen of a yarn-agency firm: the dues of one filter entry at a time from the
// rows gathered at opening (bill by bill and first in, first out, under the agency's policy:
// no part-upto date, nothing left out, every row totalled), the step to the next entry with
// dues, and its own printed styles.
#include "dueprint.h"
#include "dueshowbase.h"

class ag_dueshow : public DueShowBase {
    Q_OBJECT
public:
    explicit ag_dueshow(QWidget* parent = nullptr);

    static QString filterSql(const QString& kind, bool rcvbl);

    bool showEntry() override;
    bool print();
    DuePrintFacts printFacts() const;
    // The grid's headings of the mode.
    QStringList gridHeadings() const;

private:
    void loadFilterList();
    void bindGrid();
};

// The agency's prints over its lines: the summary, Style 1 (parts on the left, bills on the
// right, the due on the right) and Style 2 (with the remarks in brackets).
bool ag_cmdstyle1(const DuePrintFacts& f);
bool ag_cmdstyle2(const DuePrintFacts& f);
bool ag_print(const DuePrintFacts& f);

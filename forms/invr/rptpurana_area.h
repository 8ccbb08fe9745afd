#pragma once
// "Area Wise Grey Purchase Analysis": the lines of one grey or yarn purchase book over a period,
// opening bills left out, summed party by party under the parties' cities, with a total a city
// and a grand total. Bales are each bill's own count, once per bill. All branches.
#include "reportscreen.h"

class dropdownlst;

class rptpurana_area : public ReportScreen {
    Q_OBJECT
public:
    explicit rptpurana_area(QWidget* parent = nullptr);

    dropdownlst* bookList() const { return m_books; }

protected:
    Outcome run(bool view) override;

private:
    dropdownlst* m_books;
};

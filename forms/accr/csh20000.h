#pragma once
// The cash receipts and payments of every cash book and branch whose amount lies above a limit.
#include "reportscreen.h"

class txt;

class csh20000 : public ReportScreen {
    Q_OBJECT
public:
    explicit csh20000(QWidget* parent = nullptr);
    txt* limitBox() const { return m_limit; }

protected:
    Outcome run(bool view) override;

private:
    txt* m_limit;
};

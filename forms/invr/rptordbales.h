#pragma once
// The order-bale report menu: the book (order book or assortment) by two toggle buttons, whose
// word the due/dispatch and cancel/settle captions carry without a blank, and the three bale-wise
// reports it opens with the book handed over.
#include "reportmenu.h"

class QButtonGroup;

class rptordbales : public ReportMenu {
    Q_OBJECT
public:
    explicit rptordbales(QWidget* parent = nullptr);
    QButtonGroup* bookType() const { return m_book; }
    void chooseBook(int value);
    bool assortment() const;

protected:
    bool beforeOpen(const ReportButton&) override;

private:
    void rewriteCaptions();
    QButtonGroup* m_book;
};

// The menu and its report screens under their module paths.
void registerOrderBaleReportScreens();

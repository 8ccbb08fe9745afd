#pragma once
// The order report menu: the book (order book or assortment) chosen by two toggle buttons, whose
// word the due, dispatched, settled and cancelled buttons carry, and the six order reports it
// opens with the book and their mode handed over.
#include "reportmenu.h"

class QButtonGroup;

class rptzeroasort : public ReportMenu {
    Q_OBJECT
public:
    explicit rptzeroasort(QWidget* parent = nullptr);

    QButtonGroup* bookType() const { return m_book; }
    // Chooses the book (1 order book, 2 assortment), as a press of its toggle button does.
    void chooseBook(int value);
    bool assortment() const;

protected:
    bool beforeOpen(const ReportButton&) override;

private:
    void rewriteCaptions();
    QButtonGroup* m_book;
};

// The menu and its report screens under their module paths.
void registerOrderReportScreens();

#pragma once
// "Report To Invoice Generation": the parties with pending felt finish report lines in a date
// range, and the run that bills them party by party into invoices of the chosen sales book
// (data/sales/feltinvoices), each invoice posted with it.
#include <QDate>
#include <QDialog>

class QCheckBox;
class QPushButton;
class mygrid;
class txt;

class ffprpt_to_inv : public QDialog {
    Q_OBJECT
public:
    explicit ffprpt_to_inv(QWidget* parent = nullptr);
    ~ffprpt_to_inv() override;

    // Takes the book and menu, lists the parties of today and proposes the number.
    void Load();
    // "Filter Data": the party list of the range, then the number, date and item limit.
    void filterData();
    void loadParties();
    void getinvno();
    // "Add to Invoice": false when refused or an invoice failed (shown).
    bool run();

    int itemLimit() const { return m_itemLimit; }
    int partyCount() const;
    mygrid* partyGrid;
    txt* fromBox;
    txt* toBox;
    QCheckBox* partyWise;
    txt* numberBox;
    txt* dateBox;
    QPushButton* btnFilter;
    QPushButton* btnRun;
    QPushButton* btnExit;

private:
    QString m_menuid, m_subtype;
    qint64 m_book = 0;
    int m_itemLimit = 0;
};

void registerFfprptToInvScreen();

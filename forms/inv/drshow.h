#pragma once
// The interest memo list: one memorandum debit note of an SDR book at a time, on the header list
// base. It steps and finds memos, opens the memo entry for Add and Edit, deletes memos, hands
// them to the memo printing, and records in place what became of a memo (received in full or in
// two parts, cancelled, settled, a remark). The memo records are data/memo.
#include "memo.h"
#include "headerlist.h"

#include <QDate>

class QCheckBox;
class mygrid;
class txt;

class drshow : public HeaderListBase {
    Q_OBJECT
public:
    explicit drshow(QWidget* parent = nullptr);
    ~drshow() override;

    // Takes the menu id, book, subtype and mode, reads the book and shows the last memo (or, in
    // ledger-edit mode, the one handed over).
    void Load();
    void showVoucher() override;

    // "Add (F2)", "Edit (F3)", "Del (F4)"; false when refused, answered No or failed.
    bool addMemo();
    bool editMemo();
    bool deleteMemo();
    // The finds of the find page; false after their message when nothing matched.
    bool findByDate();
    bool findByNumber();
    // "Advance Search" and its keys: 1 by number, 2 by date, 3 by party.
    void openSearch(int option);
    void printMemo();
    void userDetail();
    void bulkSettle();
    // Stores one field of the receipt box from what the box shows (Enter in an amount or the
    // remark, a click on a mark). False when nothing was stored.
    bool record(MemoMark field);

    bool shown() const;

    QCheckBox* plainBox;
    txt* cashBox;
    txt* recDateBox;
    QCheckBox* cancelBox;
    QCheckBox* settleBox;
    txt* paidRemBox;
    txt* part1Box;
    txt* part1DateBox;
    txt* part2Box;
    txt* part2DateBox;
    txt* findDate;
    txt* findNumber;
    QPushButton* btnFindDate;
    QPushButton* btnFindNumber;
    QPushButton* btnAdvance;
    QPushButton* btnUserDetail;
    QPushButton* btnBulk;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QString entryModule() const override { return QStringLiteral("forms\\inv\\drshowadd"); }
    void entryOpening(HandOver& h, bool add) override;

private:
    // The shown memo's header as the list shows it, with its party and agent.
    struct Head {
        bool found = false;
        QDate date;
        Decimal slno, drtype, cashrec, part1amt, part2amt;
        bool autogen = false, iscancel = false, isset = false;
        QString name, city, remark, remarkb, paidrem;
        QDate recdate, part1dt, part2dt;
        QString partyName, partyAdd, partyCity, agentName;
        qint64 partyType = 0;
    };
    void showReceipt();
    void afterRecord(MemoMark field, bool on);
    void showTotals(const MemoLines& lines, bool plain);
    bool refuseGenerated() const;
    bool memoMatch(const QString& match, const QString& notFound);
    void bookHandOver() const;

    Head m_head;
};

void registerDrshowScreen();

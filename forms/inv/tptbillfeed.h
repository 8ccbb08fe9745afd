#pragma once
// "Bill Feed": the transporters' bills typed against the received vouchers of one book, row by
// row, each row stored by its own "Save". Hand-over: bkCode21 (the book's id), bkSub (its
// subtype), uid21 (not used), oprh21 (1: consumables purchases in toprh, else tpurh) and
// menuid1 (the calling list's menu id, whose edit right a save needs).
#include "billfeed.h"
#include <QDialog>

class QButtonGroup;
class QLabel;
class mygrid;
class txt;

class tptbillfeed : public QDialog {
    Q_OBJECT
public:
    explicit tptbillfeed(QWidget* parent = nullptr);
    ~tptbillfeed() override;

    // Reloads the list in the order of the search option (unsaved rows are dropped).
    void setSearchOption(BillFeedOrder order);
    BillFeedOrder searchOption() const { return m_order; }
    // The search of the text in the search box from the top of the list.
    void search();
    // F6: the focus into the search box with its text selected.
    void focusSearch();
    // A row's "Save" (0-based); false when refused or not written.
    bool saveRow(int row);

    static constexpr int kRecNo = 2;
    static constexpr int kSave = 11;
    mygrid* grid;
    txt* searchBox;
    txt* freightBox;
    QLabel* searchLabel;
    QButtonGroup* options;

private:
    void showFreight();
    QString m_table;
    qint64 m_book = 0;
    bool m_pjr = false;
    QString m_menu;
    BillFeedOrder m_order = BillFeedOrder::LrNo;
};

void registerTptbillfeedScreen();

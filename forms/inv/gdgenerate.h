#pragma once
// "G.D. Generate": the goods despatch to a party made from the received grey voucher that the
// grey voucher list shows (hand-over uid21, with its book bkcode21 and subtype bksub). The
// screen proposes the next number and date of the G.D. book, the user confirms the party, number
// and date, and "Generate" writes the G.D. through data/grey/gdgenerate.
#include <QDate>
#include <QDialog>

class dropdownlst;
class txt;
class QPushButton;

class gdgenerate : public QDialog {
    Q_OBJECT
public:
    explicit gdgenerate(QWidget* parent = nullptr);
    ~gdgenerate() override;
    // The G.D. book, the proposal and the received voucher's first line; false (said so) when
    // there is no G.D. book, and the screen is not shown.
    bool Load();
    // "Generate": true when the G.D. was written (the screen then closes).
    bool generate();

    qint64 book() const { return m_book; }
    QDate purchaseDate() const { return m_purchase; }

    txt* slno;
    txt* invDate;
    dropdownlst* masdisp;
    dropdownlst* prddisp;
    QPushButton* cmdadd;
    QPushButton* cmdexit;

private:
    qint64 m_book = 0;
    QString m_bksubtype;
    qint64 m_curchunq = 0;
    QString m_headerTable, m_lineTable;
    qint64 m_product = 0;
    QDate m_purchase;
};

void registerGdGenerate();

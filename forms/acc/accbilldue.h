#pragma once
// "Bill to Bill Outstanding": one amount of a voucher spread over the open bills of one party.
// An opener fills a BillDueRequest (data/posting/billdue.h) and calls runBillDue(req); the
// window works on the adjustment set req.idf1 (loaded from the server when it is not open),
// writes nothing to the server, and leaves req.aborted true when it was left with F10.
// Every command is a plain function; a key filter that sees every key first drives them.
#include "billdue.h"
#include <QDate>
#include <QDialog>
#include <QHash>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class clist;
class lbl;
class txt;

class accbilldue : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Idle, Edit, NewReference };

    explicit accbilldue(BillDueRequest& req, QWidget* parent = nullptr);
    ~accbilldue() override;
    // False when the window could not load (its message shown); it then closes at once.
    bool loaded() const { return m_loaded; }

    // Reads the open items afresh (every adjustment made so far is dropped).
    void reload();
    // The list, rebuilt from the set after every change.
    void rebuildList();
    // 0-based list row; false when there is none.
    bool chooseRow(int row);
    int currentRow() const;
    int rowCount() const;
    // Key handling of the window (true: the key was used).
    bool handleKey(int key, Qt::KeyboardModifiers mods);

    void tick();                 // Space
    void editItem();             // F3
    void newReference();         // F2
    void amountCheck();          // leaving the adjusted amount or its side, "Disc %" validated
    void discountLeft();         // scheme proposal and the split of a discount
    bool saveItem();             // "Save"
    void saveAsNewPart();        // "Save As New Part"
    void clearData();            // "Clear Data (...)"
    void returnAdjust();         // "Ret.Adj.(auto)"
    bool exitWindow();           // "Exit": true when the window closed
    void abortWindow();          // F10
    void settle();               // F12
    void sourceVoucher();        // F7
    void setAdvance(bool on);    // "Advance Payment"
    void setAnalysis(bool on);   // "Calculate Average Days and payment analysis"

    Mode mode() const { return m_mode; }
    bool displayOnly() const { return m_dispOnly; }
    // A = amt21 on the receivable side, -amt21 on the payable side.
    Decimal toAdjust() const { return m_A; }
    // Sum of recamt (to the paisa) minus A.
    Decimal difference() const;
    QString asOn() const { return m_asOn; }
    QString setName() const { return m_req.idf1; }
    QString captionOf(const char* label) const;   // text of a named label
    // Interest on `amount` at `ratePercent` a year (of 365 days) for `days`, rounded to
    // `decimals`: the late-payment caption and the analysis figures.
    static Decimal interestFor(const Decimal& amount, const Decimal& ratePercent, qint64 days, int decimals);

    txt* billNoBox() const { return m_bn; }
    txt* billDateBox() const { return m_bndt; }
    txt* amountBox() const { return m_amt; }
    txt* sideBox() const { return m_side; }
    txt* discPctBox() const { return m_pct; }
    txt* discountBox() const { return m_disc; }
    txt* interestBox() const { return m_intr; }
    txt* tdsBox() const { return m_tds; }
    txt* schemeBox() const { return m_scheme; }
    txt* returnBox() const { return m_ret; }
    txt* remarkBox() const { return m_remark; }
    QLineEdit* differenceBox() const { return m_diff; }
    clist* listBox() const { return m_list; }
    QPushButton* saveButton() const { return m_save; }
    Decimal maxDiscount() const { return m_maxDisc; }
    Decimal maxInterest() const { return m_maxIntr; }
    Decimal maxScheme() const { return m_maxScheme; }

    void reject() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void load();
    void setMode(Mode m);
    void clearSet();
    void showItem();
    void showTotals();
    int recnoOfRow(int row) const;
    bool sideValid(txt* box);
    bool maximaValid();
    bool creditNoteBook(qint64 book) const;
    Decimal creditNoteTotal() const;
    void analysis();
    void readBillValues();
    void leave();

    BillDueRequest& m_req;
    QString m_view;                 // the list's rows
    bool m_loaded = false;
    bool m_dispOnly = false;
    bool m_trading = false, m_noAllowances = false;   // trading mode; and without DISCINB2BW
    bool m_multi = false, m_schemeAuto = false, m_discAuto = true;
    Decimal m_A;
    QString m_firstAsOn, m_asOn;
    Decimal m_rate;
    int m_crday = 0;
    Mode m_mode = Mode::Idle;
    int m_cur = 0;                  // recno of the item being edited
    Decimal m_maxDisc, m_maxIntr, m_maxTds, m_maxScheme;
    QVector<qint64> m_creditBooks;
    bool m_closing = false;
    bool m_valuesRead = false;
    QHash<QString, Decimal> m_values;   // bill value by bill number and date, for the analysis

    QLabel* m_heading;
    clist* m_list;
    txt *m_bn, *m_bndt, *m_amt, *m_side, *m_pct, *m_disc, *m_intr, *m_tds, *m_scheme, *m_ret, *m_remark;
    QLineEdit *m_billAmt, *m_billSide, *m_total, *m_toAdjust, *m_diff;
    QLineEdit *m_sumAdj, *m_sumDisc, *m_sumIntr, *m_sumTds, *m_sumScheme, *m_sumRet;
    lbl *m_lblDiff, *m_lblCredit, *m_lblDays, *m_lblDisc, *m_lblInt, *m_lblDue, *m_lblAddLess, *m_lblAnalysis,
        *m_lblF10, *m_lblSettled;
    QLabel* m_picture;
    QPushButton *m_save, *m_exit, *m_clear, *m_newPart, *m_retAdj, *m_detail;
    QCheckBox *m_advance, *m_analysis;
};

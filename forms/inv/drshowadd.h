#pragma once
// The interest memo entry: one memorandum debit note of an SDR book, on the voucher-entry base.
// The header is stored by its first Save, before any line; lines come one at a time from the
// line screens, which call back after each saved line (current line, totals step, line list).
// Status, interest by computer, the saves and the totals step are data/memo.
#include "memo.h"
#include "voucherentry.h"

#include <QDate>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class dropdownlst;
class mygrid;
class txt;

class drshowadd : public VoucherEntry, public LineScreenHost {
    Q_OBJECT
public:
    explicit drshowadd(QWidget* parent = nullptr);
    ~drshowadd() override;

    // Takes the hand-over values and the book; false when the book cannot be read (said why).
    bool Load();
    // Shows the memo invuid(), or the defaults of a new one.
    void valfill();
    // Leaving the party choice: address, city, credit days, tax number, due date and the agent.
    void partyLeft();
    // "Save": the checks, the duplicate question, the insert or update; then the first line is
    // asked for (a new memo) or the totals step runs. False when refused or not stored.
    bool cmdsave();
    // The line buttons.
    void addLine();
    void editLine();
    void deleteLine();
    // Esc outside the footer.
    void escapeToFooter();
    // Esc inside the footer, or Enter/Tab leaving the second remark.
    void leaveFooter(bool byEnter);
    // Exit: a memo without lines is deleted; else it becomes the list's current memo.
    void cmdexit();
    void exitEntry() override { cmdexit(); }

    // VoucherEntryHost: the order search generates no memo.
    QString proposedSlipNo() const override { return {}; }
    QDate proposedSlipDate() const override { return {}; }
    void slipGenerated(qint64) override {}

    // LineScreenHost
    QString bookSubtype() const override { return m_subtype; }
    int bookKind() const override { return m_busstype; }
    QString headerBillNo() const override;
    void setCurrentLine(qint64 euid) override { m_euid = euid; }
    bool cmdcalc() override;
    void rebuildLineGrid() override;

    qint64 currentLine() const { return m_euid; }
    int lineLimit() const { return m_limit; }
    int lineCount() const { return m_lines.lines.size(); }
    bool plainFormat() const;
    const MemoLines& lines() const { return m_lines; }
    MemoDefaults defaults() const;

    txt* dateBox;
    txt* serialBox;
    dropdownlst* partyList;
    dropdownlst* agentList;
    dropdownlst* drcodeList;
    QCheckBox* plainBox;
    txt* addBox;
    txt* cityBox;
    txt* crdayBox;
    txt* tinBox;
    txt* dueDateBox;
    QTabWidget* linePages;
    mygrid* grid;
    QLabel* billAmtLabel;
    QLabel* recAmtLabel;
    QLabel* interestLabel;
    QLabel* discLabel;
    QLabel* shortLabel;
    QWidget* controlsPage;
    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    QWidget* footerPage;
    txt* remarkBox;
    txt* remarkbBox;
    QLabel* totalLabel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void keyTable();
    void enableLines(bool on);
    void showFigures();
    QString partyText(const QString& col) const;
    qint64 partyAgent() const;
    MemoHeader header() const;
    void openLineScreen(bool edit);

    QString m_menuid, m_subtype;
    qint64 m_book = 0;
    QString m_bookName;
    int m_limit = 0;
    int m_busstype = 0;
    qint64 m_storedParty = 0;
    qint64 m_proposedSlno = 0;     // the serial a new memo was proposed
    qint64 m_storedDrcode = 0;
    qint64 m_euid = 0;
    MemoLines m_lines;
    QString m_remarkWas, m_remarkbWas;
    LineButtons m_lineButtons;
};

// The memo's line list into `grid` through the local result set `name`: the plain format's
// description and amount, else the bill, receipt and interest columns.
void showMemoLines(mygrid* grid, const QString& name, const MemoLines& lines, bool plain);

void registerDrshowaddScreen();

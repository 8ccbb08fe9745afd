#pragma once
// The felt finish party report entry: one report (number, date, felt account) on the
// voucher-entry base, its lines from the line window invfeltrptprdadd, which calls back after
// each saved line (current line, line grid, header-to-lines copy). The header is stored by its
// first Save, before any line; leaving the screen deletes a report without lines.
#include "decimal.h"
#include "voucherentry.h"

#include <QDate>

class QLabel;
class QPushButton;
class QWidget;
class dropdownlst;
class mygrid;
class txt;

class invfeltrptadd : public VoucherEntry, public LineScreenHost {
    Q_OBJECT
public:
    explicit invfeltrptadd(QWidget* parent = nullptr);
    ~invfeltrptadd() override;

    // Takes the hand-over values and the book; false when the book cannot be read (said why).
    bool Load();
    // Shows the report invuid(), or the proposals of a new one.
    void valfill();
    // "Save": the felt account check, then the header; a new report asks for its first line.
    bool cmdsave();
    void addLine();
    void editLine();
    void deleteLine();
    // Esc: the questions of leaving or of the next report.
    void escape();
    // Exit: a report without lines is deleted; else it becomes the list's current report.
    void cmdexit();
    void exitEntry() override { cmdexit(); }

    // VoucherEntryHost: no slips here.
    QString proposedSlipNo() const override { return {}; }
    QDate proposedSlipDate() const override { return {}; }
    void slipGenerated(qint64) override {}

    // LineScreenHost
    QString bookSubtype() const override { return m_subtype; }
    int bookKind() const override { return m_bktype; }
    QString headerBillNo() const override;
    void setCurrentLine(qint64 euid) override { m_euid = euid; }
    // The header-to-lines copy.
    bool cmdcalc() override;
    void rebuildLineGrid() override;

    qint64 currentLine() const { return m_euid; }
    qint64 book() const { return m_book; }
    int lineCount() const;

    txt* numberBox;
    txt* dateBox;
    dropdownlst* partyList;
    mygrid* grid;
    QWidget* controlsPage;
    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    QLabel* balesLabel;
    QLabel* pcsLabel;
    QLabel* amountLabel;

private:
    void buildControls();
    void keyTable();
    void enableLines(bool on);
    void totals();
    void openLineWindow(bool edit);
    qint64 branch() const;

    QString m_menuid, m_subtype;
    qint64 m_book = 0;
    int m_bktype = 0;
    qint64 m_euid = 0;
    bool m_showrun = false;
    LineButtons m_lineButtons;
};

void registerInvfeltrptaddScreen();

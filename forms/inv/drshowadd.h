#pragma once
// The interest memo entry: one memorandum debit note of an SDR book, on the header-and-lines
// entry base.
// The header is stored by its first Save, before any line; lines come one at a time from the
// line screens, which call back after each saved line (current line, totals step, line list).
// Status, interest by computer, the saves and the totals step are data/memo.
#include "memo.h"
#include "headerlinesentry.h"

#include <QDate>

class QCheckBox;
class QLabel;
class QTabWidget;
class dropdownlst;
class mygrid;
class txt;

class drshowadd : public HeaderLinesEntryBase {
    Q_OBJECT
public:
    explicit drshowadd(QWidget* parent = nullptr);

    // Takes the hand-over values and the book; false when the book cannot be read (said why).
    bool Load();
    // Shows the memo invuid(), or the defaults of a new one.
    void valfill() override;
    // Leaving the party choice: address, city, credit days, tax number, due date and the agent.
    void partyLeft();
    // "Save": the checks, the duplicate question, the insert or update; then the first line is
    // asked for (a new memo) or the totals step runs. False when refused or not stored.
    bool cmdsave();
    // Esc outside the footer.
    void escapeToFooter();
    // Esc inside the footer, or Enter/Tab leaving the second remark.
    void leaveFooter(bool byEnter);

    // LineScreenHost
    int bookKind() const override { return m_busstype; }
    QString headerBillNo() const override;
    bool cmdcalc() override;
    void rebuildLineGrid() override;

    int lineLimit() const { return m_limit; }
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
    QLabel* billAmtLabel;
    QLabel* recAmtLabel;
    QLabel* interestLabel;
    QLabel* discLabel;
    QLabel* shortLabel;
    QWidget* footerPage;
    txt* remarkBox;
    txt* remarkbBox;
    QLabel* totalLabel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QString lineScreen(bool edit) const override;
    void prepareLineScreen(HandOver& h, bool edit) override;
    qint64 newLineMark() const override { return -9; }
    bool removeLine(qint64 euid) override;
    int storedLineCount() const override;
    HeaderFate dropHeaderWithoutLines() override;
    bool keptIsCurrent() const override { return true; }
    void enableLines(bool on) override;
    bool lineAddAllowed() const override;
    bool lineDeletable() override;
    void resaved() override { cmdcalc(); }

private:
    void buildControls();
    void keyTable();
    void showFigures();
    QString partyText(const QString& col) const;
    qint64 partyAgent() const;
    MemoHeader header() const;

    int m_limit = 0;
    int m_busstype = 0;
    qint64 m_storedParty = 0;
    qint64 m_proposedSlno = 0;     // the serial a new memo was proposed
    qint64 m_storedDrcode = 0;
    MemoLines m_lines;
    QString m_remarkWas, m_remarkbWas;
};

// The memo's line list into `grid` through the local result set `name`: the plain format's
// description and amount, else the bill, receipt and interest columns.
void showMemoLines(mygrid* grid, const QString& name, const MemoLines& lines, bool plain);

void registerDrshowaddScreen();

#pragma once
// The felt finish party report entry: one report (number, date, felt account) on the
// header-and-lines entry base, its lines from the line window invfeltrptprdadd, which calls back after
// each saved line (current line, line grid, header-to-lines copy). The header is stored by its
// first Save, before any line; leaving the screen deletes a report without lines.
#include "decimal.h"
#include "headerlinesentry.h"

#include <QDate>

class QLabel;
class QWidget;
class dropdownlst;
class txt;

class invfeltrptadd : public HeaderLinesEntryBase {
    Q_OBJECT
public:
    explicit invfeltrptadd(QWidget* parent = nullptr);

    // Takes the hand-over values and the book; false when the book cannot be read (said why).
    bool Load();
    // Shows the report invuid(), or the proposals of a new one.
    void valfill() override;
    // "Save": the felt account check, then the header; a new report asks for its first line.
    bool cmdsave();
    // Esc: the questions of leaving or of the next report.
    void escape();

    // LineScreenHost
    QString headerBillNo() const override;
    // The header-to-lines copy.
    bool cmdcalc() override;
    void rebuildLineGrid() override;

    txt* numberBox;
    txt* dateBox;
    dropdownlst* partyList;
    QLabel* balesLabel;
    QLabel* pcsLabel;
    QLabel* amountLabel;

protected:
    // Exit (Alt+X) on a report being added drops its typed header only when the clerk says so.
    void exitClicked() override { (void)leaveEntry(); }
    QString lineScreen(bool) const override { return QStringLiteral("forms\\inv\\invfeltrptprdadd"); }
    bool removeLine(qint64 euid) override;
    int storedLineCount() const override;
    HeaderFate dropHeaderWithoutLines() override;
    void enableLines(bool on) override;

private:
    void buildControls();
    void totals();
    qint64 branch() const;
};

void registerInvfeltrptaddScreen();

#pragma once
// The interest memo's line screens on the line-entry base (its memo variant, over tdrnh and
// tdrnl): the memo's party and date, the party's master rate and credit days held against the
// boxes, the one master-update question, and computed captions beside the boxes. They reach
// the memo entry only through LineScreenHost.
#include "lineentry.h"
#include "dates.h"
#include "memolines.h"

#include <QDate>

class QGridLayout;
class QLabel;

class MemoLineScreen : public LineEntryBase {
    Q_OBJECT
public:
    MemoLineScreen(LineEntryConfig config, QWidget* parent = nullptr);

    QDate memoDate() const { return c8tod(headerDate()); }
    QDate date(const QString& name) const;
    void setDate(const QString& name, const QDate& d);
    int whole(const QString& name) const { return int(number(name).rounded(0).toLongLong()); }
    Decimal masterRate() const { return m_masterRate; }
    int masterDays() const { return m_masterDays; }

    // Leaving "Cr.Days" or "Int.Rate": a value other than the master's asks to update the master
    // (Yes needs the right to edit accounts); then the line is recalculated.
    void creditDaysLeft();
    void rateLeft();
    // "Final Debit Amt" = "Short Amount" + "Interest".
    void finalLeft();

    // A computed caption by name (null when none).
    QLabel* captionLabel(const QString& name) const;

protected:
    bool loadExtras(Connection* c) override;
    void prepareNextLine() override;
    // Clears the line for a new one (the screen's own proposals).
    virtual void clearLine() = 0;
    // The boxes common to the stored line.
    void loadCommon(ResultSet* r);
    // A computed caption placed in `grid` (or beside the boxes when null).
    QLabel* addCaption(const QString& name, const QString& text, QGridLayout* grid = nullptr, int row = 0, int col = 0);
    // A layout placed above the buttons.
    void addBlock(QLayout* block);
    // The interest caption: `prefix` and the value right-aligned in 12 with 2 decimals.
    static QString interestText(const QString& prefix, const Decimal& v);
    // The held master values after a look-up.
    void holdMaster(int days, const Decimal& rate);
    // Enter in the box `name` runs `run` (a look-up), then goes on as Enter does.
    void onEnter(const QString& name, std::function<void()> run);
    bool eventFilter(QObject* o, QEvent* e) override;
    // The bill line asks about a rate only when it is not 0.
    bool m_rateQuestionOnZero = true;
    static QString d8(const QDate& d) { return d.isValid() ? dtos(d) : QString(); }

private:
    bool askMaster(const QString& text);

    Decimal m_masterRate;
    int m_masterDays = 0;
    QMap<QString, QLabel*> m_labels;
    QMap<QObject*, std::function<void()>> m_onEnter;
};

void registerMemoLineScreens();

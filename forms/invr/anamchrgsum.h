#pragma once
// The last two screens of the marka-wise job-work menu: the charges summary of every sales book
// (cost-centre companies), and the average cost per piece of the job-work processes and the
// manufacturing expenses of a period (job-work companies), whose stock amounts are typed for
// the run in a feeding window and stored nowhere.
#include "decimal.h"
#include "reportscreen.h"
#include <QDialog>

class QCheckBox;
class dropdownlst;
class mygrid;
class txt;

class anamchrgsum : public ReportScreen {
    Q_OBJECT
public:
    explicit anamchrgsum(QWidget* parent = nullptr);
    ~anamchrgsum() override;

    txt* fromBox() const { return m_from; }
    txt* toBox() const { return m_to; }
    QCheckBox* rateTick() const { return m_rateTick; }
    QCheckBox* partyTick() const { return m_partyTick; }
    dropdownlst* parties() const { return m_party; }

protected:
    Outcome run(bool view) override;

private:
    QString m_alias;
    txt* m_from;
    txt* m_to;
    QCheckBox* m_rateTick;
    QCheckBox* m_partyTick;
    dropdownlst* m_party;
};

// One expense account of a run, as the feeding window shows it.
struct ExpenseAmounts {
    qint64 id = 0;
    QString name;
    Decimal opening, purchase, closing, consumption;
};

// "Amount Feeding for Costing": the accounts' opening stock, purchase and closing stock typed
// over the run's list; leaving a cell sets the row's consumption to opening + purchase - closing.
class anamarkatrdsal_masfeed : public QDialog {
    Q_OBJECT
public:
    explicit anamarkatrdsal_masfeed(const QVector<ExpenseAmounts>& accounts, QWidget* parent = nullptr);
    ~anamarkatrdsal_masfeed() override;
    mygrid* grid() const { return m_grid; }
    // The amounts as they stand.
    QVector<ExpenseAmounts> amounts() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void recompute(int row);
    QString m_alias;
    mygrid* m_grid;
    bool m_setting = false;
};

class anamarkatrdsal : public ReportScreen {
    Q_OBJECT
public:
    explicit anamarkatrdsal(QWidget* parent = nullptr);
    ~anamarkatrdsal() override;

    dropdownlst* books() const { return m_book; }
    txt* fromBox() const { return m_from; }
    txt* toBox() const { return m_to; }

    // What one run reads before its feeding window: the packings with the pieces and amounts
    // of the lines, the expense accounts with their purchases.
    struct Packing {
        qint64 id = 0;
        QString name;
        Decimal pcs, amt;
    };
    struct Costing {
        QVector<Packing> packings;
        QVector<ExpenseAmounts> accounts;
        Decimal pcs;
        bool found = false;     // the book has lines to report; the ledger is read only then
    };
    // The reads of the chosen book and period; false when the server refused one (its message
    // shown).
    bool read(Costing* out) const;
    // The report of the amounts as they stand.
    void write(const Costing& c, xmlobj& rep) const;

protected:
    Outcome run(bool view) override;

private:
    QString m_alias;
    dropdownlst* m_book;
    txt* m_from;
    txt* m_to;
};

void registerMarkaCostScreens();

#pragma once
// The frame of the bill-wise report screens: the party list over FilterMas, the From and To
// boxes, the grid over OUTPUT, Show, Next, Refresh Data, Print, the voucher check of the
// current line and Exit. A screen gives its gathering, its lines and its print.
#include "duescreen.h"
#include "duestepper.h"
#include <QDialog>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

class QBoxLayout;
class QVBoxLayout;
class btn;
class dropdownlst;
class mygrid;
class txt;
class xmlobj;
struct Column;

class BillwiseScreen : public QDialog {
    Q_OBJECT
public:
    ~BillwiseScreen() override;

    bool refreshData();         // "Refresh Data": gathers again, then Show
    bool showParty();           // "Show" for the party the list stands on
    virtual bool next();        // "Next": the following party with lines
    bool print();               // "Print": the workbook of buildReport, opened
    virtual void buildReport(xmlobj& rep) const = 0;
    void voucherCheck();        // "Get Detail of Selected Voucher" on the grid's current line
    // Makes party `row` (0-based, in list order) the chosen one.
    void choose(int row);
    // Chooses the party of that id again (after a deletion or a drill-down).
    void chooseParty(qint64 id);

    qint64 party() const;
    QString partyName() const;
    QString partyCity() const;
    bool datafound() const { return m_found; }
    QString from8() const;
    QString to8() const;
    txt* fromBox() const { return m_from; }
    txt* toBox() const { return m_to; }
    mygrid* grid() const { return m_grid; }
    dropdownlst* partyList() const { return m_list; }
    const DueStepper& stepper() const { return m_step; }
    btn* button(const QString& name) const;

    void done(int r) override;

    // The print's start: portrait, `columns` columns of `width`, fitted when opened.
    static void startReport(xmlobj& rep, int columns, int width);
    // OUTPUT anew with these columns and rows (a null value an empty cell).
    static bool storeOutput(const QVector<Column>& cols, const QVector<QVector<QVariant>>& rows);

protected:
    struct Setup {
        QString objectName, title;
        QString partySql;           // the list's rows: name, add1, city, id, id_msch
        QVector<DueGridColumn> columns;
        bool adjustments = false;   // the voucher check knows the bill-to-bill adjustment vouchers
    };
    BillwiseScreen(const Setup& setup, QWidget* parent);
    // The last step of a screen's constructor: the list loaded, then Refresh Data.
    void start();

    virtual bool gather() = 0;      // Refresh Data's read; false when it failed (said)
    // Show's lines for the party into OUTPUT; false when it stopped on a failure (said).
    virtual bool build(qint64 party) = 0;
    // The line's voucher: its uid, book and party; false when the check does not act on it.
    virtual bool lineVoucher(int row, qint64* uid, qint64* book, qint64* party) const = 0;
    virtual void beforeLookup() {}
    // The grid stands on the first line of that uid.
    virtual void placeOn(qint64 uid) { (void)uid; }

    // Next over the parties `hasRows` lets through (all when empty), each shown until one has lines.
    bool stepNext(const std::function<bool(int row)>& hasRows);
    void setFound(bool found) { m_found = found; }
    void bindGrid();
    int currentLine() const;
    int partyRow() const { return m_step.current(); }
    int partyCount() const { return int(m_parties.size()); }
    qint64 partyAt(int row) const;
    qint64 partySchedule() const;
    QVBoxLayout* body() const { return m_body; }
    QBoxLayout* commands() const { return m_commands; }
    // After a deletion or a repair: Refresh Data, the party chosen again.
    void reloadParty(qint64 party, qint64 uid);

private:
    struct Party {
        qint64 id = 0, schedule = 0;
        QString name, city;
    };
    void loadParties();
    void closeSets();

    Setup m_setup;
    QVector<Party> m_parties;
    DueStepper m_step;
    dropdownlst* m_list = nullptr;
    txt *m_from = nullptr, *m_to = nullptr;
    mygrid* m_grid = nullptr;
    QVBoxLayout* m_body = nullptr;
    QBoxLayout* m_commands = nullptr;
    bool m_found = false;
    bool m_closed = false;
};

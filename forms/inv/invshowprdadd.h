#pragma once
// The line screens of the sales voucher entry on the line-entry base: the line-item screen, its
// earlier smaller form (registered, opened by nothing) and the amount-only note line; and the
// colour rows of an order or challan line.
#include "lineentry.h"
#include <QDialog>

class QLabel;
class mygrid;
class txt;

class invshowprdadd : public LineEntryBase {
    Q_OBJECT
public:
    explicit invshowprdadd(QWidget* parent = nullptr);
protected:
    // A line-item screen of its own configuration.
    invshowprdadd(const LineEntryConfig& config, QWidget* parent);
    void editColours() override;
};

class invshowprdadd2 : public LineEntryBase {
    Q_OBJECT
public:
    explicit invshowprdadd2(QWidget* parent = nullptr);
};

class invshowprdadd_scr_desa : public LineEntryBase {
    Q_OBJECT
public:
    explicit invshowprdadd_scr_desa(QWidget* parent = nullptr);
};

// "Color Description (ESC to Exit)": the colour rows of the caller's result set `cursor`
// (colornm, pcs), edited in place; nothing goes to the server. `addRows`: Enter in "Pcs" of a
// filled last row adds a row; `readOnly`: per column (colour, pieces); `noSets`: the number of
// sets (read with STAMPNEW on when not 0), given back by noSets().
class invshow_coloradd : public QDialog {
    Q_OBJECT
public:
    invshow_coloradd(const QString& cursor, bool addRows, QList<bool> readOnly = {}, int noSets = 0, QWidget* parent = nullptr);

    int noSets() const { return m_noSets; }
    Decimal total() const;
    mygrid* grid() const { return m_grid; }
    txt* totalBox() const { return m_tot; }
    txt* setsBox() const { return m_sets; }
    QLabel* exitNotice() const { return m_notice; }
    // The closings: Esc, and Enter or Tab in "No Sets". False when the screen stays open.
    bool escape();
    bool closeFromSets();
    // A colour typed into `row`: refused when another row holds it.
    bool checkColour(int row);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void recount();
    QString m_cursor;
    bool m_addRows;
    int m_noSets = 0;
    mygrid* m_grid;
    txt* m_tot;
    txt* m_sets;
    QLabel* m_notice;
};

void registerLineScreens();

#pragma once
// What the challan-to-invoice screens (duechallantoinv, felt_invgen) share: the pending
// challans read into a work table with a tick column, the list of them over a view (F6 steps
// into it, Space ticks the current row), and the work tables dropped on leaving.
#include <QDialog>
#include <QList>
#include <QString>

class QEvent;
class QKeyEvent;
class clist;

class ChallanTickScreen : public QDialog {
    Q_OBJECT
public:
    ~ChallanTickScreen() override;

    // Space on a row of the challan list (0-based).
    virtual void tick(int row) = 0;
    void cmdExit();
    int listedCount() const;

    clist* chitdesp = nullptr;

protected:
    // The work tables: the pending challans, the party list and the view the list shows.
    ChallanTickScreen(QWidget* parent, const QString& challans, const QString& parties, const QString& view);
    // The pending challans of `sql` into the challans' table; when refused (said), an empty
    // table of its columns.
    void readPending(const QString& sql);
    // The view of `sql` (psno, shown, netamt, tik, uid) in the list with these column widths,
    // its first row current; the number listed.
    int listChallans(const QString& sql, const QList<int>& widths);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

    const QString m_challans, m_parties, m_view;

private:
    void dropTables();
};

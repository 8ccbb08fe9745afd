#pragma once
// The tick-list window: shows an open list that has a mark column `tik` ("#" or blank) and an
// `id`, with the title and leading columns the opener handed over (MasAliaName, Cols, ColWdths,
// Title2Disp), and lets the user mark and unmark its rows (Space the current row, F10 all).
// The marks stay in the list when the window closes; it hands nothing else back.
#include <QDialog>
#include <QString>

class btn;
class dropdownlst;

class frmselemultimas : public QDialog {
    Q_OBJECT
public:
    explicit frmselemultimas(QWidget* parent = nullptr);
    ~frmselemultimas() override;

    dropdownlst* picker() const { return m_pick; }
    const QString& listName() const { return m_list; }

private:
    QString m_list;         // the list marked
    QString m_lookup;       // the rows shown, rebuilt from the list after every mark
    int m_cols = 1;
    QString m_widths;
    dropdownlst* m_pick;
    btn* m_ok;
};

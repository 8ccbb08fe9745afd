#pragma once
// "Master Update": every account in one editable grid (address lines, city, district, state and
// trade discount), each row saved by the Save button of its own row; the "Account" lookup moves
// the grid to an account. Edits stay in the local copy until their row is saved.
#include "exitscreen.h"

class dropdownlst;
class mygrid;

class masacclistupd : public ExitOnlyScreen {
    Q_OBJECT
public:
    explicit masacclistupd(QWidget* parent = nullptr);
    ~masacclistupd() override;

    // Fetches the copy and the lookup's rows (when first shown).
    bool load();
    // Saves the grid's row (0-based); nothing without a row. True when the server row was written.
    bool saveRow(int row);
    // Moves the grid to the account's row, saving nothing.
    bool gotoAccount(qint64 id);
    // The update a row sends.
    static QString updateSql(class ResultSet* row);

    mygrid* grid() const { return m_grid; }
    dropdownlst* accountList() const { return m_account; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    mygrid* m_grid;
    dropdownlst* m_account;
    bool m_loaded = false;
};

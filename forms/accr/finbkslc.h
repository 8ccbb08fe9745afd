#pragma once
// The book report menu of the cash books or the bank books: one book of the kind and a branch
// choice, then one report button.
#include "reportmenu.h"

class branchselect;
class dropdownlst;

class finbkslc : public ReportMenu {
    Q_OBJECT
public:
    explicit finbkslc(QWidget* parent = nullptr);
    ~finbkslc() override;

    dropdownlst* bookList() const { return m_books; }
    branchselect* branch() const { return m_branch; }
    // Reads the book list again and shows the buttons of the kind.
    void refreshMenu();

protected:
    bool beforeOpen(const ReportButton& row) override;

private:
    dropdownlst* m_books;
    branchselect* m_branch;
};

inline const char* const kNoBookChosen = "No Books defined or selected, please check";

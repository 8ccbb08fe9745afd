#pragma once
// The window of the company-setup program "ZAV COMPANY SETUP": the company-years of the normal
// companies of the chosen type; Add and Edit open the add/edit company screen.
#include <QWidget>

class QRadioButton;
class mygrid;
class lbl;
class btn;

class zavcompsetup : public QWidget {
    Q_OBJECT
public:
    explicit zavcompsetup(QWidget* parent = nullptr);
    // The opening steps; false when the appearance store or the system connection is missing
    // (shown; the window then stays without a list).
    bool open();
    bool isOpen() const { return m_open; }
    // Fills the list for the chosen company type.
    void load();
    void add();
    void edit();
    // "Exit": closes the window and ends the program.
    void exitProgram();
    int companyType() const;
    void setCompanyType(int type);
    // The code of the current row; empty on an empty list.
    QString currentCode() const;
    mygrid* grid() const { return m_grid; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void openAddEdit(bool add, const QString& code);
    bool m_open = false;
    bool m_ending = false;
    mygrid* m_grid;
    QRadioButton* m_business;
    QRadioButton* m_personal;
    btn* m_add;
    btn* m_edit;
    btn* m_exit;
};

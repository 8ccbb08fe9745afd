#pragma once
// The company list "COMPANY SETUP" of the main program: the companies of the listing mode and
// company type of this run; Add and Edit open the add/edit company screen.
#include <QDialog>

class clist;
class btn;
class lbl;

class compsetup : public QDialog {
    Q_OBJECT
public:
    explicit compsetup(QWidget* parent = nullptr);
    void load();
    void add();
    void edit();
    void toggleHidden();
    // The code of the highlighted row; empty on an empty list.
    QString currentCode() const;
    clist* list() const { return m_list; }
    lbl* hiddenLabel() const { return m_hidden; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void openAddEdit(bool add, const QString& code);
    clist* m_list;
    lbl* m_hidden;
    btn* m_add;
    btn* m_edit;
    btn* m_exit;
};

#pragma once
// The agency invoice parameters: the company-wide rates of cartage, transport and insurance
// that the agency line entry against order dues charges on each line.
#include <QDialog>

class QPushButton;
class txt;

class ag_masinvpara : public QDialog {
    Q_OBJECT
public:
    explicit ag_masinvpara(QWidget* parent = nullptr);
    // Creates the row of an empty table and shows the first one; false when the server refused.
    bool load();
    // "Save": the rates into every row, then the notice and the screen closes. False (the
    // screen stays) when the user may not edit or the server refused.
    bool save();

    txt* cartage() const { return m_cart; }
    txt* transport() const { return m_tpt; }
    txt* insurance() const { return m_insu; }
    QPushButton* saveButton() const { return m_save; }

private:
    txt* m_cart;
    txt* m_tpt;
    txt* m_insu;
    QPushButton* m_save;
    QPushButton* m_exit;
};

void registerAgMasinvparaScreen();

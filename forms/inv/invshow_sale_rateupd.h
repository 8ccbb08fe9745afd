#pragma once
// "Rate Update in Invoice": the lines of a saved sales invoice billed from packing slips, each
// with a new rate; saving writes the rates to the invoice and its slip lines and works both
// bills out again (data/sales/rateupdate). Opened by the invoice list's "Rate Upd".
#include <QDialog>

class QPushButton;
class mygrid;

class invshow_sale_rateupd : public QDialog {
    Q_OBJECT
public:
    explicit invshow_sale_rateupd(QWidget* parent = nullptr);
    ~invshow_sale_rateupd() override;

    // The invoice of the hand-over and its listed lines; false (shown) when they cannot be read.
    bool Load();
    // "Save Changes to INVOICE & Update Packing Slips": false when refused (shown); the screen
    // then stays open with its rates.
    bool save();

    mygrid* ilns;
    QPushButton* cmdSave;
    QPushButton* cmdExit;

private:
    qint64 m_invuid = 0;
    qint64 m_bkcode = 0;
    QString m_bksubtype;
};

void registerRateUpdateScreen();

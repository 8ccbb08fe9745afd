#pragma once
// "Order Management": cancels, settles or holds one saved order (PZR) or packing slip (SIP) with
// a date, or undoes the state it is in, on its header and every line (data/sales/orderstates).
// Opened from the voucher list's "Cancel/Sett." with the voucher, its marks and its book.
#include <QDialog>
#include <QString>

class QFrame;
class QPushButton;
class lbl;
class txt;

class invordermgmt : public QDialog {
    Q_OBJECT
public:
    explicit invordermgmt(QWidget* parent = nullptr);

    // The hand-over values and the book's tables; false (shown) when the book keeps no states.
    bool Load();
    // A button of the three: undo the voucher's state, or choose the action (1 cancel, 2 settle,
    // 3 hold).
    void press(int action);
    // "Save": the chosen action on the date in the box, after the confirmation.
    bool save();

    int todo() const { return m_todo; }

    QPushButton* cmdCancel;
    QPushButton* cmdSettle;
    QPushButton* cmdHold;
    QFrame* contDate;
    txt* date;
    lbl* lblCap;
    QPushButton* cmdSave;
    QPushButton* cmdExit;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool change(int action, bool set);

    qint64 m_invuid = 0;
    bool m_iscanceled = false, m_issettled = false, m_ishold = false;
    int m_todo = 0;
    QString m_h, m_l;
    bool m_closing = false;
};

void registerOrderManagementScreen();

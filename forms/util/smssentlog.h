#pragma once
// "SMS PENDING TO SEND": the rows of the SMS queue that were not sent yet (no message id, or
// the error mark of an earlier try), sent on "SEND TO MOBILES" through the gateway.
#include <QDialog>

class QPushButton;
class mygrid;

class smssentlog : public QDialog {
    Q_OBJECT
public:
    explicit smssentlog(QWidget* parent = nullptr);
    ~smssentlog() override;

    // Reads the pending rows in the order of their time and number.
    void loadPending();
    // Sends every pending row and stores the gateway's message id ("xExRR" on an error
    // reply); returns how many rows were sent without an error.
    int sendToMobiles();
    mygrid* grid() const { return m_grid; }

private:
    mygrid* m_grid;
    QPushButton* m_send;
    QPushButton* m_exit;
};

void registerSmsSentLogScreen();

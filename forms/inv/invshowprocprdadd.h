#pragma once
// The line screen of a process house's job-work invoice (cost-centre working): the cloth, the
// process charge it bills and its rate, the marka and, where dyed stock is kept by colour, the
// chart and colour; meters and amount worked out on the screen, the grey rate kept beside.
#include "lineentry.h"

class invshowprocprdadd : public LineEntryBase {
    Q_OBJECT
public:
    explicit invshowprocprdadd(QWidget* parent = nullptr);

    QVector<SaveCheck> saveChecks() override;
    // Leaving the process charge list: its rate, then meters and amount.
    void chargeLeft();
    // Chart and colour are shown and required (CLRDYESTK).
    static bool coloursKept();

protected:
    void proposeLine() override;
    void loadLine() override;
    void showForSubtype() override;
    void productChosen() override;
    void computeLine() override;
    void prepareNextLine() override;
    void lineColumns(LineColumns& cols) override;
    bool saveExtras(Connection* c, QString* error) override;
};

void registerInvshowprocprdadd();

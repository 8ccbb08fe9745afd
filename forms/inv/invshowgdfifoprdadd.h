#pragma once
// The despatch line of the FIFO method, on the line-entry base: a product, pieces, meters, a
// lot number and the party whose goods go, tied to no received line (nothing is taken from a
// receipt, `uid_recuid` stays 0). Two forms share it: the unit despatch's, which also names
// the product's marka, and the plain one of any despatch book, whose line table follows the
// voucher's subtype. Each save also names the line's party in the header's `id_mas2`.
#include "lineentry.h"

struct FifoLineForm {
    const char* module;
    const char* objectName;
    bool marka;         // the product's marka is chosen and required
};
const QVector<FifoLineForm>& fifoLineForms();

class invshowgdfifoprdadd : public LineEntryBase {
    Q_OBJECT
public:
    explicit invshowgdfifoprdadd(const FifoLineForm& form, QWidget* parent = nullptr);
    ~invshowgdfifoprdadd() override;

    QVector<SaveCheck> saveChecks() override;
    const FifoLineForm& form() const { return m_form; }

protected:
    void proposeLine() override;
    void loadLine() override;
    void showForSubtype() override;
    void productChosen() override;
    void prepareNextLine() override;
    void lineColumns(LineColumns& cols) override;
    bool saveExtras(Connection* c, QString* error) override;

private:
    FifoLineForm m_form;
};

void registerInvshowgdfifoprdadd();

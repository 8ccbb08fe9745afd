#pragma once
// The colour and chemical compound recipes listed by compound and effective date; the highlighted
// recipe's header, its consumption lines and their cost per kg beside the list.
#include "listdetailmaster.h"

class mygrid;

class maschembom : public ListDetailMasterBase {
    Q_OBJECT
public:
    explicit maschembom(QWidget* parent = nullptr);
    mygrid* lines;

protected:
    void showDetail() override;
    bool removeRow(qint64 id) override;
    void handOverMore(bool add) override;
    QString entryScreen() const override;
};

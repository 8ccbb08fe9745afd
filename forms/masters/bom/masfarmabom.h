#pragma once
// The farmatex recipes listed by marka and effective date; the highlighted recipe's header, its
// lines and their cost per than and per meter beside the list.
#include "listdetailmaster.h"

class mygrid;

class masfarmabom : public ListDetailMasterBase {
    Q_OBJECT
public:
    explicit masfarmabom(QWidget* parent = nullptr);
    mygrid* lines;

protected:
    void showDetail() override;
    bool removeRow(qint64 id) override;
    void handOverMore(bool add) override;
    QString entryScreen() const override;
};

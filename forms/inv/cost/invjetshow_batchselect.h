#pragma once
// The pick among the product-and-marka rows of a grey process batch (local set "BaleData"): a
// titled list of its columns. Enter or a double click takes the current row, Esc none; the row
// taken is left current in BaleData (none: BaleData at its end).
#include <QDialog>

class clist;

class invjetshow_batchselect : public QDialog {
    Q_OBJECT
public:
    explicit invjetshow_batchselect(QWidget* parent = nullptr);
    void take();
    void reject() override;
    clist* list = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

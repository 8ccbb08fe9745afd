#pragma once
// "Packing Slip Report Chart wise & Product Wise": the bales of challans and packing slips whose
// lines carry one colour chart over a period, narrowed to a product and a packing when their
// boxes are ticked, with quality, marka, pieces and meters and their totals.
#include "reportscreen.h"
#include "xmlobj.h"

class QCheckBox;
class dropdownlst;

class rptPackingSlipchtana : public ReportScreen {
    Q_OBJECT
public:
    explicit rptPackingSlipchtana(QWidget* parent = nullptr);
    ~rptPackingSlipchtana() override;

    dropdownlst* chartList() const { return m_chart; }
    dropdownlst* productList() const { return m_product; }
    dropdownlst* packingList() const { return m_packing; }
    QCheckBox* productWise() const { return m_productWise; }
    QCheckBox* packingWise() const { return m_packingWise; }
    // The report the last View wrote.
    const xmlobj& report() const { return m_rep; }

protected:
    Outcome run(bool view) override;

private:
    dropdownlst* picker(const char* name, const QString& table);
    dropdownlst* m_chart;
    dropdownlst* m_product;
    dropdownlst* m_packing;
    QCheckBox* m_productWise;
    QCheckBox* m_packingWise;
    xmlobj m_rep;
};

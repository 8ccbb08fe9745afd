#pragma once
// "Product & Party Wise Purchase": the purchase lines of one book over a period, summed product
// by product with an average rate; in cost-centre working grey and process books summed by
// quality, marka and process charge with the three tallies, and the lines listed one by one.
#include "reportscreen.h"

class QCheckBox;
class dropdownlst;
class txt;

class anacprdpur : public ReportScreen {
    Q_OBJECT
public:
    explicit anacprdpur(QWidget* parent = nullptr);
    ~anacprdpur() override;

    // What leaving the book list does: the book's id and type recorded, the product list read
    // again from the book's product master.
    void chooseBook();
    qint64 bookId() const { return m_bookId; }
    int bookType() const { return m_bookType; }

    bool summaryView() { return view(); }
    // The cells of a view (summary or register) without writing them; false when it selected
    // nothing or failed.
    bool draw(bool summary, xmlobj& rep) { return cells(summary, rep) == Outcome::Done; }
    bool registerView() { return print(); }

    bool costCentre() const { return m_cc; }
    dropdownlst* books() const { return m_book; }
    txt* fromBox() const { return m_from; }
    txt* toBox() const { return m_to; }
    QCheckBox* productTick() const { return m_productTick; }
    dropdownlst* products() const { return m_product; }
    QCheckBox* partyTick() const { return m_partyTick; }
    dropdownlst* parties() const { return m_party; }
    QCheckBox* chargeTick() const { return m_chargeTick; }
    dropdownlst* charges() const { return m_charge; }
    QCheckBox* groupTick() const { return m_groupTick; }
    dropdownlst* groups() const { return m_group; }
    QCheckBox* processTick() const { return m_processTick; }
    dropdownlst* processes() const { return m_process; }

protected:
    // `view` true: "Summary View"; false: "Register View".
    Outcome run(bool view) override;

private:
    Outcome cells(bool summary, xmlobj& rep);
    QString commonWhere(bool consumables, bool chargeFilter, bool groupAndProcess) const;
    QString chosen(dropdownlst* d) const;
    QString secondLine(bool withProcess) const;
    Outcome productSummary(xmlobj& rep);
    Outcome costCentreSummary(xmlobj& rep);
    Outcome chargeRegister(xmlobj& rep);
    Outcome otherRegister(xmlobj& rep);

    bool m_cc;
    qint64 m_bookId = 0;
    int m_bookType = 3;
    dropdownlst* m_book;
    txt* m_from;
    txt* m_to;
    QCheckBox* m_productTick;
    dropdownlst* m_product;
    QCheckBox* m_partyTick;
    dropdownlst* m_party;
    QCheckBox* m_chargeTick = nullptr;
    dropdownlst* m_charge = nullptr;
    QCheckBox* m_groupTick;
    dropdownlst* m_group;
    QCheckBox* m_processTick;
    dropdownlst* m_process;
};

void registerPurchaseProductScreens();

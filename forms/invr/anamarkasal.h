#pragma once
// The marka-wise job-work menu and its despatch reports: per unit (cost-centre companies) or
// per sales book (job-work companies), the pieces, average rates and amounts of the sales lines
// by marka (or quality), with the process charges (or packings) billed; and the register of the
// same lines bill by bill.
#include "reportmenu.h"
#include "reportscreen.h"

class QCheckBox;
class dropdownlst;
class txt;

class rptsalesmarkawise : public ReportMenu {
    Q_OBJECT
public:
    explicit rptsalesmarkawise(QWidget* parent = nullptr);
};

// The buttons of the menu for a company with (or without) cost-centre working.
QVector<ReportButton> markaMenuRows(bool costcenter);

class MarkaDespatch : public ReportScreen {
    Q_OBJECT
public:
    enum class Kind { UnitSummary, BookSummary, Register };
    MarkaDespatch(Kind kind, QWidget* parent = nullptr);
    ~MarkaDespatch() override;

    Kind kind() const { return m_kind; }
    bool costCentre() const { return m_cc; }
    dropdownlst* books() const { return m_book; }
    QCheckBox* markaTick() const { return m_markaTick; }
    dropdownlst* markas() const { return m_marka; }
    QCheckBox* partyTick() const { return m_partyTick; }
    dropdownlst* parties() const { return m_party; }
    QCheckBox* allBooksTick() const { return m_allBooks; }      // summaries only
    QCheckBox* processTick() const { return m_processTick; }    // book-wise summary only
    dropdownlst* packings() const { return m_packing; }
    txt* fromBox() const { return m_from; }
    txt* toBox() const { return m_to; }

protected:
    Outcome run(bool view) override;

private:
    struct Charge {
        qint64 id = 0;
        QString name;
        Decimal pcs, amt;
    };
    bool readCharges(QVector<Charge>* out) const;
    QString linesSql() const;
    QString chosenName(dropdownlst* d) const;
    Outcome summary(QVector<Charge>& charges);
    Outcome reg(QVector<Charge>& charges);
    void writeChargeBlock(xmlobj& rep, const QVector<Charge>& charges) const;

    Kind m_kind;
    bool m_cc;
    QString m_aliases[4];
    dropdownlst* m_book;
    QCheckBox* m_markaTick;
    dropdownlst* m_marka;
    QCheckBox* m_partyTick;
    dropdownlst* m_party;
    QCheckBox* m_allBooks = nullptr;
    QCheckBox* m_processTick = nullptr;
    dropdownlst* m_packing = nullptr;
    txt* m_from;
    txt* m_to;
};

class anamarkasal : public MarkaDespatch {
    Q_OBJECT
public:
    explicit anamarkasal(QWidget* parent = nullptr) : MarkaDespatch(Kind::UnitSummary, parent) {}
};

class anamarkasal_job : public MarkaDespatch {
    Q_OBJECT
public:
    explicit anamarkasal_job(QWidget* parent = nullptr) : MarkaDespatch(Kind::BookSummary, parent) {}
};

class anamarkasalreg : public MarkaDespatch {
    Q_OBJECT
public:
    explicit anamarkasalreg(QWidget* parent = nullptr) : MarkaDespatch(Kind::Register, parent) {}
};

void registerMarkaDespatchScreens();

#pragma once
// The grey line forms beside the grey line: the alternate form that asks a grey quality and
// proposes a lot and a rate (grey purchases of kind 1 and job receipts), the short job-receipt
// form of felt-finishing jobbers (pieces, inward number, T.P.), the process-challan form and
// the amount-only note line of grey notes. Each is a configuration of the grey line or of the
// line-entry base.
#include "invshowgreyprdadd.h"

class invshowgreypuradd2 : public invshowgreyprdadd {
    Q_OBJECT
public:
    explicit invshowgreypuradd2(QWidget* parent = nullptr);

    // Leaving the grey-quality list: its last lot on the label.
    void greyQualityLeft();
    QString greyLotText() const;

protected:
    bool loadExtras(Connection* c) override;
    bool gstTaxKinds() const override;
    void proposeLine() override;
    void loadLine() override;
    void showForSubtype() override;
    void productChosen() override;
    void lineColumns(LineColumns& cols) override;
    bool saveExtras(Connection* c, QString* error) override;

private:
    bool isPjr() const { return subtype() == u"PJR"; }
    bool isPur1() const { return subtype() == u"PUR" && bookKind() == 1; }
    bool costCentre() const;
    bool viewerMarka() const;
    QVariantMap m_head2;
};

class invshowgreypuradd3 : public LineEntryBase {
    Q_OBJECT
public:
    explicit invshowgreypuradd3(QWidget* parent = nullptr);
    QVector<SaveCheck> saveChecks() override;

protected:
    bool loadExtras(Connection* c) override;
    QString taxSide() const override { return QStringLiteral("P"); }
    void proposeLine() override;
    void loadLine() override;
    void showForSubtype() override;
    void productChosen() override;
    void prepareNextLine() override;
    void lineColumns(LineColumns& cols) override;

private:
    qint64 goodsOf() const;
    QVariantMap m_head;
};

// The process challan line without cost centres: the grey line in its PIC form.
class invshowgreyprdadd_popl : public invshowgreyprdadd {
    Q_OBJECT
public:
    explicit invshowgreyprdadd_popl(QWidget* parent = nullptr);
};

// A grey credit or debit note of amounts only: description, HSN/SAC, amount and a purchase
// tax type.
class invshow_newgrey_prdadd_scr_desa : public LineEntryBase {
    Q_OBJECT
public:
    explicit invshow_newgrey_prdadd_scr_desa(QWidget* parent = nullptr);

protected:
    QString taxSide() const override { return QStringLiteral("P"); }
};

class PcsDueList;
class txt;

// The unit challan line with cost centres that picks from the job receipts of the "Goods of"
// party: a ticked receipt line gives product, marka and inward number, and takes no pieces.
class invshowgrey_puc_list_prdadd : public invshowgreyprdadd {
    Q_OBJECT
public:
    explicit invshowgrey_puc_list_prdadd(QWidget* parent = nullptr);
    ~invshowgrey_puc_list_prdadd() override;
    PcsDueList* pending() const { return m_due; }
    void reloadPending();

protected:
    void showForSubtype() override;

private:
    void picked(qint64 euid, bool ticked);
    PcsDueList* m_due = nullptr;
    txt* m_srch = nullptr;
};

void registerGreyLineForms();

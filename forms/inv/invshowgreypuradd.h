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

void registerGreyLineForms();

#pragma once
// The line screens of the grey voucher entry on the line-entry base: the line priced by
// quantity and rate of grey, process and yarn purchases, process and unit challans, job
// receipts, proforma inwards, deals and item notes (with lot numbers, rate and stamp memory);
// and the grey sales line of one bale with its piece meter detail, which the sales entry opens
// for grey books too.
#include "lineentry.h"

class invshowgreyprdadd : public LineEntryBase {
    Q_OBJECT
public:
    explicit invshowgreyprdadd(QWidget* parent = nullptr);

    QVector<SaveCheck> saveChecks() override;
    // Leaving the process charge list: the remembered rate, then the computation.
    void chargeLeft();

    // The grey line's configuration, which the other grey line forms start from.
    static LineEntryConfig greyLineConfig();

protected:
    // A grey line form of its own configuration (the lists of greyLineConfig() kept).
    invshowgreyprdadd(const LineEntryConfig& config, QWidget* parent);
    bool loadExtras(Connection* c) override;
    QString taxSide() const override;
    void proposeLine() override;
    void loadLine() override;
    void showForSubtype() override;
    void productChosen() override;
    void computeLine() override;
    void prepareNextLine() override;
    void lineColumns(LineColumns& cols) override;
    bool saveExtras(Connection* c, QString* error) override;

private:
    bool is(const char* sub) const { return subtype() == QLatin1String(sub); }
    bool isPur(int kind) const { return is("PUR") && bookKind() == kind; }
    // The header's column whose account a line takes: the second account of job receipts and
    // purchase challans, the Dr. A/c of a bill of a TDS-liable purchase book (its lines are
    // posted to their account); null where the line's own list chooses.
    const char* headerAccountColumn() const { return is("PJR") || is("PIC") ? "id_mas2" : isPur(4) ? "id_drcode" : nullptr; }
    bool costCentre() const;
    // Marka (and the lists read with it) under cost-centre working.
    bool markaWorking() const;
    // Process charge, chart and colour required under cost-centre working.
    // The cut and meter boxes by the product's ignore-cut flag.
    void cutRule();
    bool chargeWorking() const;
    bool greyMeterOnly() const;   // PJR of kind 2 with job stock method 3
    bool greyMeterBoth() const;   // PJR of kind 1 with job stock method 3
    qint64 headerValue(const char* col) const;

    QVariantMap m_head;
    qint64 m_loadedProduct = 0;
    // A new line's Sales Bill Rate as last taken from its rate: while it stands, it follows the rate.
    Decimal m_rateSpRate;
};

class invshowgreysalesprdadd : public LineEntryBase {
    Q_OBJECT
public:
    explicit invshowgreysalesprdadd(QWidget* parent = nullptr);

    QVector<SaveCheck> saveChecks() override;
    // The pieces of the grid: rows with a meter.
    int gridPieces() const;

protected:
    QString taxSide() const override;
    void proposeLine() override;
    void loadLine() override;
    void productChosen() override;
    void computeLine() override;
    void piecesMoved() override;
    void prepareNextLine() override;
    void lineColumns(LineColumns& cols) override;
    bool writeLineDetails(Connection* c, QString* error) override;

private:
    QString baleProposal(bool afterSave) const;
    QVector<Decimal> gridMeters() const;
};


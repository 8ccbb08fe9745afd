#pragma once
// The packing-slip report screen: one of eight despatch reports over challans and packing slips,
// chosen by the menu (hand-over option1) and written as a workbook. The modes are rows of one
// table: caption, title, the rows' source, the columns and the orientation.
#include "decimal.h"
#include "reportscreen.h"
#include "xmlobj.h"
#include <QHash>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class dropdownlst;
struct PackingSlipMode;

// One piece-length row of a than line's detail: `pcs` pieces of `meter` meters each.
struct ThanPiece {
    Decimal meter, pcs;
};
// The detail as text lines ("40x2=80.00, 38.5x1=38.50, "): a line takes entries until it is
// longer than 50 characters, and at most 12 lines are made.
QStringList thanLines(const QVector<ThanPiece>& pieces);

enum class StampClass { None, With, Without };
// A stamp text's class: "W/S", or one beginning with "W.S" or "W S", is without stamp; any other
// non-empty text is with stamp; an empty text is neither.
StampClass stampClass(const QString& desa);

class rptPackingSlip : public ReportScreen {
    Q_OBJECT
public:
    // `mode`: one of the option1 values; an unknown one runs as performachallan.
    explicit rptPackingSlip(const QString& mode, QWidget* parent = nullptr);
    ~rptPackingSlip() override;

    const QString& mode() const { return m_option; }
    QComboBox* registerType() const { return m_type; }
    QCheckBox* fromPerforma() const { return m_performa; }
    QButtonGroup* billed() const { return m_billed; }
    QCheckBox* productWise() const { return m_productWise; }
    dropdownlst* productList() const { return m_product; }
    const xmlobj& report() const { return m_rep; }
    QString dateText() const;
    // The statements a run sends: the mode's rows, then the order links and the piece detail of
    // the listed lines where the mode shows them (each one keyed read for all lines).
    QStringList statements() const;

protected:
    Outcome run(bool view) override;

private:
    struct Selection {
        QString rows;       // the whole statement
        QString source;     // its FROM and WHERE, which the keyed reads select the lines by
    };
    Selection selection() const;
    bool readOrderLinks(const QString& source);
    bool readPieces(const QString& source);
    void writeStampSummary();

    const PackingSlipMode* m_mode;
    QString m_option;
    QComboBox* m_type;
    QCheckBox* m_performa;
    QButtonGroup* m_billed;
    QCheckBox* m_productWise;
    dropdownlst* m_product;
    xmlobj m_rep;
    struct OrderLink {
        QString bn, bdate, baleno;
    };
    QHash<qint64, OrderLink> m_orders;
    // The listed lines' detail lines, ready for the report ("(40x2=80.00,)"), one line's after
    // another, and where each line's begin and how many it has.
    QStringList m_detailText;
    QHash<qint64, QPair<qsizetype, qsizetype>> m_detail;
};

#pragma once
// The due and dispatched register of an order book: each order line's ordered pieces against the
// pieces of the challan lines made from it up to the To date, listed as due, dispatched or all,
// agent and party wise or product wise. The dispatched pieces come from one read of the challan
// lines, the challan rows and the colour balances of the listed lines from one read each.
#include "decimal.h"
#include "orderreportframe.h"
#include "runwriter.h"
#include <QHash>

class QButtonGroup;

class rptzeroasortduedispatch : public OrderReportFrame {
    Q_OBJECT
public:
    enum class Mode { Due = 1, Dispatch = 2, All = 3 };
    explicit rptzeroasortduedispatch(QWidget* parent = nullptr);

    QButtonGroup* mode() const { return m_mode; }
    QCheckBox* heldOnly() const { return m_held; }
    QCheckBox* agentPartyWise() const { return m_agentParty; }
    QCheckBox* colourDescription() const { return m_colour; }
    // The statements a View sends: the order lines, the challan lines up to To, and (where the
    // mode shows them) the challan rows and the colour rows of the lines.
    QStringList statements() const;
    // Reads the lines and builds the register's rows and groups, writing nothing (run writes
    // them); Empty when no line is left, Failed when a read was refused (said).
    Outcome gather();
    const QVector<RunRow>& rows() const { return m_rows; }

protected:
    Outcome run(bool view) override;

private:
    struct Line;
    struct Challan {
        Decimal pcs;
        QString baleno, date;
    };
    QString lineSource() const;
    QString lineSql() const;
    QString dispatchedSql() const;
    QString challanSql() const;
    QString colourSql() const;

    bool m_dispatchOpened;
    QButtonGroup* m_mode;
    QCheckBox* m_held;
    QCheckBox* m_agentParty;
    QCheckBox* m_colour;
    QHash<qint64, QVector<Challan>> m_challans;
    QHash<qint64, QString> m_colours;
    QVector<RunRow> m_rows;
    RunReport m_def;
    QVector<Column> m_cols;
    QString m_title;
};

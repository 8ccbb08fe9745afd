#pragma once
// What the order-bale registers share over the order report frame: the firm list read when the
// screen loads (a firm that cannot be read stops a "Mix Firms" run, named), the challan lines of
// the listed lines from this firm or every listed firm in one union, the head with its two
// heading rows (rows 1 to 8 print titles), and the agent and party groups with their totals.
#include "firmlist.h"
#include "orderreportframe.h"
#include "runwriter.h"

class OrderBaleFrame : public OrderReportFrame {
    Q_OBJECT
public:
    QCheckBox* mixFirms() const { return mixFirmTick(); }
    const FirmList& firms() const { return mixFirmList(); }

protected:
    OrderBaleFrame(const QString& name, const QString& caption, QWidget* parent);
    // "Mix Firms" as a row, the firm list read with it (screens without it read none).
    void addMixFirms();

    // Before a run: false (said) when Mix Firms is ticked and the list could not be read.
    bool firmsUsable() const;
    // The union of `perFirm(fno, topenl, tslsh, mtpt)` over this firm (fno 0, plain tables) or
    // the listed firms (fno the index in the list), ordered by `orderBy` over its aliases; empty
    // for an empty list.
    QString challanUnion(const std::function<QString(const QString& fno, const QString& topenl, const QString& tslsh,
                                                     const QString& mtpt)>& perFirm,
                         const QString& orderBy) const;
    const Firm* firmAt(int fno) const;

    // Starts m_rep: `ncols` columns 30 wide, the first heading row's texts and style codes by
    // column, the second row's headings.
    void startBaleReport(int ncols, const QVector<QPair<int, QString>>& bands, const QStringList& headings,
                         const QString& title);
    // The agent and party groups: headings "name, city" of the row's keys 2 and 3 (keys 0 and 1
    // the ids), totals from `total(label, sums)`, the agent's total before the party's.
    static RunReport agentPartyRuns(const std::function<QVariantList(const QString&, const RunTotals&)>& total);

};

#pragma once
// The TDS reports of deposited challans: the deposit register and summary ("TDS Deposited"),
// and the 26Q return workbook filled from a template ("TDS 26Q").
#include "reportscreen.h"
#include "tdsregister.h"
#include "tdsreports.h"
#include "xmlobj.h"

class QButtonGroup;
class QCheckBox;
class XlWorkbook;

class QListWidget;
class dropdownlst;

class rpttdsregister : public ReportScreen {
    Q_OBJECT
public:
    explicit rpttdsregister(QWidget* parent = nullptr);
    ~rpttdsregister() override;
    QListWidget* regType;
    dropdownlst* masList;
    QCheckBox* isSummary;
    QCheckBox* genChallan;
    // The ids of the ticked parties, by name.
    QList<qint64> tickedParties() const;
    // Ticks or clears a party of the list (as Space does); false when it is not listed.
    bool setTicked(qint64 party, bool ticked);
    // The challans the last View generated.
    const TdsGeneration& lastGeneration() const { return m_generation; }

protected:
    Outcome run(bool view) override;

private:
    Outcome registerListing(bool pending);
    Outcome summaryListing(bool pending);
    void startReport(const QString& title, const QStringList& heads, const QStringList& codes, const QList<int>& widths);
    xmlobj m_rep;
    TdsGeneration m_generation;
};

class rpttdsdeposit : public ReportScreen {
    Q_OBJECT
public:
    explicit rpttdsdeposit(QWidget* parent = nullptr);
    // "Register" is the view, "Summary" the other button.
    btn* summaryButton() const { return printButton(); }
    const xmlobj& report() const { return m_rep; }

protected:
    Outcome run(bool view) override;

private:
    void writeRegister(const std::vector<TdsDepositLine>& lines);
    void writeSummary(const std::vector<TdsDepositSum>& sums);
    void startReport(const QString& title, const QStringList& heads, const QList<int>& widths);
    xmlobj m_rep;
};

class rpttds_26q : public ReportScreen {
    Q_OBJECT
public:
    explicit rpttds_26q(QWidget* parent = nullptr);
    QButtonGroup* styleChoice;
    QCheckBox* includeZero;
    // The filled copy of the last run.
    QString lastFile() const { return m_file; }

protected:
    Outcome run(bool view) override;

private:
    QString m_file;
};

// Fills the template's sheets with the return's rows (nothing but the deductor's cells when there
// is no deductee row); false with the missing sheet named in `why`.
bool fillReturn26q(XlWorkbook& wb, Return26qStyle style, const Return26qData& data, QString* why);

void registerTdsReportScreens();

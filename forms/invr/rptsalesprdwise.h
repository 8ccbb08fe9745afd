#pragma once
// The quality-wise sales analysis: for the chosen quality by agent, party, bill and cut; for
// every quality by cut, by packing and as a bale register. Each type one ordered statement,
// folded into runs of lines where the report shows runs, walked by writeRuns.
#include "reportscreen.h"
#include "xmlobj.h"

class QListWidget;
class dropdownlst;

class rptsalesprdwise : public ReportScreen {
    Q_OBJECT
public:
    explicit rptsalesprdwise(QWidget* parent = nullptr);
    ~rptsalesprdwise() override;

    static QStringList typeCaptions();
    int reportType() const;     // 0: none chosen
    void setReportType(int type);
    dropdownlst* qualityPicker() const { return m_quality; }
    QListWidget* typeList() const { return m_type; }
    // "NAME - " and the quality's cut as 6 characters, of the chosen quality.
    QString qualityHeading() const;
    xmlobj& report() { return m_rep; }

protected:
    Outcome run(bool view) override;

private:
    qint64 qualityId() const;
    Outcome write(int type);

    dropdownlst* m_quality;
    QListWidget* m_type;
    xmlobj m_rep;
};

void registerQualityAnalysisScreen();

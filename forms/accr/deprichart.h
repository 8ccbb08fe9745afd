#pragma once
// The depreciation chart: the rates of the fixed assets typed on the rates screen, the year's
// depreciation of each worked out and printed, and on request posted as the one voucher of the
// depreciation book that replaces the book's rows of the year; a second command removes them.
#include "depreciation.h"
#include <QDialog>

class QRadioButton;
class btn;
class mygrid;
class txt;

// The rates of the chart's assets, typed straight into the working table `masdep`.
class deprichartpercentfeed : public QDialog {
    Q_OBJECT
public:
    explicit deprichartpercentfeed(QWidget* parent = nullptr);
    mygrid* grid() const { return m_grid; }

private:
    mygrid* m_grid;
};

class deprichart : public QDialog {
    Q_OBJECT
public:
    explicit deprichart(QWidget* parent = nullptr);
    ~deprichart() override;

    QRadioButton* postYes() const { return m_yes; }
    QRadioButton* postNo() const { return m_no; }
    txt* postDateBox() const { return m_date; }
    btn* viewButton() const { return m_view; }
    btn* deleteButton() const { return m_delete; }

    // View: the chart, its rates, its report and, with Yes, the posting. False when it stopped
    // (said) before the report was written.
    bool view();
    // Delete Old Posted Entries.
    void deleteOld();
    // The last chart worked out and the workbook written of it.
    const depreciation::Chart& lastChart() const { return m_chart; }
    const QString& lastReport() const { return m_report; }

    static const QString kWorkTable;

private:
    bool fillRates(const QVector<depreciation::Asset>& assets);
    void readRates(QVector<depreciation::Asset>& assets);
    bool writeReport(const depreciation::Chart& c);
    void postChart(const depreciation::Chart& c, const QString& accountName);
    bool postingYear(QDate* from, QDate* to) const;

    QRadioButton* m_yes;
    QRadioButton* m_no;
    txt* m_date;
    btn* m_view;
    btn* m_delete;
    btn* m_exit;
    depreciation::Chart m_chart;
    QString m_report;
};

#pragma once
// Account schedules: the list "Schedule Master" with its details, alternate schedule and printed
// list, and the entry screen. Every Save and the Exit of the entry screen rebuild the debtor
// and creditor schedule lists.
#include "schedulebase.h"

struct ListReport;

class massch : public ScheduleListBase {
    Q_OBJECT
public:
    explicit massch(QWidget* parent = nullptr);
    // "Print List": the report written as a workbook; its file in `file`.
    bool printList(QString* file = nullptr);
    static ListReport listReport();

protected:
    void fillDetails() override;
};

class masschadd : public ScheduleEntryBase {
    Q_OBJECT
public:
    explicit masschadd(QWidget* parent = nullptr);
    QComboBox* typeField() const { return m_schtype; }
    QComboBox* tdsField() const { return m_tds; }
    void done(int result) override;

protected:
    void clearFields() override;
    void fillFields(ResultSet* row) override;
    void collect(ValueBag& bag) const override;
    void afterAdd() override;

private:
    QComboBox *m_schtype, *m_tds;
};

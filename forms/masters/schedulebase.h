#pragma once
// What account schedules (msch) and main schedules (mmsch) share: the eight heads and sides of
// the entry screens, both ways; the list's detail panel with the alternate-schedule picker and
// its two commands; and the entry fields of name, head, annexure and order.
#include "masterbase.h"
#include <QVector>

class QComboBox;
class QLineEdit;

struct ScheduleHead {
    QString caption;
    QString type;       // A liabilities, B assets, C trading account, D profit and loss account
    QString subtype;    // under C and D: A debit side, B credit side, C gross profit or profit transfer
};
// The choices 1 to 8, in the entry screens' order.
const QVector<ScheduleHead>& scheduleHeads();
// The choice (1 to 8) of a stored head and side: B 1, A 2, C and D the row of their side, and
// an empty (or unknown) side the head's debit side. A row with no known head shows the first.
int scheduleHeadChoice(const QString& type, const QString& subtype);
// The list's words for a head: "Liabilities", "Assets", "Profit & Loss", "Trading A/c"; empty
// for any other letter.
QString scheduleHeadText(const QString& type);

// A whole number of a list row (ids, order), whatever kind the result set holds it as.
qint64 wholeNumber(const QVariant& v);

inline const QString kAltScheduleDeleted = QStringLiteral("Alter Schedule Deleted, Trial Balance Error");

class ScheduleListBase : public MasterListBase {
    Q_OBJECT
public:
    explicit ScheduleListBase(const MasterDef& def, QWidget* parent = nullptr);

    // "Save Alter Schedule": the current row's alternate becomes the picker's schedule.
    // "Clear Alter Schedule": the current row has none. False when nothing was written.
    bool saveAlternate();
    bool clearAlternate();

    dropdownlst* picker() const { return m_picker; }

protected:
    void rowChanged() override;
    // The subclass's own details of the current row.
    virtual void fillDetails() {}

private:
    bool setAlternate(qint64 altid, const QString& altname);
    void reloadPicker();
    QString pickerRows() const;

    QString m_pickerAlias;
    QString m_pickerRows;       // the list rows the picker was last filled from
    dropdownlst* m_picker = nullptr;
};

class ScheduleEntryBase : public MasterEntryBase {
    Q_OBJECT
public:
    explicit ScheduleEntryBase(const MasterDef& def, const QString& heading, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return m_name; }
    QComboBox* headField() const { return m_head; }
    QLineEdit* anexField() const { return m_anex; }
    QLineEdit* orderField() const { return m_order; }

protected:
    void clearFields() override;
    void fillFields(ResultSet* row) override;
    QString typedName() const override;
    QWidget* nameBox() const override;
    void clearName() override;
    // Name, head and side, annexure and order; on Add also the empty alternate, balance figures
    // and tick, which an edit leaves as stored.
    void collect(ValueBag& bag) const override;
    // A choice box of the subclass's own.
    QComboBox* choice(const char* name, const QStringList& items);
    // Tab and Enter go through `fields` in this order and on to Save.
    void fieldOrder(const QList<QWidget*>& fields);

private:
    QLineEdit *m_name, *m_anex, *m_order;
    QComboBox* m_head;
};

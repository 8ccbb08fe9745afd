#pragma once
// The unit selection: the way into the work recorded per process unit. The user picks a unit;
// Continue opens the list that fits the menu id, the unit's kind and the company's cost-with-
// trade mode, by one table of cases, and this screen stays underneath.
#include <QDialog>
#include <QVector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class btn;
class dropdownlst;

// One case of Continue: the menu id, the mode it needs, the unit kinds it takes (empty: any)
// and the screen it opens (empty: nothing, and no message).
struct UnitCase {
    enum class Mode { Any, WithTrade, WithoutTrade };
    const char* menu;
    Mode mode;
    QVector<int> utypes;
    const char* module;
    bool needsProcessType = false;      // a mercerise process type must be chosen first
};
const QVector<UnitCase>& unitCases();
// The first case that holds; nullptr when none does.
const UnitCase* chooseUnitCase(const QString& menu, bool withTrade, int utype);
// Shown in place of an empty list: no working unit is made yet, and where one is made.
QString noUnitText();

class invunitslc : public QDialog {
    Q_OBJECT
public:
    explicit invunitslc(QWidget* parent = nullptr);
    ~invunitslc() override;

    void listUnits();
    // Moving to another unit: Continue offered, the process-type group shown for Mercerise.
    void unitChanged();
    // Leaving the list: the chosen id copied into the unit-code box.
    void unitLeft();
    // The module opened (empty when nothing was opened).
    QString cmdContinue();

    const QString& menuid() const { return m_menuid; }
    dropdownlst* unitList() const { return m_units; }
    QCheckBox* autoGenBox() const { return m_autogen; }
    QGroupBox* processGroup() const { return m_typeBox; }
    QLabel* noUnitLabel() const { return m_noUnit; }
    QButtonGroup* processTypes() const { return m_types; }
    btn* continueButton() const { return m_continue; }
    btn* exitButton() const { return m_exit; }

    // Left through Exit only.
    void reject() override {}

protected:
    void showEvent(QShowEvent* e) override;

private:
    qint64 chosenId();
    int utypeOf(qint64 id) const;
    QString nameOf(qint64 id) const;

    QString m_menuid;
    dropdownlst* m_units = nullptr;
    qint64 m_unitCode = 0;              // the hidden unit-code box
    QCheckBox* m_autogen = nullptr;
    QGroupBox* m_typeBox = nullptr;
    QLabel* m_noUnit = nullptr;
    QButtonGroup* m_types = nullptr;
    btn* m_continue = nullptr;
    btn* m_exit = nullptr;
    bool m_listed = false;
};

void registerUnitSelection();

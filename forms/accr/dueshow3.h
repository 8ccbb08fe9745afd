#pragma once
// The outstanding screen: the dues of one filter entry at a time (a party, agent, area,
// account group, schedule or agent group) from the rows gathered once at opening, the step to
// the next entry with dues, and the prints. The options come from the outstanding options
// (HandOver::dueopts) when the screen is built.
#include "dueprint.h"
#include "dueshowbase.h"

class dueshow3 : public DueShowBase {
    Q_OBJECT
public:
    explicit dueshow3(QWidget* parent = nullptr);

    // The filter list of a kind: its label and its statement (ordered by name).
    static QString listLabel(const QString& kind);
    static QString filterSql(const QString& kind, bool rcvbl);

    // Show: the lines of the current entry (of every entry in filter group summary).
    bool showEntry() override;
    // Print: the layout of the options and check boxes.
    DueLayout printLayout() const;
    bool print();
    DuePrintFacts printFacts() const;

    lbl* phoneLabel() const { return m_phone; }

protected:
    // A member of the family whose gathering follows the policy of `kind`.
    dueshow3(QWidget* parent, DueKind kind, const QString& name);

private:
    void loadFilterList();
    void bindGrid();

    lbl* m_phone = nullptr;
    QCheckBox *m_nameOrder = nullptr, *m_dmp = nullptr, *m_dmpPartyTotal = nullptr;
};

// The outstanding screen whose gathering adds this firm's pending debit notes ("Dr Note in Bill
// List" without "Mix Firm Outstanding").
class dueshow3_drnote : public dueshow3 {
    Q_OBJECT
public:
    explicit dueshow3_drnote(QWidget* parent = nullptr);
};

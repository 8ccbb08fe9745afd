#pragma once
// Item master screens whose entry is a plain table of fields, and the pieces the other item
// masters share: the lists that ignore Edit, Del and "User Detail" while empty, and the lookup
// of a master's rows on an entry screen.
#include "lookups.h"
#include "masterbase.h"
#include <QVector>
#include <functional>

class Connection;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class dropdownlst;

// One field of an entry screen, bound to its column through the entry base (column NAME
// writes NAME1).
struct ItemField {
    enum Kind {
        Text,       // as typed
        Upper,      // letters turned to capitals as they are typed
        Number,     // `len` whole digits and `dec` decimals; empty is 0
        Check,      // a tick
        Choice,     // the comma list `choices`, stored as `first`, first + 1, ...
        Own,        // a control of the screen's own making, which fills and reads it itself
    };
    const char* column;
    const char* caption;        // nullptr: no caption of its own, under the field above
    Kind kind = Text;
    int len = 0;                // Text, Upper: most characters (0: the catalogue's width)
    int dec = 0;
    // On an add, where the base's start (empty, 0, unticked, first entry) is not the master's:
    // the text or number, "1" ticked, the stored value of a choice. A choice whose start is
    // empty starts with no entry chosen, stores 0 and shows a stored value outside it as none.
    const char* start = nullptr;
    const char* choices = "";
    int first = 1;
};

// The list screen of an item master: Edit, Del and "User Detail" do nothing on an empty list
// once the rights check has passed.
class ItemList : public MasterListBase {
    Q_OBJECT
public:
    explicit ItemList(const QString& list, QWidget* parent = nullptr);

protected:
    bool mayEdit() override { return rowCount() > 0; }
    bool mayDelete() override { return rowCount() > 0; }
};

// The entry screen of a field table: the controls are the entry base's bound fields, laid out
// in the table's order. The heading is the master's title, with "Addition" or "Modification"
// beside it where the master shows it.
class FieldEntry : public MasterEntryBase {
    Q_OBJECT
public:
    using OwnControl = std::function<QWidget*(const QString& column)>;
    FieldEntry(const QString& entry, const QVector<ItemField>& fields, const QString& title, bool withMode,
               QWidget* parent = nullptr, const OwnControl& own = {});
    // The control of a column.
    QWidget* field(const QString& column) const;

protected:
    void clearFields() override;
    void fillFields(ResultSet* row) override;

private:
    QVector<ItemField> m_defs;
    QVector<QWidget*> m_widgets;
};

// The product code test of a save: a code that is not blank and that another row (id not
// `exceptId`) has too is refused with " Already Exists" and the focus goes to it. False when
// the save must stop.
bool productCodeFree(const MasterDef& def, QLineEdit* code, qint64 exceptId);

// A list value as a panel shows it: a number without trailing zeros, a text trimmed.
QString cellText(const QVariant& v);

// The company connection of the item screens.
Connection* companyDb();

// A window with a title bar and its caption, without a close box.
void titledWindow(QDialog* d, const QString& caption);

// A list of the names of a fixed list in alphabetical order, each holding its place in the list
// itself; no entry chosen at first.
QComboBox* positionedChoice(QWidget* parent, const QString& name, const QString& commaList);
// The place of the chosen entry (0: none) and the choice of a place.
int choicePosition(const QComboBox* c);
void setChoicePosition(QComboBox* c, int position);

// The bulk water-cess panel of the product and marka lists: the tick that shows the box with
// the rates per than and per meter, and the box's button.
struct WaterCessPanel {
    QCheckBox* tick = nullptr;
    QGroupBox* box = nullptr;
    QLineEdit* perThan = nullptr;
    QLineEdit* perMeter = nullptr;
};
WaterCessPanel addWaterCessPanel(QWidget* parent, QVBoxLayout* side, const QString& buttonCaption, const std::function<void()>& run);
// The two questions, then every row of the master's table updated by the shared procedure and
// "<word> master updated". `word` is the master in the messages ("Product", "Marka").
bool runWaterCess(const MasterDef& def, const QString& word, const WaterCessPanel& panel);

// The read-only panel of an item list: a label for each of the `count` rows (column, caption),
// named lblp<column>; and the panel's texts joined by "|".
QVector<QLabel*> addLabelPanel(QWidget* parent, QVBoxLayout* side, const char* const (*rows)[2], int count);
QString labelsText(const QVector<QLabel*>& labels);

// The field tables of the item master entry screens, the small entries built from them, and the
// registration of every item master screen.
#include "itemscreens.h"
#include "masmarka.h"
#include "masprd.h"
#include "masstamp.h"
#include "screens.h"
#include <QCheckBox>
#include <QLineEdit>

namespace {

using K = ItemField;

// Each line gives the column, caption, kind, length or digits, decimals, start value, choices and
// the number of the first choice. A null caption puts the field in without a label, as with the
// second address line, and a length of 0 on a text field takes the length from the catalogue.
const QVector<ItemField> kContractor = {
    {"name", "Contracter Name", K::Upper},
    {"shrtnm", nullptr, K::Upper, 4},
    {"add1", "Address", K::Upper},
    {"add2", nullptr, K::Upper},
    {"city", "City", K::Upper},
    {"phone", "Phone 1", K::Upper},
    {"phone2", "Phone 2", K::Upper},
};
// The start value "1" makes clearFields() tick the stock box; fields without a start value keep
// what the base class gives them.
const QVector<ItemField> kGroup = {
    {"name", "Group", K::Upper},
    {"shrtnm", "Shortname", K::Upper, 10},
    {"stkupd", "Stock Maintain", K::Check, 0, 0, "1"},
    {"shortage", "Shortage for Cloth Group", K::Number, 2, 2},
    {"hsncode", "HSN CODE(GOODS) / SERVICE CODE(JOBWORK)", K::Text, 8},
    {"sdesc", "Short Description in GST", K::Upper, 20},
};
// The choices count from 0 here, so the start value 1 selects index 1 - 0 = 1, which is "Y".
const QVector<ItemField> kMake = {
    {"name", "Make Name", K::Upper, 30},
    {"ininv", "Print name in invoice", K::Choice, 0, 0, "1", "N,Y", 0},
};
// An empty start value is not the same as none: it makes the water cess choice start with nothing
// selected, and fillFields() also shows a stored number outside the list as nothing selected.
const QVector<ItemField> kPacking = {
    {"name", "Pack Name", K::Upper},
    {"rate", "Rate", K::Number, 7, 2},
    {"arate", "Rate 2", K::Number, 7, 2},
    {"jobgrp", "Job Group", K::Number, 2, 0},
    {"wcess", "Water Cess Applicable  for jobwork company only", K::Choice, 0, 0, "", "Yes,No"},
};
const QVector<ItemField> kComplimentary = {
    {"name", "Name", K::Upper},
    {"tpcs_frm", "Than From", K::Number, 6, 2},
    {"tpcs_to", "Than To", K::Number, 6, 2},
    {"ppcs_frm", "PCS From", K::Number, 6, 2},
    {"ppcs_to", "PCS To", K::Number, 6, 2},
};
const QVector<ItemField> kGodown = {
    {"name", "Godown Name", K::Upper, 30},
    {"isfolding", "&Folding Godown", K::Check},
};
// The stock method has a null start value, so clearFields() leaves that choice as the base class
// set it.
const QVector<ItemField> kStage = {
    {"name", "Name of Stage", K::Upper, 30},
    {"stage", "Sequence No of Stage", K::Number, 2, 0},
    {"inward", "Stock Method", K::Choice, 0, 0, nullptr, "Inward,Outward"},
    {"stname", "Unit Name", K::Upper, 15},
    {"isbatchwise", "Batch/Lot Wise In & Out", K::Check},
};
const QVector<ItemField> kChart = {
    {"name", "Chart Name", K::Upper},
};

// Describes an entry that needs no code of its own. With withMode the heading also says whether a
// record is being added or modified.
struct PlainEntry {
    const char* entry;
    const QVector<ItemField>* fields;
    const char* title;
    bool withMode;
};
// Read by makeItemEntry() and by the registration, so one new line here both registers an entry
// and makes it buildable. Its name must also be known to masterDef(), which FieldEntry
// dereferences.
const PlainEntry kPlainEntries[] = {
    {"mascontadd", &kContractor, "Contracter Master", false},
    {"mascmpadd", &kMake, "Make Master", false},
    {"maspackadd", &kPacking, "Pack / Size Master", true},
    {"mascompiadd", &kComplimentary, "Complimentry Master", true},
    {"maschartadd", &kChart, "Chart Master", true},
};

// T needs a constructor callable without arguments. The screen is created when the factory runs,
// not at registration.
template <typename T>
void screen(const QString& name)
{
    registerScreen(QStringLiteral("forms\\masters\\") + name, [] { return std::unique_ptr<QDialog>(new T); });
}

// The path is the name the screen is opened by, while row names the master definition, and the two
// may differ. Both texts are captured by value because the factory runs later. An empty caption
// leaves the window as ItemList made it.
void list(const QString& path, const char* row, const QString& caption = {})
{
    registerScreen(QStringLiteral("forms\\masters\\") + path, [row = QString::fromLatin1(row), caption] {
        auto d = std::make_unique<ItemList>(row);
        if (!caption.isEmpty()) titledWindow(d.get(), caption);
        return std::unique_ptr<QDialog>(std::move(d));
    });
}

} // namespace

// Finds the entry without regard to case and returns null for an unknown name. The stage entry is
// handled apart because it needs its own window title and a changed focus policy.
std::unique_ptr<QDialog> makeItemEntry(const QString& entry)
{
    for (const PlainEntry& p : kPlainEntries)
        if (entry.compare(QLatin1String(p.entry), Qt::CaseInsensitive) == 0)
            return std::make_unique<FieldEntry>(entry, *p.fields, QString::fromLatin1(p.title), p.withMode);
    if (entry.compare(QLatin1String("mascstkstageadd"), Qt::CaseInsensitive) == 0) {
        auto d = std::make_unique<FieldEntry>(entry, kStage, QString(), false);
        titledWindow(d.get(), QStringLiteral("Cloth Stock Stage Master (Add/Edit)"));
        // The tick is reached by the mouse, not by Tab.
        d->field(QStringLiteral("isbatchwise"))->setFocusPolicy(Qt::ClickFocus);
        return d;
    }
    return nullptr;
}

masfomadd::masfomadd(QWidget* parent) : FieldEntry(QStringLiteral("masfomadd"), kGroup, QStringLiteral("Product Group"), false, parent)
{
    // The short name follows the whole name as it is typed; it can be typed over afterwards.
    auto* name = static_cast<QLineEdit*>(field(QStringLiteral("name")));
    // The casts hold because both columns are of kind Upper in kGroup, for which FieldEntry calls
    // textField(). Changing their kind or removing them there breaks this constructor.
    auto* shrt = static_cast<QLineEdit*>(field(QStringLiteral("shrtnm")));
    // textEdited reports typing only, not setText(), so filling the form from a stored record does
    // not overwrite its short name. With a limit of 10, typing "COTTON SUITING" gives "COTTON
    // SUI".
    connect(name, &QLineEdit::textEdited, shrt, [shrt](const QString& t) { shrt->setText(t.left(shrt->maxLength())); });
}

masgdwnadd::masgdwnadd(QWidget* parent) : FieldEntry(QStringLiteral("masgdwnadd"), kGodown, QString(), false, parent)
{
    titledWindow(this, QStringLiteral("Godown Masgter"));
}

void masgdwnadd::afterAdd()
{
    // kGodown gives the tick no start value, so FieldEntry::clearFields() does not reset it; it is
    // cleared here before the base class continues.
    static_cast<QCheckBox*>(field(QStringLiteral("isfolding")))->setChecked(false);
    FieldEntry::afterAdd();
}

void registerItemMasterScreens()
{
    for (const PlainEntry& p : kPlainEntries) {
        const QString entry = QString::fromLatin1(p.entry);
        // The factory looks the entry up again by name when it runs, so the captured string is all
        // it needs to keep.
        registerScreen(QStringLiteral("forms\\masters\\") + entry, [entry] { return makeItemEntry(entry); });
    }
    // Registered by itself since the stage entry is not part of kPlainEntries.
    registerScreen(QStringLiteral("forms\\masters\\mascstkstageadd"), [] { return makeItemEntry(QStringLiteral("mascstkstageadd")); });
    screen<masfomadd>(QStringLiteral("masfomadd"));
    screen<masgdwnadd>(QStringLiteral("masgdwnadd"));
    screen<masunitadd>(QStringLiteral("masunitadd"));
    screen<masproc>(QStringLiteral("masproc"));
    screen<masprocadd>(QStringLiteral("masprocadd"));
    screen<masconsprd>(QStringLiteral("masconsprd"));
    screen<masconsprdadd>(QStringLiteral("masconsprdadd"));
    screen<masprd>(QStringLiteral("masprd"));
    screen<masprdadd>(QStringLiteral("masprdadd"));
    screen<masmarka>(QStringLiteral("masmarka"));
    screen<masmarkaadd>(QStringLiteral("masmarkaadd"));
    screen<masstamp>(QStringLiteral("masstamp"));
    screen<masstampadd>(QStringLiteral("masstampadd"));
    // With STAMPNEW the lookups open the marka-stamp screen, whose hand-over and duty are these.
    screen<masstampadd_single>(QStringLiteral("masstampadd_single"));
    screen<masstampadd_single>(QStringLiteral("masstampmarka_add_single"));
    screen<mascolor>(QStringLiteral("mascolor"));
    screen<mascoloradd>(QStringLiteral("mascoloradd"));
    list(QStringLiteral("masCONT"), "mascont");
    list(QStringLiteral("masfom"), "masfom");
    list(QStringLiteral("mascmp"), "mascmp");
    list(QStringLiteral("masunit"), "masunit");
    list(QStringLiteral("maspack"), "maspack");
    list(QStringLiteral("mascompi"), "mascompi");
    list(QStringLiteral("masgdwn"), "masgdwn", QStringLiteral("Godown Master"));
    list(QStringLiteral("mascstkstage"), "mascstkstage", QStringLiteral("Cloth Stock Stage Master"));
    // The chart menu entry opens the chart list.
    list(QStringLiteral("maschart"), "maschart");
    // Both chart paths build the same list from the same definition.
    list(QStringLiteral("maschartmode"), "maschart");
}

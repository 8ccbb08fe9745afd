/*
 * Enters a memo line that is just two rows of description and an amount. Nothing is looked up or
 * calculated here: the boxes are cleared or loaded, checked, and written out as columns, with the
 * amount standing in for the figures a bill line would have.
 */
#include "drshowprdadd_desa.h"

#include "resultset.h"
#include "txt.h"

namespace {

LineEntryConfig desaConfig()
{
    LineEntryConfig c;
    c.objectName = QStringLiteral("drshowprdadd_desa");
    c.fields = {{"desa", "Description", 0, 100}, {"desb", "", 0, 100}, {"amt", "Amount", 1, 2}};
    return c;
}

} // namespace

drshowprdadd_desa::drshowprdadd_desa(QWidget* parent) : MemoLineScreen(desaConfig(), parent) {}

void drshowprdadd_desa::clearLine()
{
    setText(QStringLiteral("desa"), {});
    setText(QStringLiteral("desb"), {});
    setNumber(QStringLiteral("amt"), {});
    box(QStringLiteral("desa"))->setFocus();
}

void drshowprdadd_desa::loadLine()
{
    const QString name = QStringLiteral("drdesaline") + uniq();
    // A line that is not found leaves the boxes unchanged; the result set is released either way.
    if (ResultSet* r = storedLine(name)) {
        setText(QStringLiteral("desa"), r->text(QStringLiteral("desa")).trimmed());
        setText(QStringLiteral("desb"), r->text(QStringLiteral("desb")).trimmed());
        setNumber(QStringLiteral("amt"), decimalOf(r->value(QStringLiteral("amt"))));
    }
    unUSE(name);
    box(QStringLiteral("desa"))->setFocus();
}

QVector<SaveCheck> drshowprdadd_desa::saveChecks()
{
    // The two description rows are judged together, so text in either one is enough: a blank desa
    // with "Freight" in desb passes, while spaces in both are refused.
    return {
        {[this] { return (text(QStringLiteral("desa")) + text(QStringLiteral("desb"))).trimmed().isEmpty(); },
         [] { return QStringLiteral("Description Blank Not Allowed"); }, msg::kError, msg::Icon::Error, box(QStringLiteral("desa"))},
        {[this] { return number(QStringLiteral("amt")).isZero(); }, [] { return QStringLiteral("Amount Zero Not Allowed"); }, msg::kError,
         msg::Icon::Error, box(QStringLiteral("amt"))},
    };
}

void drshowprdadd_desa::lineColumns(LineColumns& cols)
{
    // One amount fills two columns: 250 is stored as short 250.00, interest 0.00 and amt 250.00,
    // so short and interest still add up to amt.
    const QString amt = number(QStringLiteral("amt")).toString(2);
    cols.put(QStringLiteral("enttype"), 0);
    cols.put(QStringLiteral("desa"), text(QStringLiteral("desa")).trimmed());
    cols.put(QStringLiteral("desb"), text(QStringLiteral("desb")).trimmed());
    cols.put(QStringLiteral("short"), amt);
    cols.put(QStringLiteral("amt"), amt);
    cols.put(QStringLiteral("interest"), QStringLiteral("0.00"));
}

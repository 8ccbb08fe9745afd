/*
 * Supplies the fields, product query and pick lists of one despatch line entry to its base class,
 * which does the work, and registers a factory that builds the screen on demand.
 */
#include "invshowgreypgu_prdadd.h"

#include "lookups.h"
#include "numbers.h"
#include "registry.h"

namespace {

QString pguS(const char* s) { return QString::fromLatin1(s); }

LineEntryConfig lotLineConfig()
{
    LineEntryConfig c;
    c.objectName = pguS("invshowgreypgu_prdadd");
    c.variant = LineVariant::Configured;
    c.insertByLineProgram = true;
    c.productSql = pguS("SELECT name, id, id_mgrp FROM mprd ORDER BY name");
    c.productCols = 1;
    c.productWidths = pguS("260");
    c.fields = {{"baleno", "Lot No.", 0, 10}, {"pcs", "Pcs", 1, 0}, {"meter", "Meter", 1, 2}};
    c.lists = {
        {"markalst", "pgumarka", "Marka",
         [](const LineEntryBase& s) {
             // The query takes the product chosen at the moment it runs, so the list has to be
             // queried again once the product changes.
             return QStringLiteral("SELECT name, id FROM mmarka WHERE id_mprd = %1 ORDER BY name").arg(idText(lookupId(s.product())));
         },
         "markamas"},
        {"invRECmas", "pgurecmas", "Goods Receved From Party",
         [](const LineEntryBase&) { return pguS("SELECT name, add1, city, id FROM mas ORDER BY name"); }, "acc", 3, "280,280,150"},
    };
    return c;
}

} // namespace

invshowgreypgu_prdadd::invshowgreypgu_prdadd(QWidget* parent) : invshowgdprdadd(lotLineConfig(), true, parent) {}

void registerInvshowgreypguPrdadd()
{
    registerScreen(pguS("forms\\inv\\invshowgreypgu_prdadd"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invshowgreypgu_prdadd>();
        // When Load fails the dialog is destroyed on return and the caller gets a null pointer.
        if (!s->Load()) return nullptr;
        return s;
    });
}

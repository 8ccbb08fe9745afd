#include "handover.h"
#include <functional>
#include <utility>
#include <vector>

HandOver& handover()
{
    static HandOver h;
    return h;
}

namespace {

// One field by name: how a value is stored and read back.
struct Field {
    const char* name;
    std::function<void(HandOver&, const QVariant&)> put;
    std::function<QVariant(const HandOver&)> get;
};

template <typename T>
Field field(const char* name, T HandOver::*m)
{
    return {name, [m](HandOver& h, const QVariant& v) { h.*m = v.value<T>(); },
            [m](const HandOver& h) { return QVariant::fromValue(h.*m); }};
}

Field screen(const char* name, QPointer<QObject> HandOver::*m)
{
    return {name, [m](HandOver& h, const QVariant& v) { h.*m = v.value<QObject*>(); },
            [m](const HandOver& h) { return QVariant((h.*m) ? (h.*m)->objectName() : QString()); }};
}

const std::vector<Field>& fields()
{
    static const std::vector<Field> f = {
        field("menuid1", &HandOver::menuid1), field("bk1", &HandOver::bk1), field("bksub", &HandOver::bksub),
        field("bkcode21", &HandOver::bkcode21), field("autogen21", &HandOver::autogen21),
        field("unitcd21", &HandOver::unitcd21), field("unitcode21", &HandOver::unitcd21),
        field("unitname21", &HandOver::unitname21), field("blchtype21", &HandOver::blchtype21),
        field("rcvbl21", &HandOver::rcvbl21), field("istb1", &HandOver::istb1), field("lsch1", &HandOver::lsch1),
        field("rsch1", &HandOver::rsch1), field("asch21", &HandOver::asch21), field("grp21", &HandOver::grp21),
        field("addmode21", &HandOver::addmode21), field("ucode21", &HandOver::ucode21),
        field("runmode", &HandOver::runmode), field("uname21", &HandOver::uname21),
        field("fltrstr", &HandOver::fltrstr), field("bksubtyp", &HandOver::bksubtyp),
        field("BkType1", &HandOver::BkType1), field("NewPosting1", &HandOver::NewPosting1),
        field("GdwnCode21", &HandOver::GdwnCode21), field("FoldStockTyp1", &HandOver::FoldStockTyp1),
        field("FoldRectyp1", &HandOver::FoldRectyp1), field("Id_mStage1", &HandOver::Id_mStage1),
        field("StageId1", &HandOver::StageId1),
        field("NonGst1", &HandOver::NonGst1), field("uid21", &HandOver::uid21),
        field("currentUid21", &HandOver::currentUid21), field("showrun", &HandOver::showrun),
        field("LedgerEditMode", &HandOver::LedgerEditMode), field("OlgrEditMode", &HandOver::OlgrEditMode),
        field("euid21", &HandOver::euid21), field("bktype21", &HandOver::bktype21),
        field("bksubtype21", &HandOver::bksubtype21), field("invItemLimit21", &HandOver::invItemLimit21),
        field("invuid21", &HandOver::invuid21), field("bkSub21", &HandOver::bkSub21),
        field("sipbkcode21", &HandOver::sipbkcode21),
        field("PurUid21", &HandOver::PurUid21),
        field("TptCopyPrint", &HandOver::TptCopyPrint),
        field("bk21", &HandOver::bk21), field("bkname", &HandOver::bkname), field("unq21", &HandOver::unq21),
        field("payrec21", &HandOver::payrec21), field("showmode", &HandOver::showmode),
        field("UidToJump", &HandOver::UidToJump),
        field("cbrep", &HandOver::cbrep), field("month21", &HandOver::month21),
        field("MasAliaName", &HandOver::MasAliaName), field("Cols", &HandOver::Cols), field("ColWdths", &HandOver::ColWdths),
        field("Title2Disp", &HandOver::Title2Disp),
        field("defaopt21", &HandOver::defaopt21), field("olduid1", &HandOver::olduid1),
        field("ouid21", &HandOver::ouid21), field("iscancel21", &HandOver::iscancel21),
        field("issettle21", &HandOver::issettle21), field("lrinvuid21", &HandOver::lrinvuid21),
        field("SrchUid21", &HandOver::SrchUid21), field("PzrUid", &HandOver::PzrUid),
        field("callfrominv", &HandOver::callfrominv),
        field("invflh", &HandOver::invflh), field("invfll", &HandOver::invfll), field("option1", &HandOver::option1),
        field("isAssort21", &HandOver::isAssort21), field("isDispatch21", &HandOver::isDispatch21),
        field("isCancel21", &HandOver::isCancel21), field("isVat47", &HandOver::isVat47),
        field("runType", &HandOver::runType),
        screen("callFromForm1", &HandOver::callFromForm1), screen("formName1", &HandOver::formName1),
        field("code21", &HandOver::code21), field("addmode", &HandOver::addmode),
        field("frmmaster", &HandOver::frmmaster), field("invkalias", &HandOver::invkalias),
        field("copyolddata", &HandOver::copyolddata), field("dbname1", &HandOver::dbname1),
        field("old_prd_id", &HandOver::old_prd_id), field("id_mprdNew", &HandOver::id_mprdNew), field("mas21", &HandOver::mas21),
        field("prd21", &HandOver::prd21), field("pack21", &HandOver::pack21), field("PrdId1", &HandOver::PrdId1),
        field("prdcode21", &HandOver::prdcode21), field("id_mas21", &HandOver::id_mas21),
        field("id_magt21", &HandOver::id_magt21), field("id_magm21", &HandOver::id_magm21),
        field("id_mtpt21", &HandOver::id_mtpt21), field("name21", &HandOver::name21), field("id21", &HandOver::id21),
        field("id_mbook21", &HandOver::id_mbook21), field("id_mstcat21", &HandOver::id_mstcat21),
        field("id_mpack21", &HandOver::id_mpack21), field("id_mchart21", &HandOver::id_mchart21),
        field("id_mclr1", &HandOver::id_mclr1), field("id_mprd21", &HandOver::id_mprd21),
        field("id_mmarka21", &HandOver::id_mmarka21),
        field("bksub21", &HandOver::bksub21), field("old_recuid", &HandOver::old_recuid),
        field("id_munit21", &HandOver::id_munit21), field("date21", &HandOver::date21),
        field("idmas21", &HandOver::idmas21), field("idmtdsnt21", &HandOver::idmtdsnt21),
        field("Gstdata1", &HandOver::Gstdata1), field("opbal21", &HandOver::opbal21), field("opt1", &HandOver::opt1),
    };
    return f;
}

} // namespace

bool HandOver::set(const QString& name, const QVariant& value)
{
    const QString f = name.trimmed();
    // The name as spelt first: isCancel21 and iscancel21 are two fields.
    for (const Field& x : fields())
        if (f == QLatin1String(x.name)) {
            x.put(*this, value);
            return true;
        }
    for (const Field& x : fields())
        if (f.compare(QLatin1String(x.name), Qt::CaseInsensitive) == 0) {
            x.put(*this, value);
            return true;
        }
    return false;
}

QVariantMap HandOver::toMap() const
{
    QVariantMap m;
    for (const Field& x : fields()) m.insert(QString::fromLatin1(x.name), x.get(*this));
    return m;
}

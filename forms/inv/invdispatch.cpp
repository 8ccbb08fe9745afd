/*
 * Decides which list screen opens for a chosen inventory book, as an ordered table of conditions
 * paired with a screen's module path. The order carries meaning: special cases stand above the
 * general rules they overlap, and the last rule has no conditions, so it catches whatever is left.
 * An empty path is an answer too, saying that the combination opens nothing. invBookRules() hands
 * the table to the book selection, which applies it.
 */
#include "invdispatch.h"

namespace {

using namespace bookrule;

// Put a new rule above any broader one that would also match. For menu chtoinv, subtype SIP and
// challan method 1, a book on the new method gets duechallantoinv_new_trading; without it,
// business type 4 gets ffprpt_to_inv and type 3 gets duechallantoinv_2. With method 3 and
// COSTCENTER on but GMTRCOSTLOT off, neither bulkgen rule fits, so a book of kind 2 reaches the
// _cost screen and a type 3 business with another kind falls to duechallantoinv_2. The empty paths
// close a group: business type 8 with an unlisted menu stops there instead of reaching the final
// invshow rule.
QVector<BookRule> build()
{
    // These two terms go together through the whole challan block. Menu chtoinv with another
    // subtype passes over the block and is settled further down: FGR gives invshow_new, and a
    // subtype with no rule of its own gives invshow unless the book uses the new method.
    const BookTerm chtoinv = menu({"chtoinv"}), sip = sub({"SIP"});
    return {
        // Cloth stock entries of the chosen book and stage, whatever the business type.
        rule({menu({"tjcsent"}), sub({"CSE"})}, "forms\\inv\\invshowgrey_cse"),
        // Yarn and fabric agencies have lists of their own, whatever the menu.
        rule({bus({5})}, "forms\\inv\\yarn\\ag_invshow"),
        rule({bus({7})}, "forms\\inv\\agt_invshow"),
        // Chemical companies.
        rule({bus({8}), menu({"salinv"})}, "forms\\inv\\invshowpur"),
        rule({bus({8}), menu({"incombill"}), btype({3})}, "forms\\inv\\invshowpur"),
        rule({bus({8}), menu({"supothret", "gwdisu", "gwdrec", "gwd_ret", "chemopb"})}, "forms\\inv\\invshowpur"),
        rule({bus({8})}, ""),

        // Challans to invoice.
        rule({bus({16}), chtoinv, sip, num("FLTCHTOINV", 1), chToInv(0)}, "forms\\inv\\duechallantoinv"),
        rule({bus({16}), chtoinv, sip, chToInv(3)}, "forms\\inv\\duechallantoinv_maswise_bulkgen"),
        rule({bus({16}), chtoinv, sip}, "forms\\inv\\felt_invgen"),
        rule({chtoinv, sip, busAtMost(6), chToInv(1), newMethod()}, "forms\\inv\\duechallantoinv_new_trading"),
        // Felt finishing bills its party reports instead, unless the book names another method.
        rule({bus({4}), chtoinv, sip, chToInv(1)}, "forms\\inv\\ffprpt_to_inv"),
        rule({chtoinv, sip, busAtMost(6), chToInv(1)}, "forms\\inv\\duechallantoinv_2"),
        rule({chtoinv, sip, busAtMost(6), off("COSTCENTER"), chToInv(3)}, "forms\\inv\\duechallantoinv_maswise_bulkgen"),
        rule({chtoinv, sip, busAtMost(6), on("COSTCENTER"), chToInv(3), on("GMTRCOSTLOT")},
             "forms\\inv\\duechallantoinv_maswise_bulkgen"),
        rule({chtoinv, sip, busAtMost(6), chToInv(4)}, "forms\\inv\\duechallantoinv_maswise_bulkgen_sel_book"),
        rule({chtoinv, sip, busAtMost(6), on("COSTCENTER"), btype({2})}, "forms\\inv\\duechallantoinv_maswise_bulkgen_cost"),
        rule({bus({4}), chtoinv, sip}, "forms\\inv\\ffprpt_to_inv"),
        rule({chtoinv, sip, busAtMost(6)}, "forms\\inv\\duechallantoinv_2"),

        rule({menu({"yarnsouda"})}, "forms\\inv\\invshowyarn_souda"),
        rule({menu({"yarndorec"})}, "forms\\inv\\invshowyarn_dorec"),
        rule({menu({"yarndoisu"})}, "forms\\inv\\invshowyarn_doissue"),
        rule({menu({"foldreg"})}, "forms\\inv\\invshow_folding"),
        rule({menu({"challan", "salinv"}), btype({3}), newMethod()}, "forms\\inv\\invshow_new"),
        rule({menu({"challan", "salinv"}), btype({3})}, "forms\\inv\\invshowgreysales"),
        rule({menu({"tfltrpt"})}, "forms\\inv\\invfeltrpt"),
        rule({menu({"salessouda", "greysouda"})}, "forms\\inv\\invshowgrey_souda"),
        rule({menu({"incombill"}), btype({4})}, "forms\\inv\\invshowpur_tds"),
        rule({menu({"incombill"}), btype({3})}, "forms\\inv\\invshowpur"),
        rule({menu({"supothret"})}, "forms\\inv\\invshowpur"),
        rule({menu({"incombill"}), btype({0, 1, 2, 5}), newMethod()}, "forms\\inv\\invshow_new_grey"),
        rule({menu({"incombill"}), btype({0, 1, 2, 5})}, "forms\\inv\\invshowgrey"),
        rule({menu({"pchallan"}), btype({2})}, "forms\\inv\\invshowgrey"),
        rule({menu({"pchallan"}), btype({3})}, "forms\\inv\\invshowpur"),
        rule({menu({"ffpdiscvch"})}, "forms\\inv\\ffp_discv"),
        rule({menu({"drndealer"}), newMethod()}, "forms\\inv\\invshow_new"),
        rule({menu({"drndealer"})}, "forms\\inv\\invshow"),
        rule({menu({"crdrdealer"}), bus({4})}, "forms\\inv\\ffp_claim"),
        rule({menu({"crdrdealer"}), newMethod()}, "forms\\inv\\invshow_new"),
        rule({menu({"crdrdealer"})}, "forms\\inv\\invshow"),
        rule({menu({"drnotedeal"})}, "forms\\inv\\drshow"),
        rule({menu({"partycrdr", "supcrn"}), newMethod(), btypeAtMost(2)}, "forms\\inv\\invshow_new_grey"),
        rule({menu({"partycrdr", "supcrn"}), newMethod(), btype({3})}, "forms\\inv\\invshowpur"),
        rule({menu({"partycrdr", "supcrn"}), newMethod(), btype({5})}, "forms\\inv\\invshow_new_grey"),
        rule({menu({"partycrdr", "supcrn"}), newMethod()}, ""),
        rule({menu({"partycrdr", "supcrn"})}, "forms\\inv\\invshowgrey"),
        rule({menu({"partyjob", "goodsdesp", "greyreturn", "opstk", "phrrec"})}, "forms\\inv\\invshowgrey"),
        rule({menu({"zeroasso", "shichl"}), newMethod()}, "forms\\inv\\invshow_new"),
        rule({menu({"zeroasso", "shichl"})}, "forms\\inv\\invshow"),
        rule({menu({"gwdisu", "gwdrec", "gwd_ret", "chemopb"})}, "forms\\inv\\invshowpur"),
        rule({menu({"unitgd"}), on("COSTANDLOT")}, "forms\\inv\\invshowgreypgu"),
        rule({menu({"unitgd"}), on("FIFOGDISSUE")}, "forms\\inv\\invshowgrey_pgu_fifo"),
        rule({menu({"unitgd"})}, "forms\\inv\\invshowgrey"),
        rule({menu({"fltrptadd"})}, "forms\\inv\\feltmem_rptgen"),
        rule({menu({"salinv"}), btype({4, 6})}, "forms\\inv\\invshowpur"),
        rule({sub({"FGR"})}, "forms\\inv\\invshow_new"),
        rule({newMethod()}, "forms\\inv\\invshow_new"),
        rule({sub({"TGR", "TGI"})}, "forms\\inv\\invshow_new"),
        rule({}, "forms\\inv\\invshow"),
    };
}

} // namespace

// The reference stays valid until the program ends, so callers can hold it without copying the
// table.
const QVector<BookRule>& invBookRules()
{
    // A function-local static is built on the first call and once only, so the table does not
    // depend on the order in which globals of other source files are initialised.
    static const QVector<BookRule> rules = build();
    return rules;
}

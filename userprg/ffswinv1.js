// The felt finishing invoice as plain text for the dot-matrix printer: one invoice a run, the
// one `invdtl` stands on (PrintFlh its header, PrintFll its lines), ended by a form feed.
// A site replaces this file with its own layout.

function trim(v) { return v === null || v === undefined ? '' : String(v).replace(/\s+$/, '').replace(/^\s+/, ''); }
function pad(v, n) { var s = trim(v); while (s.length < n) s += ' '; return s.substring(0, n); }
function lpad(v, n) { var s = trim(v); while (s.length < n) s = ' ' + s; return s; }
function centre(v) { var s = trim(v); var col = Math.max(0, 40 - Math.floor(s.length / 2)); return lpad('', col) + s; }
// A rate with at least two decimals, as exact as it is stored.
function rate(v) { return trim(v).replace(/(\.\d\d\d*?)0+$/, '$1'); }
function dmy(d) { var s = trim(d); return s.length === 8 ? s.substring(6, 8) + '/' + s.substring(4, 6) + '/' + s.substring(0, 4) : s; }
function byId(set, id) {
    var rows = sets.rows(set);
    for (var i = 0; i < rows.length; ++i)
        if (String(rows[i].id) === String(id)) return rows[i];
    return {};
}
var rule = '';
while (rule.length < 80) rule += '-';

var invoice = sets.current('invdtl');
var head = sets.rows('PrintFlh')[0];
if (!invoice || !head || String(head.uid) !== String(invoice.uid))
    throw new Error('The invoice to print was not handed over');
var party = byId('mas', head.id_mas);

out.line(centre(ctx.compname));
[ctx.compadd1, ctx.compadd2, ctx.compcity].forEach(function (l) { if (trim(l) !== '') out.line(centre(l)); });
out.line();
out.line(centre('INVOICE'));
out.line(rule);
out.line(pad('Bill No : ' + trim(head.bn), 60) + 'Date : ' + dmy(head.date));
out.line('Party   : ' + trim(party.name));
[party.add1, party.add2, party.city].forEach(function (l) { if (trim(l) !== '') out.line('          ' + trim(l)); });
out.line(rule);
out.line('PRODUCT    DESCRIPTION                     THAN         RATE         AMOUNT');
out.line(rule);
sets.rows('PrintFll').forEach(function (l) {
    var product = byId('prd', l.id_mprd);
    out.line(pad(product.icode, 10) + ' ' + pad(product.name, 28) + ' ' + lpad(l.pcs, 8) + ' ' + lpad(rate(l.price), 12) + ' ' + lpad(l.amt, 14));
});
out.line(rule);
out.line(pad('', 52) + pad('Bill Amount', 13) + lpad(head.netamt, 15));
out.line(rule);
out.write('\f');

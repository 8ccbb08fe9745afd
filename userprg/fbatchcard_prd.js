// The farmatex batch card of a company costing with trade, as plain text: the batch the list
// shows (`trnjobh` at its current row), its products and its consumption with the per-drum
// weights, ended by a form feed. A site replaces this file with its own layout.

function trim(v) { return v === null || v === undefined ? '' : String(v).replace(/\s+$/, '').replace(/^\s+/, ''); }
function pad(v, n) { var s = trim(v); while (s.length < n) s += ' '; return s.substring(0, n); }
function lpad(v, n) { var s = trim(v); while (s.length < n) s = ' ' + s; return s; }
function dmy(d) { var s = trim(d); return s.length === 8 ? s.substring(6, 8) + '/' + s.substring(4, 6) + '/' + s.substring(0, 4) : s; }
// Field names as the sets hold them, in any letter case.
function lc(o) { var r = {}; if (o) for (var k in o) r[k.toLowerCase()] = o[k]; return r; }
function rowsOf(name) { return sets.rows(name).map(lc); }
var rule = '';
while (rule.length < 90) rule += '-';

var b = sets.current('trnjobh');
if (!b) throw new Error('No batch is shown');
b = lc(b);

out.line(trim(ctx.compname));
out.line('FARMATEX BATCH CARD');
out.line(rule);
out.line(pad('Batch No. : ' + trim(b.batch).toUpperCase(), 40) + pad('S.N : ' + trim(b.slno), 20) + 'Date : ' + dmy(b.date));
out.line(pad('Quality   : ' + trim(b.prdname), 40) + 'Party : ' + trim(b.masname));
out.line(pad('Batch Factor : ' + trim(b.bchfactr), 40) + pad('Batch Weight : ' + trim(b.qty), 30) +
         (String(b.redyeing) === '1' ? 'RE-FINISH' : ''));
out.line('Than ' + trim(b.than) + '   Avg. Cut ' + trim(b.acut) + '   Avg. Meter ' + trim(b.ameter) +
         '   P.M. Weight ' + trim(b.mweight) + '   Total Weight ' + trim(b.weight));
out.line(rule);
out.line('QUALITY                         THAN      A.CUT     A.METER   P.M.WEIGHT   TOT.WEIGHT');
rowsOf('MarkaTableShow').forEach(function (m) {
    out.line(pad(m.markaname, 30) + lpad(m.qty, 6) + lpad(m.acut, 11) + lpad(m.ameter, 12) + lpad(m.pmweight, 13) + lpad(m.weight, 13));
});
out.line(rule);
out.line('CHEMICAL                     P.DRUM WT    TOT.WT    USED IN          RATE        AMOUNT');
var total = 0;
rowsOf('JetTableShow').forEach(function (c) {
    out.line(pad(c.prdname, 26) + lpad(c.pdqty, 10) + lpad(c.qty, 10) + '   ' + pad(c.usedin, 12) + lpad(c.rate, 10) + lpad(c.amt, 14));
    total += Number(c.amt);
});
out.line(rule);
out.line(pad('', 60) + pad('Total', 8) + lpad(total.toFixed(2), 14));
out.line(rule);
out.write('\f');

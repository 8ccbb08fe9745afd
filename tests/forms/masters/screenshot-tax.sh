#!/usr/bin/env bash
# Pictures of the tax category entry screen and of the lower-deduction certificate list as a user
# gets them: the launcher on a virtual X server, the sign-in, the Masters menu, "Tax Cat. Master"
# and Add (F2) with a refused mark; then "TDS Setup", "TDS - A/c Lower Rate Setup" and its Add (F2). The sign-in uses
# ZAV_SUPERVISOR_NAME and ZAV_SUPERVISOR_PASSWORD as tests/app/zavapp/screenshot-menu.sh does.
# Usage: tests/forms/masters/screenshot-tax.sh <build folder> [out folder]
set -euo pipefail
if [ "${1:-}" = "--inside" ]; then
  BIN=$2 OUT=$3 NAME=$4 PASS=$5 TAXDOWN=$6 TDSDOWN=$7
  shot() { sleep "${2:-1}"; import -window root "$OUT/$1.png"; echo "$OUT/$1.png"; }
  . "$(dirname "$0")/../../support/screenshot-lib.sh"
  zav_signin "$BIN" "$NAME" "$PASS"
  xdotool key alt+m
  sleep 0.5
  for _ in $(seq "$TAXDOWN"); do xdotool key Down; sleep 0.05; done
  shot tax-menu 0.5
  xdotool key Return
  shot tax-list 2
  xdotool key F2
  shot tax-entry 2
  # A wrong mark is refused when the box is left.
  xdotool type --delay 40 "GST 12% SALES"
  xdotool key Tab Tab Tab Tab BackSpace
  xdotool type X
  xdotool key Tab
  shot tax-mark-refused 1.5
  xdotool key Return
  sleep 0.5
  xdotool key BackSpace
  xdotool type S
  shot tax-entry-filled 1
  xdotool key Escape Escape
  sleep 1
  xdotool key alt+m
  sleep 0.5
  for _ in $(seq "$TDSDOWN"); do xdotool key Down; sleep 0.05; done
  xdotool key Return
  shot tds-manage 2
  xdotool key Tab Tab Return
  shot tds-lower-list 2
  xdotool key F2
  shot tds-lower-entry 2
  exit 0
fi
ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
. "$ROOT/tests/support/screenshot-lib.sh"
zav_setup "$ROOT" "shots" "$@"
# Rows to show, through the server's own client on the private server.
DB=$(zav_company_db "$BIN")
mariadb --defaults-file="$ROOT/.zav/my.cnf" -uroot "$DB" <<'SQL'
UPDATE psetup SET dvalue = CONCAT(YEAR(CURDATE()) - (MONTH(CURDATE()) < 4), '0401') WHERE mvar = 'TDSBEGDT';
UPDATE psetup SET dvalue = CONCAT(YEAR(CURDATE()) - (MONTH(CURDATE()) < 4) + 1, '0331') WHERE mvar = 'TDSENDDT';
DELETE FROM mtdlwr; DELETE FROM mastds; DELETE FROM mtdsnt; DELETE FROM mstcat;
DELETE FROM mas WHERE name IN ('ANIL TRADERS', 'BHARAT MILLS', 'TDS PAYABLE 194C', 'SGST OUTPUT', 'CGST OUTPUT',
  'IGST OUTPUT', 'SALES GST 5%', 'PURCHASE GST 5%');
INSERT INTO mas (name, city, atype) VALUES ('ANIL TRADERS', 'SURAT', 2), ('BHARAT MILLS', 'VAPI', 2),
  ('TDS PAYABLE 194C', 'SURAT', 0), ('SGST OUTPUT', 'SURAT', 91), ('CGST OUTPUT', 'SURAT', 92),
  ('IGST OUTPUT', 'SURAT', 93), ('SALES GST 5%', 'SURAT', 0), ('PURCHASE GST 5%', 'SURAT', 0);
INSERT INTO mstcat (name, shrtname, pursal, ftype, strate, cstlst) VALUES ('GST 5% SALES', 'G5S', 'S', 'C', 5, 'L'),
  ('GST 5% PURCHASE', 'G5P', 'P', 'C', 5, 'L');
INSERT INTO mtdsnt (name, ntype, lmtbill, lmtexmpt, id_mas)
  SELECT '194C Contractors', 1, 30000, 100000, id FROM mas WHERE name = 'TDS PAYABLE 194C';
INSERT INTO mastds (id_mas, id_mtdsnt, tdsrate, posttype)
  SELECT m.id, n.id, 2, 'B' FROM mas m, mtdsnt n WHERE m.name IN ('ANIL TRADERS', 'BHARAT MILLS');
INSERT INTO mtdlwr (id_mas, id_mtdsnt, certno, datefrom, dateupto, lwrlmt, lwrtype, tdsrate)
  SELECT m.id, n.id, IF(m.name = 'ANIL TRADERS', 'LDC2026A1', 'LDC2026B7'), CONCAT(YEAR(CURDATE()) - (MONTH(CURDATE()) < 4), '0401'),
    CONCAT(YEAR(CURDATE()) - (MONTH(CURDATE()) < 4), '0930'), 500000, 'A', 0.5
  FROM mas m, mtdsnt n WHERE m.name IN ('ANIL TRADERS', 'BHARAT MILLS');
SQL
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" --inside "$BIN" "$OUT" "$NAME" "$PASS" \
  "${ZAV_TAX_DOWN:-17}" "${ZAV_TDS_DOWN:-30}"

#!/usr/bin/env bash
# Pictures of the sales invoice book selection and the sales voucher list as a user reaches
# them: the sign-in (company, user, working dates), the main window's Inventory menu, "Sales
# Invoice", a book chosen and Continue; on a virtual X server driven by xdotool, against the
# private server's prepared company-year (two sales books and one invoice are added to show).
# The sign-in uses ZAV_SUPERVISOR_NAME and ZAV_SUPERVISOR_PASSWORD as
# tests/app/zavapp/screenshot-menu.sh does. The screen is 1024 high so that the list's footer
# shows whole. Usage: tests/forms/inv/screenshot-menu.sh <build folder> [out folder]
set -euo pipefail
if [ "${1:-}" = "--inside" ]; then
  BIN=$2 OUT=$3 NAME=$4 PASS=$5
  shot() { sleep "${2:-1}"; import -window root "$OUT/$1.png"; echo "$OUT/$1.png"; }
  . "$(dirname "$0")/../../support/screenshot-lib.sh"
  zav_signin "$BIN" "$NAME" "$PASS"
  xdotool key alt+i                                             # Inventory
  shot inventory-menu 1
  xdotool key Return                                            # Sales Invoice
  shot invbkslc-1 3
  xdotool key Down Return                                       # the second book
  shot invbkslc-2 2
  xdotool key alt+c                                             # Continue
  shot invshow-1 4
  page=2
  for x in 318 412 477; do                                      # Item Information, Footer, Oth Dtl
    xdotool mousemove "$x" 64 click 1; shot "invshow-$page" 1.5; page=$((page + 1))
  done
  exit 0
fi
ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
. "$ROOT/tests/support/screenshot-lib.sh"
zav_setup "$ROOT" "shots" "$@"
DB=$(zav_company_db "$BIN")
# The invoice is dated inside the prepared working year.
YEAR=$(echo "$DB" | sed -E 's/^comp[0-9]{5}([0-9]{4}).*/\1/I')
mariadb --defaults-file="$ROOT/.zav/my.cnf" -uroot "$DB" <<SQL
DELETE FROM mbook WHERE book = 'SLI';
INSERT INTO mbook (id, book, name, type, bktype, inactive) VALUES (101, 'SLI', 'SALES BOOK SURAT', 'S', 1, 0),
  (102, 'SLI', 'SALES BOOK MUMBAI', 'S', 1, 0);
INSERT INTO mstates (id, name, tincode) SELECT 24, 'GUJARAT', '24' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM mstates WHERE id = 24);
DELETE FROM marea WHERE name = 'SURAT';
INSERT INTO marea (name, id_mstates) VALUES ('SURAT', 24);
DELETE FROM mas WHERE id = 501;
INSERT INTO mas (id, name, add1, city, gstin, pan, smsno) VALUES
  (501, 'SHREE KRISHNA TEXTILES', '14 RING ROAD', 'SURAT', '24ABCPK1234F1Z5', 'ABCPK1234F', '9825012345');
DELETE FROM magt WHERE id = 301;
INSERT INTO magt (id, name) VALUES (301, 'RAMESH AGENCIES');
DELETE FROM mtpt WHERE id = 201;
INSERT INTO mtpt (id, name, city) VALUES (201, 'ABC ROADWAYS', 'SURAT');
DELETE FROM mprd WHERE id IN (1, 2);
INSERT INTO mprd (id, name) VALUES (1, 'COTTON SAREE'), (2, 'SILK DRESS MATERIAL');
DELETE FROM mstcat WHERE id IN (1, 2);
INSERT INTO mstcat (id, name) VALUES (1, 'GST 5%'), (2, 'GST 12%');
DELETE FROM tslsh WHERE id_mbook = 101;
INSERT INTO tslsh (uid, id_mbook, id_mbrnch, slno, bn, date, id_mas, name, add1, city, tin, id_magt, id_mtpt, grno, grdt,
  station, nobales, amt, lstamt, netamt, psno, printstr) VALUES
  (9001, 101, 0, 11, '11', '${YEAR}0505', 501, 'SHREE KRISHNA TEXTILES', '14 RING ROAD', 'SURAT', '24ABCPK1234F1Z5', 301, 201,
   'LR55', '${YEAR}0505', 'MUMBAI', 3, 18240.00, 912.00, 19152.00, '7', '1');
DELETE FROM tslsl WHERE uid = 9001;
INSERT INTO tslsl (uid, id_mbook, id_mprd, id_mstcat, baleno, pcs, cut, meter, price, amt, sn) VALUES
  (9001, 101, 1, 1, 'B1', 20, 5.5, 110, 62.00, 6820.00, 1), (9001, 101, 1, 1, 'B2', 20, 5.5, 110, 62.00, 6820.00, 1),
  (9001, 101, 2, 2, 'B3', 10, 2.5, 25, 184.00, 4600.00, 0);
DELETE FROM tslsh2 WHERE uid = 9001;
INSERT INTO tslsh2 (uid, id_mstcat, tsale, lstamt, sgstamt, cgstamt, igstamt) VALUES
  (9001, 1, 13640.00, 682.00, 341.00, 341.00, 0), (9001, 2, 4600.00, 230.00, 115.00, 115.00, 0);
SQL
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --inside "$BIN" "$OUT" "$NAME" "$PASS"

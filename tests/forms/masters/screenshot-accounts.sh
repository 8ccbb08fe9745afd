#!/usr/bin/env bash
# Pictures of the account list as a user gets it: the launcher on a virtual X server, the
# sign-in, the Masters menu, "Account Master", then "Filter Account List" with the city SURAT
# ticked and OK. The sign-in uses ZAV_SUPERVISOR_NAME and ZAV_SUPERVISOR_PASSWORD as
# tests/app/zavapp/screenshot-menu.sh does.
# Usage: tests/forms/masters/screenshot-accounts.sh <build folder> [out folder]
set -euo pipefail
if [ "${1:-}" = "--inside" ]; then
  BIN=$2 OUT=$3 NAME=$4 PASS=$5 DOWN=$6
  shot() { sleep "${2:-1}"; import -window root "$OUT/$1.png"; echo "$OUT/$1.png"; }
  . "$(dirname "$0")/../../support/screenshot-lib.sh"
  zav_signin "$BIN" "$NAME" "$PASS"
  xdotool key alt+m
  sleep 0.5
  for _ in $(seq "$DOWN"); do xdotool key Down; sleep 0.05; done
  shot accounts-menu 0.5
  xdotool key Return
  shot accounts-list 2
  xdotool key alt+f
  sleep 1.5
  # The city row: its tick, then SURAT by typing in its list (the screen is centred on 1280x800).
  w=$(zav_window "Account Filter")
  xdotool mousemove --window "$w" 26 147 click 1
  sleep 0.3
  xdotool mousemove --window "$w" 300 148 click 1
  sleep 0.5
  xdotool type --delay 80 "SU"
  xdotool key Return
  shot accounts-filter 1
  xdotool key alt+o
  shot accounts-filtered 2
  xdotool key Down
  shot accounts-filtered-next 1.5
  exit 0
fi
ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
. "$ROOT/tests/support/screenshot-lib.sh"
zav_setup "$ROOT" "shots" "$@"
DB=$(zav_company_db "$BIN")
mariadb --defaults-file="$ROOT/.zav/my.cnf" -uroot "$DB" <<'SQL'
DELETE FROM mas WHERE name LIKE 'SHOT %';
DELETE FROM marea WHERE name IN ('SURAT', 'PUNE');
INSERT INTO marea (name, disct, pin, kms) VALUES ('SURAT', 'SURAT', '395003', 10), ('PUNE', 'PUNE', '411001', 300);
INSERT INTO mcourier (id, name) SELECT 1, 'DTDC' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM mcourier WHERE id = 1);
INSERT INTO mas (name, prntname, city, disct, pin, pstate, add1, add2, phone1, gstin, gstdate, crday, crlimit, lmtvalid,
  outvw, intrate, id_mcourier, bank, badd, ifsc, atype)
VALUES ('SHOT RAM TEXTILES', 'RAM TEXTILES PVT LTD', 'SURAT', 'SURAT', '395003', 'GUJARAT', '12 RING ROAD',
  'NEAR KAPAD MARKET', '0261-2345678', '24ABCDE1234F1Z5', '20190305', 45, 500000, 1, 1, 18, 1, 'STATE BANK OF INDIA',
  '30123456789', 'SBIN0001234', 1),
  ('SHOT SHREE FABRICS', '', 'SURAT', 'SURAT', '395002', 'GUJARAT', '4 TEXTILE MARKET', '', '0261-111111', '', '', 30,
  0, 0, 0, 0, 0, '', '', '', 1),
  ('SHOT PUNE TRADERS', '', 'PUNE', 'PUNE', '411001', 'MAHARASHTRA', 'MG ROAD', '', '', '27ABCDE9999F1Z5', '', 60, 0, 0,
  0, 0, 0, '', '', '', 1);
SQL
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" --inside "$BIN" "$OUT" "$NAME" "$PASS" \
  "${ZAV_ACCOUNTS_DOWN:-0}"

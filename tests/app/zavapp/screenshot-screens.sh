#!/usr/bin/env bash
# Pictures of the sales entry, the cash voucher entry and the product entry as a user reaches
# them on a display of 1366 x 768 under openbox: the sign-in (company, user, working dates), the
# main window's menu, the book and the list's Add (F2); on a virtual X server driven by xdotool,
# against the private server's prepared company-year (a sales book, a cash book and a party
# are added). Each picture comes from a sign-in of its own. The sign-in uses
# ZAV_SUPERVISOR_NAME and ZAV_SUPERVISOR_PASSWORD as tests/app/zavapp/screenshot-menu.sh does.
# Usage: tests/app/zavapp/screenshot-screens.sh <build folder> [out folder, default graphics/screens]
set -euo pipefail
if [ "${1:-}" = "--inside" ]; then
  BIN=$2 OUT=$3 NAME=$4 PASS=$5 WHAT=$6
  . "$(dirname "$0")/../../support/screenshot-lib.sh"
  shot() { sleep "${2:-1}"; import -window root "$OUT/$1.png"; echo "$OUT/$1.png"; }
  # Clicks DX right of and DY below the centre of the display (screens open centred).
  click_centre() { xdotool mousemove $((683 + $1)) $((384 + $2)) click 1; }
  openbox >/dev/null 2>&1 &
  sleep 1
  zav_signin "$BIN" "$NAME" "$PASS"
  case "$WHAT" in
    salesentry)     # Inventory, Sales Invoice: the only sales book opens its list; Add (F2).
      xdotool key alt+i; sleep 1; xdotool key Return; sleep 3; xdotool key F2 ;;
    cashentry)      # Account Books, Cash Book, Continue on the cash book: its list; Add (F2), Receipt.
      xdotool key alt+a; sleep 1; xdotool key Return; sleep 2; xdotool key Return; sleep 1; xdotool key alt+c; sleep 3   # the book, Continue
      xdotool key F2; sleep 2; [ -n "${ZAV_SHOT_STEPS:-}" ] && shot step-cashmode 0.5; xdotool key Return ;;
    productentry)   # Masters, Product/Quality: the product list; Add (F2).
      xdotool key alt+m; sleep 1; xdotool type --delay 60 "Product/"; xdotool key Return; sleep 3; xdotool key F2 ;;
  esac
  shot "$WHAT-1366x768" 3
  # Kept small: the palette of the screens holds few colours.
  /usr/bin/convert "$OUT/$WHAT-1366x768.png" -colors 64 "PNG8:$OUT/$WHAT-1366x768.png"
  exit 0
fi
ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
. "$ROOT/tests/support/screenshot-lib.sh"
zav_setup "$ROOT" "shots" "$1" "${2:-$ROOT/graphics/screens}"
DB=$(zav_company_db "$BIN")
mariadb --defaults-file="$ROOT/.zav/my.cnf" -uroot "$DB" <<'SQL'
DELETE FROM mbook WHERE book = 'SLI' OR type IN ('C', 'B');
INSERT INTO mbook (id, book, name, type, bktype, inactive, id_mas) VALUES (101, 'SLI', 'SALES BOOK SURAT', 'S', 1, 0, 0),
  (110, '', 'CASH BOOK', 'C', 0, 0, 510);
DELETE FROM mas WHERE id IN (501, 510);
INSERT INTO mas (id, name, add1, city, gstin, pan, id_mbook) VALUES
  (501, 'SHREE KRISHNA TEXTILES', '14 RING ROAD', 'SURAT', '24ABCPK1234F1Z5', 'ABCPK1234F', 0), (510, 'CASH', '', '', '', '', 110);
SQL
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
for what in ${ZAV_SHOTS:-salesentry cashentry productentry}; do
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24" bash "$0" --inside "$BIN" "$OUT" "$NAME" "$PASS" "$what"
done

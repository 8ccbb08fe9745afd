#!/usr/bin/env bash
# Screenshots of the contractor list, the consumable product list and the product list as the main program opens
# them from their menu ids, on a virtual X server, against the private server's prepared
# company-year (a few rows are added to show). The supervisor comes from ZAV_SUPERVISOR_NAME and
# ZAV_SUPERVISOR_PASSWORD when the company-year has none.
# Usage: tests/forms/masters/screenshot-items.sh <build folder> [out folder]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
. "$ROOT/tests/support/screenshot-lib.sh"
zav_setup "$ROOT" "" "$@"
# Rows to show, through the server's own client on the private server.
CNF="$ROOT/.zav/my.cnf"
DB=$(zav_company_db "$BIN")
mariadb --defaults-file="$CNF" -uroot "$DB" <<'SQL'
DELETE FROM mcont; DELETE FROM mcprd; DELETE FROM mgrp; DELETE FROM mprd; DELETE FROM mcmpny;
INSERT INTO mcont (name, city, shrtnm) VALUES ('RAMESH JOBWORKS', 'SURAT', 'RJ'), ('ANIL PROCESSORS', 'VAPI', 'AP'),
  ('SHREE GANESH DYEING', 'SURAT', 'SGD');
INSERT INTO mgrp (id, name) VALUES (1, 'DYES'), (2, 'CHEMICALS');
INSERT INTO mcprd (name, hsncode, id_mgrp, icode, pack, strppk, price, priceon) VALUES
  ('REACTIVE RED 3BS', '3204', 1, 'RR3', 'DRUM', 1, 245.5, 'K'), ('SODA ASH', '2836', 2, 'SA', 'BAG', 50, 32, 'K'),
  ('ACETIC ACID', '2915', 2, 'AA', 'CAN', 1, 88, 'K');
INSERT INTO mgrp (id, name) VALUES (3, 'SHIRTING'), (4, 'SAREES');
INSERT INTO mcmpny (id, name) VALUES (1, 'ARVIND');
INSERT INTO mprd (name, id_mgrp, id_mcmpny, icode, pack, strppk, cut, price, priceon, fressec, gyqlt, stkon, wcessrt, wcessrton) VALUES
  ('POPLIN 40S', 3, 1, 'P40', 'WHITE', 1, 0, 62.5, 'M', 'F', 1, 2, 0.25, 'M'),
  ('CAMBRIC 60S', 3, 1, 'C60', 'BLUE', 1, 1.25, 48, 'M', 'F', 1, 1, 0.25, 'M'),
  ('GEORGETTE SAREE', 4, 0, 'GS1', 'ASSORTED', 1, 6.3, 450, 'P', 'F', 1, 1, 3.5, 'P'),
  ('GREY 92X88', 0, 0, '', '', 1, 0, 31, 'M', 'F', 2, 2, 0, 'M');
SQL
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
for menu in contract cprdmas prdmas; do
  P=$(QT_QPA_PLATFORM=offscreen "$BIN/zavfirstrun" --param)
  sqlite3 "$P" "UPDATE \"$(sqlite3 "$P" ".tables" | awk '{print $1}')\" SET pMenuCode = '$menu'"
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    "$1" "$2" & pid=$!
    sleep 5
    import -window root "$3"
    kill "$pid"; wait "$pid" 2>/dev/null || true' _ "$BIN/zavapp" "$P" "$OUT/$menu-list.png"
  echo "$OUT/$menu-list.png"
done

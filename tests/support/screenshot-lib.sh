# Shared steps of the screenshot scripts that drive the real programs on a virtual X server.
# Source it: . "$ROOT/tests/support/screenshot-lib.sh"

# Prepares build/bin for a run against the private server: folders, data source, first run, and
# the first supervisor NAME/PASS where the company-year has none.
zav_prepare() {   # BIN ROOT NAME PASS
  local bin=$1 root=$2 name=$3 pass=$4 need=0
  mkdir -p "$bin/tempdb" "$bin/tempdata" "$bin/excel"
  cp "$root/.zav/data.dsn" "$bin/data.dsn"
  QT_QPA_PLATFORM=offscreen "$bin/zavfirstrun" >/dev/null
  "$bin/zavlauncher" --needs-supervisor || need=$?
  if [ "$need" -eq 3 ]; then
    printf '%s\n%s\n' "$name" "$pass" |
      env -u ZAV_SUPERVISOR_NAME -u ZAV_SUPERVISOR_PASSWORD QT_QPA_PLATFORM=offscreen "$bin/zavlauncher" --first-supervisor
  fi
}

# The first visible window whose title holds $1, waiting for it.
zav_window() {
  local w=""
  for _ in $(seq 100); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.2
  done
  echo "screenshot: no window \"$1\"" >&2
  return 1
}

# Without a window manager the keyboard follows the pointer: the pointer rests on the window
# being typed into.
zav_point() { xdotool mousemove --window "$1" 40 20; }

# Signs in through the launcher: first company, NAME and PASS, the proposed working dates, up to
# the main window (left pointed at). With STEP, "STEP <name> [seconds]" runs after each stage
# (companies, login-after-enter, workdates, main).
zav_signin() {   # BIN NAME PASS [STEP]
  local bin=$1 name=$2 pass=$3 step=${4:-:} w
  "$bin/zavlauncher" >/dev/null 2>&1 &
  w=$(zav_window "Company Selection")
  "$step" companies
  xdotool mousemove --window "$w" 120 78 click --repeat 2 --delay 120 1
  w=$(zav_window "Login")
  zav_point "$w"
  xdotool type --delay 40 "$name"
  xdotool key Return
  "$step" login-after-enter
  sleep 0.5
  xdotool type --delay 40 "$pass"
  xdotool key Return
  w=$(zav_window "Working dates")
  zav_point "$w"
  "$step" workdates
  xdotool key Return
  w=$(zav_window "ZAV:")
  zav_point "$w"
  "$step" main 4
  sleep 3
}

# Runs the test cases FILTER of the test program TEST on a virtual X server (SIZE, 1280x800
# unless given); the cases write their pictures where VAR (ZAV_SCREENSHOT, a file, or
# ZAV_SCREENSHOT_DIR, a folder) points: OUT, made when it is a folder.
zav_test_shots() {   # VAR OUT TEST FILTER [SIZE]
  local var=$1 out=$2 test=$3 filter=$4 size=${5:-1280x800}
  [ "$var" = ZAV_SCREENSHOT_DIR ] && mkdir -p "$out"
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  chmod 700 "$XDG_RUNTIME_DIR"
  env "$var=$out" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 ${size}x24" \
    "$test" --gtest_filter="$filter"
}

# The outer half of a sign-in screenshot script, from its arguments BUILD [OUT]: sets BUILD, OUT
# (made; DEFAULT_OUT under BUILD when not given), BIN, NAME and PASS (the first supervisor, from
# ZAV_SUPERVISOR_NAME and ZAV_SUPERVISOR_PASSWORD) and prepares build/bin.
zav_setup() {   # ROOT DEFAULT_OUT BUILD [OUT]
  BUILD=$(realpath "${3:?build folder}")
  OUT=$(realpath -m "${4:-$BUILD/$2}")
  BIN="$BUILD/bin"
  NAME="${ZAV_SUPERVISOR_NAME:-ADMIN}"
  PASS="${ZAV_SUPERVISOR_PASSWORD:-admin1}"
  mkdir -p "$OUT"
  zav_prepare "$BIN" "$1" "$NAME" "$PASS"
}

# The database name of the prepared company-year.
zav_company_db() {   # BIN
  local param table db
  param=$(QT_QPA_PLATFORM=offscreen "$1/zavfirstrun" --param)
  table=$(sqlite3 "$param" ".tables" | awk '{print $1}')
  db=$(sqlite3 "$param" "SELECT trim(PCompDb) FROM \"$table\"")
  rm -f "$param"
  echo "$db"
}

# Runs picture tests (PROGRAM=FILTER, programs relative to BUILD/tests/forms/invr, or to BUILD/tests
# when they name a folder) on a 1366 x 768
# virtual X server numbered N with a window manager (openbox), so the windows have their frames,
# then lists the PICTUREs (names without .png) they must have written into OUT.
zav_wm_shots() {   # BUILD OUT N PROGRAM=FILTER... -- PICTURE...
  local build=$1 out n=$3 r f xpid wpid
  out=$(realpath -m "$2")
  shift 3
  local runs=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do runs+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  mkdir -p "$out"
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  chmod 700 "$XDG_RUNTIME_DIR"
  Xvfb ":$n" -screen 0 1366x768x24 >/dev/null 2>&1 &
  xpid=$!
  for _ in $(seq 50); do DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  DISPLAY=":$n" openbox >/dev/null 2>&1 &
  wpid=$!
  # shellcheck disable=SC2064
  trap "kill $wpid $xpid 2>/dev/null || true" EXIT
  sleep 1
  for r in "${runs[@]}"; do
    f=${r%%=*}
    case $f in */*) f="$build/tests/$f" ;; *) f="$build/tests/forms/invr/$f" ;; esac
    DISPLAY=":$n" ZAV_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb "$f" --gtest_filter="${r#*=}"
  done
  for f in "$@"; do ls "$out"/$f.png; done
}

#!/usr/bin/env bash
# The chained-arg check refuses planted chains (naming file and line), leaves one-pass fills,
# literals and comments alone, and passes on the tree.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
CHECK="$ROOT/scripts/check-chained-arg"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat > "$dir/bad.cpp" <<'SRC'
QString a = QStringLiteral("%1 %2").arg(x).arg(y);
QString b = QStringLiteral("%1 %2")
                .arg(f(x, g(1)))
                .arg(y);
SRC
cat > "$dir/good.cpp" <<'SRC'
QString a = QStringLiteral("%1 %2").arg(x, QString::number(y));
// a comment with .arg(a).arg(b) in it
QString b = QStringLiteral(".arg(a).arg(b) %1").arg(x);
QString c = QStringLiteral("%1").arg(n, 2, 10, QChar(u'(')).left(3);
SRC

out=$("$CHECK" "$dir/bad.cpp"); rc=$?
[ $rc -ne 0 ] || fail "a planted chain passed"
grep -q "bad.cpp:1:" <<<"$out" || fail "line 1 not named: $out"
grep -q "bad.cpp:4:" <<<"$out" || fail "line 4 not named: $out"
[ "$(wc -l <<<"$out")" -eq 2 ] || fail "expected two reports: $out"
out=$("$CHECK" "$dir/good.cpp") || fail "one-pass fills refused: $out"
out=$("$CHECK") || fail "the tree holds chained arg: $out"
echo ok

#!/usr/bin/env bash
# The one-definition check refuses one type name defined at namespace scope in two files
# (naming both), leaves nested, local, unnamed-namespace, forward-declared and specialised
# types alone, tells named namespaces apart, and passes on the tree.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
CHECK="$ROOT/scripts/check-one-definition"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat > "$dir/a.h" <<'SRC'
#pragma once
struct Line {
    int id = 0;
};
namespace pay {
class Slip : public Base<int> {
    struct Row { int x; };
};
enum class Kind : int { A, B };
}
template <typename T> struct Box { T v; };
SRC
cat > "$dir/b.cpp" <<'SRC'
// struct Line { in a comment }
const char* t = "struct Line {";
namespace {
struct Row { double y; };
class Slip { };
}
namespace other {
struct Slip { int z; };
}
struct Line;
template <> struct Box<int> { int w; };
class Holder {
    struct Line { int q; };
};
void f()
{
    struct Line { long r; };
}
enum Colour { Red };
#define DECLARE(x) struct x {
SRC
out=$("$CHECK" "$dir/a.h" "$dir/b.cpp") || fail "distinct definitions refused: $out"

cat > "$dir/c.h" <<'SRC'
#pragma once
Q_DECLARE_METATYPE(Foo)
struct Line
{
    long id;
};
namespace pay {
struct [[nodiscard]] Slip final : Base<int> { };
}
namespace pay::inner { }
enum class Colour : unsigned char { Blue };
template <class T>
class Box : public Base<T> { };
SRC
out=$("$CHECK" "$dir/a.h" "$dir/b.cpp" "$dir/c.h"); rc=$?
[ $rc -ne 0 ] || fail "two definitions of one name passed"
for name in Line pay::Slip Colour Box; do
    grep -q "^$name is defined in .*a\.h:[0-9]*, .*c\.h:[0-9]*\|^$name is defined in .*b\.cpp:[0-9]*, .*c\.h:[0-9]*" <<<"$out" \
        || fail "$name not named with both files: $out"
done
[ "$(wc -l <<<"$out")" -eq 4 ] || fail "expected four reports: $out"
grep -q "a\.h:2," <<<"$out" || fail "the line of Line's definition not named: $out"

out=$("$CHECK") || fail "the tree defines one type name twice: $out"
echo ok

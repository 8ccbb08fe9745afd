#!/usr/bin/env bash
# scripts/run builds only what a run needs: its build step names the programs target, and that
# target's plan (a dry run in the build folder) holds no test or benchmark program.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD="${1:?build folder}"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# The build step as scripts/run calls it, with cmake recorded instead of run.
cat > "$dir/cmake" <<SH
#!/usr/bin/env bash
printf '%s\n' "\$*" >> "$dir/argv"
SH
chmod +x "$dir/cmake"
line=$(grep -E '^[^#]*scripts/build' "$ROOT/scripts/run") || { echo "FAIL: scripts/run does not build"; exit 1; }
args=$(sed -E 's/.*scripts\/build"?//' <<<"$line")
mkdir -p "$dir/b"; : > "$dir/b/CMakeCache.txt"
eval "PATH=\"$dir:\$PATH\" ZAV_BUILD_DIR=\"$dir/b\" \"$ROOT/scripts/build\" $args" || { echo "FAIL: build step"; exit 1; }
grep -q -- "--build $dir/b -j[0-9]* --target programs" "$dir/argv" || { echo "FAIL: not the programs target: $(cat "$dir/argv")"; exit 1; }
command -v ninja >/dev/null || exit 0
plan=$(ninja -C "$BUILD" -t commands programs 2>&1) || { echo "FAIL: no programs target: $plan"; exit 1; }
if grep -Eq -- "-o (bin/)?(test_|bench_)[A-Za-z0-9_]* " <<<"$plan"; then
  echo "FAIL: the programs target builds tests or benchmarks"; exit 1
fi
echo "ok"

#!/usr/bin/env bash
# Builds everything and runs every test tier:
#   1. unit tests of the logic, native, with AddressSanitizer and UBSan;
#   2. Win32 tests of the back end, cross-built, under Wine;
#   3. end-to-end tests of the real sorvane.exe under Wine in Xvfb.
# Every tier runs in build folders and Wine prefixes of its own under build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)

scripts/install-deps.sh

echo "== Tier 1: unit tests (native, ASan + UBSan)"
cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/native -j "$jobs"
ctest --test-dir build/native -j "$jobs" --output-on-failure

echo "== Tiers 2 and 3: Win32 and end-to-end tests (cross-built, under Wine)"
cmake -S . -B build/win64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/win64 -j "$jobs"
scripts/check-imports build/win64/sorvane.exe
ctest --test-dir build/win64 -E '^e2e_' -j 2 --output-on-failure
# Each end-to-end file drives several Wine programs on a screen of its own.
# Two at a time keeps Wine responsive. Under heavy load a start of the program
# under Wine once never finished, cause unknown, so a failed file runs once
# more before it counts. Every failure prints its evidence (the test, a
# backtrace of every thread of sorvane.exe, the window list, a screenshot)
# into the log, and the last line says how many files needed the second run.
e2e_log=build/win64/e2e-ctest.log
set +e
ctest --test-dir build/win64 -R '^e2e_' -j 2 --output-on-failure --repeat until-pass:2 \
    2>&1 | tee "$e2e_log"
status=${PIPESTATUS[0]}
set -e
# ctest marks every failed attempt "***Failed" (or ***Timeout, ***Exception).
files=$(grep -oE 'Test +#[0-9]+: e2e_[A-Za-z0-9_]+' "$e2e_log" | awk '{print $NF}' | sort -u || true)
rerun=$(grep -E 'Test +#[0-9]+: e2e_[A-Za-z0-9_]+ .*\*\*\*' "$e2e_log" |
        grep -oE 'e2e_[A-Za-z0-9_]+' | sort -u || true)
echo "end-to-end: $(printf '%s' "$rerun" | grep -c .) of $(printf '%s' "$files" | grep -c .)" \
     "files needed a second run${rerun:+: $(echo $rerun)}"
exit "$status"

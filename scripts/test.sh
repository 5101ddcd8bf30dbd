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
# under Wine now and then never finishes (about one full run in seven here, a
# different test each time), so a failed file runs once more before it counts.
ctest --test-dir build/win64 -R '^e2e_' -j 2 --output-on-failure --repeat until-pass:2

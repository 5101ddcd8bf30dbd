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
ctest --test-dir build/win64 -j 4 --output-on-failure

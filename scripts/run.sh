#!/usr/bin/env bash
# Builds sorvane.exe and starts it: under Wine on Linux, in the prefix
# build/prefix-run (created on first use). Set DISPLAY to show it on your X
# server; without one it runs in a virtual screen of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
cmake -S . -B build/win64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/win64 -j "$(nproc)" --target sorvane
echo "Starting build/win64/sorvane.exe"
exec scripts/wine-run build/prefix-run build/win64/sorvane.exe

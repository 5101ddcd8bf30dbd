#!/usr/bin/env bash
# Installs what building and testing Sorvane needs on a fresh Debian 12 machine.
# Run as root. Skips apt when every package is there already.
set -euo pipefail
packages=(
    cmake ninja-build g++ pkg-config
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    g++-mingw-w64-x86-64-posix
    wine wine64
    xvfb xauth x11-utils xdotool imagemagick fonts-wqy-microhei
    python3
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q "${missing[@]}"
fi

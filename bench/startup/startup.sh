#!/usr/bin/env bash
# Times sorvane.exe from process start to its window shown, under Wine,
# against a bare Win32 window program built by the same toolchain: ten runs
# of each, interleaved, one warm-up run each first; prints both medians and
# their ratio.
#   bench/startup/startup.sh [BUILD_DIR]      (default build/win64)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$root/build/win64}")
runs=10
work=$build/bench-startup
rm -rf "$work"; mkdir -p "$work/app"
cp "$build/sorvane.exe" "$work/app/"
cp "$build/tests-bin/bare_window.exe" "$work/app/"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
probe=$build/tests-bin/probe.exe

xvfb_pid=
if [ -z "${DISPLAY:-}" ]; then
    Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$work/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=:$(head -n1 "$work/display")
fi
cleanup() {
    wineserver -k 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

wineboot -i >/dev/null 2>&1
wineserver -w
# Keep one wineserver up for the whole run, so each run times the program,
# not the start of Wine itself.
wineserver -p

time_one() { wine "$probe" time-start "$(winepath -w "$work/app/$1")" "$2" | tr -d '\r'; }
time_one sorvane.exe Sorvane >/dev/null
time_one bare_window.exe Bare >/dev/null
: > "$work/sorvane.ms"; : > "$work/bare.ms"
for _ in $(seq $runs); do
    time_one sorvane.exe Sorvane >> "$work/sorvane.ms"
    time_one bare_window.exe Bare >> "$work/bare.ms"
done
median() { sort -n "$1" | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
s=$(median "$work/sorvane.ms"); b=$(median "$work/bare.ms")
echo "sorvane.exe: median ${s} ms over $runs runs ($(tr '\n' ' ' < "$work/sorvane.ms"))"
echo "bare window: median ${b} ms over $runs runs ($(tr '\n' ' ' < "$work/bare.ms"))"
awk -v s="$s" -v b="$b" 'BEGIN {printf "ratio sorvane/bare: %.2f\n", s/b}'

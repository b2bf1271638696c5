#!/usr/bin/env bash
# Start-up benchmark under Wine: Pellrow.exe against the minimal dialog program of the same
# template, RUNS alternating starts each in one prefix with a wineserver kept warm; prints
# every run, the medians and ratios, and exits 1 if a target is missed.
# usage: bench/startup/run.sh [BUILD_DIR [RUNS [PROGRAM]]]
#   BUILD_DIR  a configured and built Windows tree (default build/windows)
#   RUNS       starts of each program (default 15)
#   PROGRAM    the program to measure (default BUILD_DIR/shell/Pellrow.exe)
# WINEPREFIX (default build/wineprefix) and DISPLAY are taken from the environment; without
# a DISPLAY the script starts a virtual screen of its own and ends it afterwards.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/windows}" && pwd)
runs=${2:-15}
program=${3:-$build/shell/Pellrow.exe}
baseline=$build/bench/startup/pellrow_minimal_dialog.exe
probe=$build/bench/startup/pellrow_startup_probe.exe
for file in "$program" "$baseline" "$probe"; do
  [ -f "$file" ] || { echo "missing $file (build the Windows tree first)" >&2; exit 2; }
done

export WINEPREFIX=${WINEPREFIX:-$root/build/wineprefix}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ -z "${DISPLAY:-}" ]; then
  source "$root/tools/virtual-screen.sh"
  start_virtual_screen
  trap stop_virtual_screen EXIT
fi
bash "$root/tools/wine-prepare.sh"

# A wineserver that outlives each program keeps the starts comparable. `wineserver -p`
# fails when one is already running for this prefix: then it is not ours to end.
if wineserver -p >/dev/null 2>&1 </dev/null; then
  trap 'wineserver -k 2>/dev/null || true; [ -z "${PELLROW_XVFB_PID:-}" ] || stop_virtual_screen' EXIT
fi

windows_path() { local path; path=$(cd "$(dirname "$1")" && pwd)/$(basename "$1"); printf 'Z:%s' "${path//\//\\}"; }
echo "program:  $program"
echo "baseline: $baseline"
wine "$probe" "$runs" "$(windows_path "$program")" "$(windows_path "$baseline")" </dev/null

#!/usr/bin/env bash
# Every test of the project: the native build under sanitizers, a bounded fuzz run of the
# file decoder and of the companion tool's readers, the browser page in Chromium, Firefox and
# WebKit, the Windows build under Wine on a virtual screen, and the release archive built twice
# from clean clones and compared.
#   --repeat-windows N   also runs the Windows tests N times more in the same prefix, and
#                        once more in random order: they must pass every time.
set -euo pipefail
cd "$(dirname "$0")/.."
repeat_windows=0
while [ $# -gt 0 ]; do
  case "$1" in
    --repeat-windows) repeat_windows=${2:?--repeat-windows needs a count}; shift 2 ;;
    *) echo "usage: $0 [--repeat-windows N]" >&2; exit 2 ;;
  esac
done
case "$repeat_windows" in *[!0-9]*) echo "--repeat-windows takes a whole number" >&2; exit 2 ;; esac
bash tools/install-deps.sh

status=0
step() { echo; echo "=== $*"; }
source tools/test-mounts.sh
source tools/virtual-screen.sh
cleanup() { stop_virtual_screen; unmount_test_media; }
trap cleanup EXIT
mount_test_media

step "native build and tests"
cmake --preset native >/dev/null
cmake --build --preset native
ctest --preset native || status=1

step "fuzzing the file decoder and the companion tool's readers"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
bash tests/fuzz/run-fuzz.sh build/fuzz || status=1

step "browser page Pellrow.html in Chromium, Firefox and WebKit"
cmake --preset web >/dev/null
cmake --build --preset web
# The accessibility checker and the driver of Firefox from the npm registry, at the versions
# and hashes of the lock kept with the tests; installed again only when that lock changes.
# puppeteer-core drives Debian's firefox-esr: it is to download no browser of its own.
if ! cmp -s tests/web/npm/package-lock.json build/npm/package-lock.json \
   || [ ! -f build/npm/node_modules/axe-core/axe.min.js ]; then
  rm -rf build/npm
  mkdir -p build/npm
  cp tests/web/npm/package.json tests/web/npm/package-lock.json build/npm/
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix build/npm --ignore-scripts --no-audit --no-fund
fi
# Selenium is installed for Debian's own Python, which an earlier python3 on PATH may not be.
# WebKit's MiniBrowser has no headless mode: it runs on the virtual screen.
# The three engines run at the same time, each with its own browser, folders and log: most
# of a page test is waiting for a round trip to the browser, so two processors keep all
# three busy. Each engine's log is shown whole once it is done.
start_virtual_screen
mkdir -p build/web-tests
engine_pids=()
for engine in chromium firefox webkit; do
  /usr/bin/python3 tests/web/page_test.py --engine "$engine" --page build/web/Pellrow.html \
    --fixtures build/native/tests/web/pellrow_web_fixtures --mmscfg build/native/mmscfg/mmscfg \
    --screenshots build/screenshots --npm build/npm >"build/web-tests/$engine.log" 2>&1 &
  engine_pids+=($!)
done
for engine in chromium firefox webkit; do
  wait "${engine_pids[0]}" || status=1
  engine_pids=("${engine_pids[@]:1}")
  echo "--- $engine"
  cat "build/web-tests/$engine.log"
done
stop_virtual_screen

step "Windows build and tests under Wine"
cmake --preset windows >/dev/null
cmake --build --preset windows
start_virtual_screen
bash tools/wine-prepare.sh
# One wineserver kept warm for the whole run: every test program is its own Wine process.
# Its desktop process is started here with no pipe of ours: started by the first test, it
# would hold CTest's output pipe open and CTest would wait for it forever.
export WINEPREFIX="$PWD/build/wineprefix"
wineserver -p </dev/null >/dev/null 2>&1
bash tools/wine-run.sh cmd /c exit </dev/null >/dev/null 2>&1
ctest --preset windows || status=1
for run in $(seq "$repeat_windows"); do
  step "Windows tests again, run $run of $repeat_windows"
  ctest --preset windows || status=1
done
if [ "$repeat_windows" -gt 0 ]; then
  step "Windows tests in random order"
  ctest --preset windows --schedule-random || status=1
fi

step "release archive: two clean builds of the commit compared byte for byte"
bash tools/check-reproducible.sh || status=1

exit $status

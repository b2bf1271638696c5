#!/usr/bin/env bash
# Builds Pellrow.exe and starts it under Wine on the current display. Without a display it
# runs the program on a virtual screen instead, saves a picture of the window and ends it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target Pellrow
program=build/windows/shell/Pellrow.exe

if [ -n "${DISPLAY:-}" ]; then
  bash tools/wine-prepare.sh
  exec bash tools/wine-run.sh "$program"
fi

source tools/virtual-screen.sh
start_virtual_screen
trap stop_virtual_screen EXIT
bash tools/wine-prepare.sh
bash tools/wine-run.sh "$program" &
for _ in $(seq 300); do
  xdotool search --name '^Pellrow$' >/dev/null 2>&1 && break
  sleep 0.1
done
if ! xdotool search --name '^Pellrow$' >/dev/null 2>&1; then
  echo "Pellrow did not open its window" >&2
  exit 1
fi
sleep 2  # let it paint
mkdir -p build/screenshots
import -window root build/screenshots/run.png
echo "There is no display here, so Pellrow ran on a virtual screen and was closed again."
echo "Its window as it showed: $(pwd)/build/screenshots/run.png"

#!/usr/bin/env bash
# Starts and ends the process that holds the window tests' desktop for a whole run.
# The holder is started in a session of its own with no file of CTest's open: the desktop
# program it may start inherits its descriptors, and CTest waits for every process that
# holds its output pipe.   Usage: desktop.sh start|end HOLDER_EXE
set -eu
run=$(cd "$(dirname "$0")/../.." && pwd)/tools/wine-run.sh
case "${1:-}" in
  start)
    setsid "$run" "$2" hold </dev/null >/dev/null 2>&1 &
    exec "$run" "$2" ready ;;
  end) exec "$run" "$2" end ;;
  *) echo "usage: $0 start|end HOLDER_EXE" >&2; exit 2 ;;
esac

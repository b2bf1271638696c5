# Sourced: starts an Xvfb screen of our own (DISPLAY points at it) and ends it again.
start_virtual_screen() {
  local number
  for number in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] && continue
    Xvfb ":$number" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
    PELLROW_XVFB_PID=$!
    export DISPLAY=":$number"
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$number" ] && return 0
      sleep 0.1
    done
  done
  echo "could not start Xvfb" >&2
  return 1
}

stop_virtual_screen() {
  if [ -n "${PELLROW_XVFB_PID:-}" ]; then
    WINEPREFIX=${WINEPREFIX:-$(pwd)/build/wineprefix} wineserver -k 2>/dev/null || true
    kill "$PELLROW_XVFB_PID" 2>/dev/null || true
    wait "$PELLROW_XVFB_PID" 2>/dev/null || true
    PELLROW_XVFB_PID=
  fi
}

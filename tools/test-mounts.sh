# Sourced by the test command: a read-only medium holding an MMS.CFG, a full and a small
# medium for the file-failure tests, on small tmpfs mounts (root only; the tests skip those
# cases without them).
mount_test_media() {
  PELLROW_MEDIA=$(mktemp -d /tmp/pellrow-media.XXXXXX)
  mkdir -p "$PELLROW_MEDIA/readonly" "$PELLROW_MEDIA/full" "$PELLROW_MEDIA/small"
  # The read-only medium carries the worked example's MMS.CFG, written before the remount.
  if mount -t tmpfs -o size=64k tmpfs "$PELLROW_MEDIA/readonly" 2>/dev/null; then
    bash "$(dirname "${BASH_SOURCE[0]}")/../tests/config/write-worked-example.sh" "$PELLROW_MEDIA/readonly/MMS.CFG"
    if mount -o remount,ro "$PELLROW_MEDIA/readonly" 2>/dev/null; then
      export PELLROW_READONLY_DIR="$PELLROW_MEDIA/readonly"
    else
      umount "$PELLROW_MEDIA/readonly"
    fi
  fi
  if mount -t tmpfs -o size=8k tmpfs "$PELLROW_MEDIA/full" 2>/dev/null; then
    dd if=/dev/zero of="$PELLROW_MEDIA/full/filler" bs=4096 count=16 2>/dev/null || true
    export PELLROW_FULL_DIR="$PELLROW_MEDIA/full"
  fi
  if mount -t tmpfs -o size=8k tmpfs "$PELLROW_MEDIA/small" 2>/dev/null; then
    export PELLROW_SMALL_DIR="$PELLROW_MEDIA/small"
  fi
}

unmount_test_media() {
  [ -n "${PELLROW_MEDIA:-}" ] || return 0
  umount "$PELLROW_MEDIA/readonly" 2>/dev/null || true
  umount "$PELLROW_MEDIA/full" 2>/dev/null || true
  umount "$PELLROW_MEDIA/small" 2>/dev/null || true
  rm -rf "$PELLROW_MEDIA"
  PELLROW_MEDIA=
}

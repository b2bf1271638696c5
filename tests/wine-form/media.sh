#!/usr/bin/env bash
# Media for the file-failure tests of the setup form, each a small tmpfs holding a copy of
# Pellrow.exe, since SAVE writes beside the executable:
#   readonly/  the program and the worked example's MMS.CFG, remounted read-only;
#   full/      the program, then a filler that takes every free page.
# Mounting needs root; without it a folder stays empty and its tests skip themselves, so
# preparing never fails.  Usage: media.sh prepare ROOT PROGRAM | media.sh release ROOT
set -u

release() {
  local root=$1 medium
  for medium in readonly full; do
    if mountpoint -q "$root/$medium" 2>/dev/null; then
      # Wine may hold the program's image a moment after the process ended.
      umount "$root/$medium" 2>/dev/null || umount -l "$root/$medium" 2>/dev/null || true
    fi
  done
  rm -rf "$root"
}

prepare() {
  local root=$1 program=$2 pages
  release "$root"
  mkdir -p "$root/readonly" "$root/full"
  # Room for the program and a little more, in whole pages.
  pages=$(( $(stat -c %s "$program") / 4096 + 8 ))

  if mount -t tmpfs -o "size=$((pages * 4096))" tmpfs "$root/readonly" 2>/dev/null; then
    cp "$program" "$root/readonly/Pellrow.exe"
    bash "$(dirname "$0")/../config/write-worked-example.sh" "$root/readonly/MMS.CFG"
    if ! mount -o remount,ro "$root/readonly" 2>/dev/null; then
      umount "$root/readonly"
    fi
  fi

  if mount -t tmpfs -o "size=$((pages * 4096))" tmpfs "$root/full" 2>/dev/null; then
    cp "$program" "$root/full/Pellrow.exe"
    dd if=/dev/zero of="$root/full/filler" bs=4096 2>/dev/null || true
    if [ "$(df --output=avail -B1 "$root/full" | tail -n 1 | tr -d ' ')" != 0 ]; then
      echo "the full medium still has room" >&2
      umount "$root/full"
    fi
  fi
  return 0
}

case "${1:-}" in
  prepare) prepare "$2" "$3" ;;
  release) release "$2" ;;
  *) echo "usage: $0 prepare ROOT PROGRAM | release ROOT" >&2; exit 2 ;;
esac

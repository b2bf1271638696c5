#!/usr/bin/env bash
# Writes the worked example's MMS.CFG to FILE, byte for byte as WorkedExampleImage() in
# ImageFixtures.h spells it out, for a medium that the tests find already write-protected.
# The tests compare what they find there with that fixture before they rely on it.
set -eu
out=$1

# Writes hex pairs (or, with -t, a text) at an offset, leaving the rest as it is.
patch() {
  local offset=$1 bytes
  if [ "$2" = -t ]; then bytes=$3; else bytes=$(printf '\\x%s' $2); fi
  printf "$bytes" | dd of="$out" bs=1 seek="$offset" conv=notrunc status=none
}

head -c 1071 /dev/zero | tr '\0' '\377' >"$out"
patch 0 "4D 4D 53 09"
patch 16 "00 70 03  00 90 00  00 B0 00  00 C0 00  00 E0 00  01 10 02"
patch 55 "02 00 01  02 10 03  02 20 02  02 30 02  02 40 01  02 50 02  02 60 02  02 70 02"
patch 91 "03 20 01"
patch 112 -t abc
patch 272 -t 80
patch 512 -t 1
patch 528 -t 113
patch 544 -t 15
patch 560 -t 20
patch 576 -t 0
patch 592 -t 22
patch 608 -t 33
patch 624 -t 44
patch 800 -t 1

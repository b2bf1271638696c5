#!/usr/bin/env bash
# mmscfg.exe's batch under Wine, where Windows behaves differently from Linux: names are
# in the ANSI code page (1252 here) and compared as a case-blind file system compares
# them, and links made on the Linux side appear as reparse points (folders) or as plain
# files. Nothing may be written through a link, and no two cameras may share a folder.
#
# usage: batch-folders-test.sh MMSCFG.EXE
set -eu
program=$1
wine_run="$(cd "$(dirname "$0")/../.." && pwd)/tools/wine-run.sh"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"

failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}
batch() {  # CSV OUTPUT: sets status and err
  status=0
  err=$(bash "$wine_run" "$program" batch "$1" -o "$2" 2>&1 >/dev/null) || status=$?
}
expect_refused() {  # WHAT TEXT OUTPUT
  [ "$status" -eq 2 ] || fail "$1: exit status $status, expected 2"
  grep -qaF -- "$2" <<<"$err" || fail "$1: expected \"$2\" in: $err"
  grep -qaF -- "batch: nothing written" <<<"$err" || fail "$1: expected \"batch: nothing written\" in: $err"
}

# Two names one folder on a case-blind system: café and CAFÉ in code page 1252.
printf 'name,phone1\r\ncaf\xe9,111\r\nCAF\xc9,222\r\n' >pair.csv
batch pair.csv cards
expect_refused "a case pair" ':3: camera "CAF\xC9": the same folder as the camera on line 2'
[ ! -e cards ] || fail "a case pair: the output folder was created"

# Reserved device names are refused with every other row checked, before any write.
printf 'name,phone1\r\nfirst,1\r\nCONIN$,2\r\nlast,3\r\n' >device.csv
batch device.csv cards
expect_refused "a device name" ':3: camera "CONIN$": the name is a device name reserved by Windows'
[ ! -e cards ] || fail "a device name: the output folder was created"

# Links planted in the output folder lead to a victim's files.
mkdir -p victim out/cam1
echo x >victim/p.txt
ln -s ../../victim/p.txt out/cam1/MMS.CFG
ln -s ../victim/q.txt out/cameras.csv
printf 'name,phone1\r\ncam1,111\r\n' >one.csv
batch one.csv out
[ "$status" -eq 0 ] || fail "links to files: exit status $status: $err"
[ "$(cat victim/p.txt)" = x ] || fail "links to files: the card was written through the link"
[ ! -e victim/q.txt ] || fail "links to files: the summary was written through the link"
[ -f out/cam1/MMS.CFG ] && [ ! -L out/cam1/MMS.CFG ] && [ "$(stat -c %s out/cam1/MMS.CFG)" -eq 1071 ] ||
  fail "links to files: out/cam1/MMS.CFG is not the card"

ln -s ../victim out/cam2
printf 'name,phone1\r\ncam1,111\r\ncam2,222\r\n' >two.csv
batch two.csv out
expect_refused "a link to a folder" 'out\cam2 is a symbolic link, not a folder'
[ ! -e victim/MMS.CFG ] || fail "a link to a folder: a card was written through it"

[ "$failures" -eq 0 ] && echo "batch folders under Wine as expected"
exit "$failures"

#!/usr/bin/env bash
# mmscfg.exe writing to a console, under Wine: `script` gives it a terminal, which Wine
# makes its console. Texts must reach the console as Unicode, decoded in the ANSI code
# page (1252 in this locale) unless --codepage says otherwise; redirected, the same
# program writes the bytes as before.
#
# usage: console-test.sh MMSCFG.EXE
set -eu
program=$1
wine_run="$(cd "$(dirname "$0")/../.." && pwd)/tools/wine-run.sh"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
# The terminal speaks UTF-8; Wine's ANSI code page for this locale is 1252.
export LC_ALL=C.UTF-8

printf '[mms]\napn = "\\xD6\\xD0\\xCE\\xC4"\n' >settings.txt
bash "$wine_run" "$program" make settings.txt -o MMS.CFG >/dev/null

on_console() { script -qec "bash '$wine_run' '$program' $*" /dev/null; }
redirected() { bash "$wine_run" "$program" "$@" | cat; }

failures=0
expect() {  # WHAT OUTPUT TEXT
  if ! grep -qaF -- "$3" <<<"$2"; then
    echo "$1: expected \"$3\" in:"
    printf '%s\n' "$2"
    failures=$((failures + 1))
  fi
}
expect "show on a console" "$(on_console show MMS.CFG)" 'mms.apn              "ÖÐÎÄ"'
expect "show --codepage 936 on a console" "$(on_console show MMS.CFG --codepage 936)" 'mms.apn              "中文"'
expect "export on a console" "$(on_console export MMS.CFG)" 'apn = ÖÐÎÄ'
expect "presets on a console" "$(on_console presets --find vid)" 'CA/Vidéotron'
expect "show redirected" "$(redirected show MMS.CFG)" 'mms.apn              "\xD6\xD0\xCE\xC4"'
expect "export redirected" "$(redirected export MMS.CFG)" "apn = $(printf '\xD6\xD0\xCE\xC4')"
expect "presets redirected" "$(redirected presets --find vid)" "CA/Vid$(printf '\xE9')otron"
[ "$failures" -eq 0 ] && echo "console and redirected output as expected"
exit "$failures"

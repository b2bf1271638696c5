#!/usr/bin/env bash
# Makes the build's Wine prefix ready for the window tests: created once, with the
# Chinese font replacement and one shared virtual desktop for every program. The caption
# buttons' symbol font is put into the prefix's own font folder on every call: this
# build of Wine does not find the copy it ships, and draws the buttons as "0 1 r".
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$here/build/wineprefix}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
marker="$WINEPREFIX/.pellrow-ready"
install_caption_font() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  cp -u /usr/share/wine/fonts/marlett.ttf "$fonts/marlett.ttf"
}
if [ -f "$marker" ]; then
  install_caption_font
  exit 0
fi
mkdir -p "$WINEPREFIX"
wineboot -i >/dev/null 2>&1 || true
install_caption_font
reg=$(mktemp --suffix=.reg)
printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
  '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
  '"SimSun"="WenQuanYi Micro Hei"' '"宋体"="WenQuanYi Micro Hei"' '' \
  '[HKEY_CURRENT_USER\Software\Wine\Explorer]' '"Desktop"="Default"' '' \
  '[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]' '"Default"="1920x1200"' '' \
  | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } >"$reg"
wine regedit "$reg" >/dev/null 2>&1
rm -f "$reg"
wineserver -w
touch "$marker"

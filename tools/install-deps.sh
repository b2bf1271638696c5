#!/usr/bin/env bash
# Installs with apt-get whatever the builds and tests need and this machine lacks.
set -eu
packages=(
  cmake g++ clang libclang-rt-14-dev googletest libbenchmark-dev strace python3
  g++-mingw-w64-x86-64 wine64 wine xvfb xdotool imagemagick x11-utils
  fonts-wqy-microhei fonts-liberation fonts-wine
  libpugixml-dev mobile-broadband-provider-info unicode-data locales unzip git
  emscripten esbuild zopfli chromium chromium-driver python3-selenium firefox-esr webkit2gtk-driver
)
# npm installs the browser tests' accessibility checker and Firefox's driver. Debian's npm
# is only wanted where there is none: it would bring Debian's nodejs over a node the machine
# already has.
command -v npm >/dev/null 2>&1 || packages+=(npm)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_prefix=()
  [ "$(id -u)" -eq 0 ] || sudo_prefix=(sudo)
  "${sudo_prefix[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_prefix[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi

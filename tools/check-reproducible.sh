#!/usr/bin/env bash
# Builds the release archive of the current commit twice, each in a clean clone of its
# own at a different path, and compares the two byte for byte. Only what the archive
# holds is built: the browser page, then the programs (PELLROW_TESTS=OFF). Then checks the archive: the files the README
# lists, SHA256SUMS matching them, README.txt with CRLF line ends, and mmscfg.exe
# --version saying the archive's version.
# Uncommitted changes are not in the clones: commit first.
set -euo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse HEAD)
work=$(mktemp -d /tmp/pellrow-reproducible-XXXXXX)
trap 'rm -rf "$work"' EXIT

# The two builds run side by side, one job each: their configure steps, the preset
# generator and the links are serial, so together they keep both cores busy.
build_clone() {
  git clone -q --no-checkout . "$work/$1"
  git -C "$work/$1" checkout -q --detach "$commit"
  (cd "$work/$1" &&
   cmake --preset web && cmake --build --preset web --target pellrow_page -j 1 &&
   cmake --preset windows -DPELLROW_TESTS=OFF &&
   cmake --build --preset windows --target package -j 1) >"$work/$1.log" 2>&1
}
clones=(first second-at-a-longer-path)
pids=()
for clone in "${clones[@]}"; do
  build_clone "$clone" &
  pids+=($!)
done
for index in "${!clones[@]}"; do
  if ! wait "${pids[$index]}"; then
    tail -n 30 "$work/${clones[$index]}.log"
    echo "the package build failed in $work/${clones[$index]}"
    exit 1
  fi
done

archive=$(cd "$work/first/build/windows" && ls Pellrow-*-win64.zip)
if ! cmp "$work/first/build/windows/$archive" "$work/second-at-a-longer-path/build/windows/$archive"; then
  echo "$archive: two builds of $commit differ"
  exit 1
fi

mkdir "$work/unpacked"
(cd "$work/unpacked" && unzip -q "$work/first/build/windows/$archive")
listed=$(cd "$work/unpacked" && LC_ALL=C ls | tr '\n' ' ')
expected="LICENSE Pellrow.exe Pellrow.html README.txt SHA256SUMS mmscfg.exe "
if [ "$listed" != "$expected" ]; then
  echo "$archive holds: $listed; expected: $expected"
  exit 1
fi
(cd "$work/unpacked" && sha256sum --quiet -c SHA256SUMS) || { echo "$archive: SHA256SUMS does not match"; exit 1; }
if grep -qE $'(^|[^\r])$' "$work/unpacked/README.txt"; then
  echo "README.txt has a line without CR LF"
  exit 1
fi
# The archive's name and the program say the same version (under Wine, when it is here).
version=${archive#Pellrow-}
version=${version%-win64.zip}
if command -v wine >/dev/null; then
  said=$(bash tools/wine-run.sh "$work/unpacked/mmscfg.exe" --version </dev/null | tr -d '\r')
  [ "$said" = "mmscfg $version" ] || { echo "mmscfg.exe --version says \"$said\", the archive $version"; exit 1; }
fi
echo "$archive: two clean builds of ${commit:0:12} are byte-identical ($(sha256sum <"$work/first/build/windows/$archive" | cut -c1-16)...)"

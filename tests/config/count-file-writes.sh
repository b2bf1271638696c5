#!/usr/bin/env bash
# Traces one SAVE and checks that the file received exactly one write call.
set -eu
program=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
target="$folder/MMS.CFG"
strace -f -e trace=openat,write,pwrite64,writev,pwritev -o "$folder/trace" "$program" "$target"
descriptor=$(grep -F "\"$target\"" "$folder/trace" | grep -v ' = -1' | tail -n 1 | sed -E 's/.* = ([0-9]+)$/\1/')
[ -n "$descriptor" ] || { echo "the file was never opened"; exit 1; }
writes=$(grep -cE "(write|pwrite64|writev|pwritev)\($descriptor," "$folder/trace" || true)
size=$(stat -c %s "$target")
echo "write calls on the file: $writes, size: $size"
[ "$writes" -eq 1 ] && [ "$size" -eq 1071 ]

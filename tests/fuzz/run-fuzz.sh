#!/usr/bin/env bash
# A bounded fuzz run of the decoder (about a minute), seeded with a real image.
set -eu
build=${1:-build/fuzz}
seconds=${PELLROW_FUZZ_SECONDS:-60}
corpus="$build/fuzz-corpus"
mkdir -p "$corpus"
# Seed: the worked example's first bytes and directory, then values.
{ printf 'MMS\x09'; head -c 12 /dev/zero | tr '\0' '\377'
  printf '\x00\x70\x03\x00\x90\x00\x00\xb0\x00\x00\xc0\x00\x00\xe0\x00\x01\x10\x02'
  head -c 57 /dev/zero | tr '\0' '\377'
  printf '\x03\x20\x01'; head -c 18 /dev/zero | tr '\0' '\377'; printf 'abc'; } >"$corpus/seed-worked-example"
log="$build/fuzz.log"
status=0
"$build/tests/fuzz/pellrow_decode_fuzzer" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
  -artifact_prefix="$build/" "$corpus" >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 40 "$log"
  echo "fuzzing found a fault (status $status); the input is saved under $build/"
  exit "$status"
fi
grep -E 'DONE|stat::number_of_executed_runs' "$log"
echo "fuzzing: ${seconds} s, no crash and no sanitizer report"

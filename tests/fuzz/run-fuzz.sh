#!/usr/bin/env bash
# A bounded fuzz run of every target, one after the other: the decoder of MMS.CFG, and
# mmscfg's readers of the settings file and the batch table. PELLROW_FUZZ_SECONDS is the
# time of the whole run (two minutes unless set), shared evenly between the targets.
# Each target keeps its corpus under BUILD/fuzz-corpus/TARGET, seeded by hand here, and
# a crashing input as BUILD/TARGET-crash-*; the run goes on to the next target and ends
# with the first failing status.
set -eu
build=${1:-build/fuzz}
targets=(pellrow_decode_fuzzer settings_text_fuzzer mmscfg_csv_fuzzer)
total_seconds=${PELLROW_FUZZ_SECONDS:-120}
seconds=$((total_seconds / ${#targets[@]}))
[ "$seconds" -ge 1 ] || seconds=1

# The worked example's first bytes and directory, then values.
worked_example_image() {
  printf 'MMS\x09'; head -c 12 /dev/zero | tr '\0' '\377'
  printf '\x00\x70\x03\x00\x90\x00\x00\xb0\x00\x00\xc0\x00\x00\xe0\x00\x01\x10\x02'
  head -c 57 /dev/zero | tr '\0' '\377'
  printf '\x03\x20\x01'; head -c 18 /dev/zero | tr '\0' '\377'; printf 'abc'
}

seed() {  # TARGET NAME: the seed's bytes come from standard input
  mkdir -p "$build/fuzz-corpus/$1"
  cat >"$build/fuzz-corpus/$1/seed-$2"
}

worked_example_image | seed pellrow_decode_fuzzer worked-example
worked_example_image | seed settings_text_fuzzer worked-example-image
printf '%s\n' 'cellular_data = off' '' '[mms]' 'apn = abc' 'port = 80' '' '[gps]' 'lon_side = W' \
  'lon_degree = 113' 'lon_minute = 15' 'lon_second = 20' 'lat_side = N' 'lat_degree = 22' 'lat_minute = 33' \
  'lat_second = 44' | seed settings_text_fuzzer worked-example
{ printf '\xef\xbb\xbf'
  printf '%s\r\n' '# every section, quoted values and escapes, CR LF' '[MMS]' 'apn = "a\tb\x41"' 'user_name = u' \
    'password = "p\\w"' 'mmsc = http://m' 'proxy = 10.0.0.1' 'port = 80' '[cellular]' 'apn = " c "' 'user_name =' \
    'password = ;x' '[email]' 'smtp_server = s' 'smtp_port = 25' 'outgoing_mail = caf'$'\xe9''@x' 'password = "q\"r"' \
    '[send_to]' 'phone1 = 123' 'phone2 = 456' 'email1 = a@b' 'email2 = "two\r\nlines"'; } |
  seed settings_text_fuzzer every-section
# Texts in both code pages: GBK pairs (one with a backslash as its trail byte), the euro
# sign, a Western letter and an undefined byte.
printf '\xd6\xd0\xce\xc4 \x81\x5c \x80 caf\xe9 \x81\x8d \xaa\xa1' | seed settings_text_fuzzer code-pages
printf 'name,phone1,email1,lat_side,lat_degree\r\ncam-1,123,"a,b""c",S,45\r\n"two\nlines",,x,none,\n\nCOM1,1,2,3\n' |
  seed mmscfg_csv_fuzzer table
printf 'name,preset,mms.apn,cellular_data,gps.lat_side,phone1\r\nnorth,XX/Test,,on,S,\r\nsouth,,apn,,,061\r\neast,ZZ/No,,,,\r\n' |
  seed mmscfg_csv_fuzzer mixed-fleet

status=0
for target in "${targets[@]}"; do
  log="$build/fuzz-$target.log"
  target_status=0
  "$build/tests/fuzz/$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$build/$target-" "$build/fuzz-corpus/$target" >"$log" 2>&1 || target_status=$?
  if [ "$target_status" -ne 0 ]; then
    tail -n 40 "$log"
    echo "$target: fuzzing found a fault (status $target_status); the input is saved under $build/ as $target-*"
    [ "$status" -ne 0 ] || status=$target_status
    continue
  fi
  # libFuzzer's last line "#RUNS DONE cov: C ft: F corp: N/SIZE ..." and the seconds it ran.
  took=$(grep -oE 'Done [0-9]+ runs in [0-9]+ second' "$log" | awk '{print $5}')
  grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 | awk -v target="$target" -v took="$took" '{
    for (i = 1; i < NF; ++i) value[$i] = $(i + 1)
    printf "%s: %s runs in %s s, coverage %s edges, %s features, corpus %s\n",
           target, substr($1, 2), took, value["cov:"], value["ft:"], value["corp:"] }'
done
if [ "$status" -eq 0 ]; then echo "fuzzing: ${seconds} s per target, no crash and no sanitizer report"; fi
exit "$status"

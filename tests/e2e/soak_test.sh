#!/usr/bin/env bash
# A soak: an hour of game time played as fast as the machine runs it, with taps at random screen
# places from a seeded generator. It must end with no error line, the memory held after the first
# minute must grow less than 5 %, and every autosave written on the way must load.
# Usage: soak_test.sh GAME TIME_SERVER SEEDS_DIR [SEED]
# The saves are left in SEEDS_DIR for the fuzz targets to start from.
set -euo pipefail
game=$1
time_server=$2
seeds=$3
seed=${4:-2026}

work=$(mktemp -d "${TMPDIR:-/tmp}/paravault-soak.XXXXXX")
server_pid=
watch_pid=
cleanup() {
  for pid in $watch_pid $server_pid; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export PARAVAULT_DATA_DIR=$work/data
mkdir -p "$seeds"
fail() {
  echo "FAIL: $*"
  exit 1
}

"$time_server" 0 >"$work/time-server.out" &
server_pid=$!
for _ in $(seq 50); do [ -s "$work/time-server.out" ] && break; sleep 0.1; done
export PARAVAULT_NTP_SERVERS=127.0.0.1
PARAVAULT_NTP_PORT=$(awk '/^port /{print $2}' "$work/time-server.out")
export PARAVAULT_NTP_PORT

# The script: accept the consent, then a tap every 1.5 s at a random place of the 540 x 960
# window, the memory at one minute and at the end, and the quit after an hour.
awk -v seed="$seed" 'BEGIN {
  srand(seed)
  print "at 1 wait UI/Expanded/Safe/ConsentDialog/Panel/Accept within 30"
  print "at 1 click UI/Expanded/Safe/ConsentDialog/Panel/Accept"
  for (t = 5; t < 3590; t += 1.5) {
    if (t >= 60 && !minute) { print "at 60 memory"; minute = 1 }
    printf "at %.1f tap %d %d\n", t, int(rand() * 540), int(rand() * 960)
  }
  print "at 3595 memory"
  print "at 3600 quit"
}' >"$work/soak.txt"

# Every autosave written on the way is kept.
(
  last=
  while true; do
    file=$PARAVAULT_DATA_DIR/Saves/autosave.sav
    if [ -s "$file" ]; then
      sum=$(md5sum "$file" | cut -d' ' -f1)
      if [ "$sum" != "$last" ]; then
        cp "$file" "$work/autosave-$sum.sav" 2>/dev/null && last=$sum
      fi
    fi
    sleep 0.5
  done
) &
watch_pid=$!

# The allocator's quarantine of freed blocks would read as growth: keep it small.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=4
status=0
"$game" --headless --fast --seed "$seed" --script "$work/soak.txt" >"$work/soak.out" 2>&1 ||
  status=$?
kill "$watch_pid" 2>/dev/null || true
wait "$watch_pid" 2>/dev/null || true
watch_pid=
cp "$PARAVAULT_DATA_DIR/Saves/"*.sav "$work/" 2>/dev/null || true

grep -v ": tap " "$work/soak.out" | tail -n 20
[ "$status" = 0 ] || fail "the soak exited $status"
if grep -E ": error|ERROR|runtime error|AddressSanitizer|LeakSanitizer" "$work/soak.out"; then
  fail "error lines in the soak's output"
fi
grep -q "ran 216000 frames" "$work/soak.out" || fail "the soak did not run its hour"

first=$(sed -n 's/.*at 60.000 s: memory: \([0-9]*\) KiB resident/\1/p' "$work/soak.out")
last=$(sed -n 's/.*: memory: \([0-9]*\) KiB resident/\1/p' "$work/soak.out" | tail -n 1)
[ -n "$first" ] && [ -n "$last" ] || fail "the memory was not printed"
echo "memory: $first KiB after a minute, $last KiB after an hour"
[ $((last * 100)) -lt $((first * 105)) ] || fail "the memory grew by 5 % or more after the first minute"

count=0
for save in "$work"/*.sav; do
  [ -e "$save" ] || continue
  "$game" --clock-fields "$save" >/dev/null || fail "$(basename "$save") does not load"
  cp "$save" "$seeds/soak-$(md5sum "$save" | cut -c1-12).sav"
  count=$((count + 1))
done
[ "$count" -gt 0 ] || fail "no autosave was written"
echo "PASS: the soak ($count saves loaded)"

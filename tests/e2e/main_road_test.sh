#!/usr/bin/env bash
# The main road played as a process: the built game, headless and scripted, over a fresh data
# folder, its clock served by a time server of our own on 127.0.0.1 (tests/e2e/TimeServer.cpp),
# moved ahead between runs as a player's clock moves while the game is closed.
# Usage: main_road_test.sh GAME TIME_SERVER E2E_DIR [SEEDS_DIR]
# The saves it writes are left in SEEDS_DIR for the fuzz targets to start from.
# Each step says what it plays; a failing step prints its name, what was expected and the run.
set -euo pipefail
game=$1
time_server=$2
e2e=$3
seeds=${4:-}

work=$(mktemp -d "${TMPDIR:-/tmp}/paravault-road.XXXXXX")
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
export PARAVAULT_DATA_DIR=$work/data

current=
step() {
  current=$1
  echo "=== step: $current"
}
fail() {
  echo "FAIL in step \"$current\": $*"
  exit 1
}

# Serves this machine's clock moved by $1 seconds; the game is pointed at it.
serve_time() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  "$time_server" "$1" >"$work/time-server.out" &
  server_pid=$!
  for _ in $(seq 50); do
    [ -s "$work/time-server.out" ] && break
    sleep 0.1
  done
  export PARAVAULT_NTP_SERVERS=127.0.0.1
  PARAVAULT_NTP_PORT=$(awk '/^port /{print $2}' "$work/time-server.out")
  export PARAVAULT_NTP_PORT
  [ -n "$PARAVAULT_NTP_PORT" ] || fail "the time server did not start"
}

# Plays a script of tests/e2e/scripts; output in $work/NAME.out, exit status in $status.
play() {
  local name=$1
  shift
  status=0
  "$game" --headless --fast --seed 45 --script "$e2e/scripts/$name.txt" "$@" \
    >"$work/$name.out" 2>&1 || status=$?
}
expect_exit() {
  [ "$status" = "$2" ] || { cat "$work/$1.out"; fail "$1 exited $status, expected $2"; }
}
expect() {
  grep -qF -- "$2" "$work/$1.out" || { cat "$work/$1.out"; fail "expected \"$2\" in the output of $1"; }
}
refuse() {
  if grep -qF -- "$2" "$work/$1.out"; then cat "$work/$1.out"; fail "\"$2\" in the output of $1"; fi
}

step "first start: consent, a new game, the introduction, a room built, a facility upgraded, quit with its autosave"
serve_time 0
play 01-first-start
expect_exit 01-first-start 0
expect 01-first-start "session: SessionActive"
expect 01-first-start "waited"
expect 01-first-start "session 1"
refuse 01-first-start "error"
# The introduction was read through: the objects listed after it hold no tutorial screen.
awk 'index($0, "01-first-start.txt:11 ") {p = 1} index($0, "01-first-start.txt:12 ") {p = 0} p' \
  "$work/01-first-start.out" >"$work/after-intro.out"
grep -qF "Center/Laboratory2/Floor" "$work/after-intro.out" || fail "the center's rooms were not listed after the introduction"
if grep -qF "Tutorial/Skip" "$work/after-intro.out"; then fail "the introduction was still shown"; fi
expect 01-first-start "click UI/Expanded/Safe/ModuleAvailable/Window/Requirements/Build"
expect 01-first-start "click UI/Expanded/Safe/ModuleAvailable/Window/Requirements/SpeedUp"
# Built, the room's construction screen closed.
awk 'index($0, "01-first-start.txt:17 ") {p = 1} p' "$work/01-first-start.out" >"$work/after-build.out"
if grep -qF "ModuleAvailable" "$work/after-build.out"; then fail "the construction screen stayed after the room was built"; fi
# The first laboratory opens on its built screen, and its first facility rises a tier.
expect 01-first-start "for UI/Expanded/Safe/ModuleBuilt/Window/Facility/Upgrade"
expect 01-first-start "UI/Expanded/Safe/ModuleBuilt/Window/Facilities/Scroll/Content/Tile1/Bg at"
expect 01-first-start "click UI/Expanded/Safe/ModuleBuilt/Window/Facility/Upgrade"
expect 01-first-start "upgraded to tier"
[ -s "$PARAVAULT_DATA_DIR/Saves/autosave.sav" ] || fail "no autosave after the quit"
cp "$PARAVAULT_DATA_DIR/Saves/autosave.sav" "$work/first.sav"
game_id=$(sed -n 's/.*session: SessionActive.*game \([0-9a-f]*\),.*/\1/p' "$work/01-first-start.out")
[ -n "$game_id" ] || fail "no game id printed"

step "eight hours later: the saved game continues and the welcome-back screen pays"
serve_time 28800
play 02-welcome-back
expect_exit 02-welcome-back 0
expect 02-welcome-back "game $game_id, session 2"
expect 02-welcome-back "waited"
expect 02-welcome-back "UI/Expanded/Safe/WelcomeBack/Window/Collect at"
expect 02-welcome-back "click UI/Expanded/Safe/WelcomeBack/Window/Collect"
refuse 02-welcome-back "error"
# Collect closed the screen: the second list shows no welcome-back button.
awk 'index($0, ": click UI/Expanded/Safe/WelcomeBack/Window/Collect") {p = 1; next} p' "$work/02-welcome-back.out" >"$work/after-collect.out"
if grep -qF "WelcomeBack/Window/Collect" "$work/after-collect.out"; then
  cat "$work/02-welcome-back.out"
  fail "the welcome-back screen stayed after Collect"
fi
cmp -s "$work/first.sav" "$PARAVAULT_DATA_DIR/Saves/autosave.sav" &&
  fail "the autosave was not rewritten by the second session"

step "determinism: one script and one seed on fresh data folders write the same save"
# Apart from the real-clock values the game itself lists (--clock-fields), byte for byte.
for run in a b; do
  PARAVAULT_DATA_DIR=$work/same-$run "$game" --headless --fast --seed 45 \
    --script "$e2e/scripts/01-first-start.txt" >"$work/same-$run.out" 2>&1 ||
    { cat "$work/same-$run.out"; fail "run $run exited non-zero"; }
  "$game" --clock-fields "$work/same-$run/Saves/autosave.sav" >"$work/clock-$run.txt" ||
    fail "the save of run $run could not be read"
done
size_a=$(stat -c %s "$work/same-a/Saves/autosave.sav")
size_b=$(stat -c %s "$work/same-b/Saves/autosave.sav")
[ "$size_a" = "$size_b" ] || fail "the two saves differ in size ($size_a and $size_b bytes)"
cmp -l "$work/same-a/Saves/autosave.sav" "$work/same-b/Saves/autosave.sav" >"$work/diff.txt" || true
# cmp counts bytes from 1, the clock fields from 0.
awk 'FNR == NR { from[NR] = $1; to[NR] = $1 + $2; n = NR; next }
     { at = $1 - 1; ok = 0
       for (i = 1; i <= n; i++) if (at >= from[i] && at < to[i]) { ok = 1; break }
       if (!ok) { printf "byte %d differs outside the real-clock fields\n", at; bad = 1 } }
     END { exit bad }' "$work/clock-a.txt" "$work/diff.txt" ||
  fail "the saves of two runs of one script and seed differ"
[ -s "$work/clock-a.txt" ] || fail "no real-clock field listed in the save"

if [ -n "$seeds" ]; then
  mkdir -p "$seeds"
  for save in "$work/first.sav" "$PARAVAULT_DATA_DIR/Saves/"*.sav "$work/same-a/Saves/"*.sav; do
    [ -e "$save" ] && cp "$save" "$seeds/road-$(md5sum "$save" | cut -c1-12).sav"
  done
fi
echo "PASS: the main road"

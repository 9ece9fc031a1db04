#!/usr/bin/env bash
# End to end, as a process: the built game, headless and scripted, over a fresh data folder,
# with a local chrony as its time server. Usage: headless_run_test.sh GAME SCRIPTS_DIR
# Exit 77 (skipped) without chronyd.
set -euo pipefail
game=$1
scripts=$2
command -v chronyd >/dev/null || [ -x /usr/sbin/chronyd ] || {
  echo "SKIP: chronyd is not installed"
  exit 77
}

work=$(mktemp -d "${TMPDIR:-/tmp}/paravault-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT
export PARAVAULT_DATA_DIR=$work/data
unset PARAVAULT_NTP_SERVERS PARAVAULT_NTP_PORT

fail() {
  echo "FAIL: $*"
  exit 1
}
# Runs the game under the local time server; output in $work/$1.out, status in $status.
run() {
  local name=$1
  shift
  status=0
  "$scripts/with-local-time" "$game" --headless --seed 20 "$@" >"$work/$name.out" 2>&1 ||
    status=$?
  show "$name"
}
show() {
  echo "--- $1 (exit $status)"
  cat "$work/$1.out"
}
expect() {
  grep -qF -- "$2" "$work/$1.out" || fail "$1: expected \"$2\" in its output"
}
refuse() {
  if grep -qF -- "$2" "$work/$1.out"; then fail "$1: \"$2\" in its output"; fi
}

# A bad script is refused, line by line, before anything runs.
printf 'at 1 click Consent/Accept\nat 2 jump\nat 0.5 quit\n' >"$work/bad.txt"
run bad --script "$work/bad.txt"
[ "$status" = 2 ] || fail "bad: exit $status, expected 2"
expect bad "bad.txt:2: unknown event \"jump\""
expect bad "bad.txt:3: the time 0.5 is earlier than the line before"
refuse bad "starting the game"
[ ! -e "$PARAVAULT_DATA_DIR/userData.dat" ] || fail "bad: userData.dat written"

# First start: the consent dialog is accepted, 30 s of game time played, then the quit.
cat >"$work/first.txt" <<'SCRIPT'
at 3 click UI/Expanded/Safe/ConsentDialog/Panel/Accept
at 30 quit
SCRIPT
run first --fast --script "$work/first.txt"
[ "$status" = 0 ] || fail "first: exit $status"
expect first "the consent dialog waits for the player"
expect first "click UI/Expanded/Safe/ConsentDialog/Panel/Accept at"
expect first "start-up finished"
expect first "session: SessionActive"
expect first "session 1"
expect first "random seed 20"
expect first "start-up: ConsentState"
expect first "ran 1800 frames, 30.000 s of game time"
[ -s "$PARAVAULT_DATA_DIR/userData.dat" ] || fail "first: no userData.dat"
autosave=$(find "$PARAVAULT_DATA_DIR" -name 'autosave*' -type f -size +0 | head -n 1)
[ -n "$autosave" ] || fail "first: no autosave in $PARAVAULT_DATA_DIR"
game_id=$(sed -n 's/.*session: SessionActive.*, game \([0-9a-f]*\), session.*/\1/p' \
  "$work/first.out" | head -n 1)
[ -n "$game_id" ] || fail "first: no game id"

# Second start: no consent, the same game continued.
printf 'at 10 quit\n' >"$work/second.txt"
run second --fast --script "$work/second.txt"
[ "$status" = 0 ] || fail "second: exit $status"
refuse second "the consent dialog waits"
expect second "session: SessionActive"
expect second "game $game_id, session 2"

# SIGTERM, sent to the wrapper and handed on to the game, quits as the application quit does:
# the continued session is saved again. The frames follow the real clock here.
touch -d '2000-01-01' "$autosave"
status=0
"$scripts/with-local-time" "$game" --headless >"$work/signal.out" 2>&1 &
wrapper=$!
for _ in $(seq 300); do
  grep -qF "session: SessionActive" "$work/signal.out" && break
  kill -0 "$wrapper" 2>/dev/null || break
  sleep 0.1
done
kill -TERM "$wrapper" 2>/dev/null || true
wait "$wrapper" || status=$?
show signal
[ "$status" = 0 ] || fail "signal: exit $status"
expect signal "session: SessionActive"
expect signal "SIGTERM: quit as the application quits"
expect signal "game $game_id, session 3"
[ "$(stat -c %Y "$autosave")" -gt 946684800 ] || fail "signal: the autosave was not written again"

# SIGHUP (the terminal closed) reaches the game itself and quits as SIGTERM does. While it runs,
# a second game on the same data folder refuses to start and leaves the saves alone.
touch -d '2000-01-01' "$autosave"
"$scripts/with-local-time" "$game" --headless >"$work/hangup.out" 2>&1 &
wrapper=$!
for _ in $(seq 300); do
  grep -qF "session: SessionActive" "$work/hangup.out" && break
  kill -0 "$wrapper" 2>/dev/null || break
  sleep 0.1
done
status=0
"$game" --headless --fast --seconds 5 >"$work/twice.out" 2>&1 || status=$?
show twice
[ "$status" = 5 ] || fail "twice: exit $status, expected 5"
expect twice "another paravault (process"
expect twice "is running on the data folder $PARAVAULT_DATA_DIR"
refuse twice "starting the game"
[ "$(stat -c %Y "$autosave")" -le 946684800 ] || fail "twice: the second game wrote the autosave"
running=$(pgrep -P "$wrapper" -x "$(basename "$game")" || true)
[ -n "$running" ] || fail "hangup: the game is not running under the wrapper"
kill -HUP "$running"
status=0
wait "$wrapper" || status=$?
show hangup
[ "$status" = 0 ] || fail "hangup: exit $status"
expect hangup "SIGHUP: quit as the application quits"
expect hangup "game $game_id, session 4"
[ "$(stat -c %Y "$autosave")" -gt 946684800 ] || fail "hangup: the autosave was not written"

# A reader that goes away (`| grep -m 1`) ends the run as a quit, not by SIGPIPE: the next
# line written fails, the game quits and saves, and says so on stderr.
touch -d '2000-01-01' "$autosave"
printf 'at 5 objects\nat 10 objects\nat 20 objects\nat 40 objects\nat 600 quit\n' >"$work/pipe.txt"
set +o pipefail
"$scripts/with-local-time" "$game" --headless --fast --script "$work/pipe.txt" \
  2>"$work/pipe.out" | grep -m 1 -F "session: SessionActive" >/dev/null
status=${PIPESTATUS[0]}
set -o pipefail
show pipe
[ "$status" = 0 ] || fail "pipe: exit $status"
expect pipe "SIGPIPE: quit as the application quits"
[ "$(stat -c %Y "$autosave")" -gt 946684800 ] || fail "pipe: the autosave was not written"

# A start-up that fails ends a headless run with its project error code and message.
cp -r "$scripts/../data" "$work/content"
sed -i '/"ServerTimeController"/d' "$work/content/scenes/Project.json"
PARAVAULT_CONTENT_DIR=$work/content PARAVAULT_DATA_DIR=$work/broken run broken --seconds 30
[ "$status" = 3 ] || fail "broken: exit $status, expected 3"
expect broken "start-up failed: error 200 (Logic)"
refuse broken "ran 1800 frames"

# A game session that cannot start (the new game's configuration lacks the weekly event's
# entity) ends the run with the technical message the game showed and a code of its own.
cp -r "$PARAVAULT_DATA_DIR" "$work/nosession"
rm -rf "$work/nosession/Saves" "$work/nosession/CloudSaves"
cp -r "$scripts/../data" "$work/content-nosession"
sed -i '/"config": 954225298/d' "$work/content-nosession/configs/GlobalGameConfigs.json"
PARAVAULT_CONTENT_DIR=$work/content-nosession PARAVAULT_DATA_DIR=$work/nosession \
  run nosession --fast --seconds 10
[ "$status" = 6 ] || fail "nosession: exit $status, expected 6"
expect nosession "technical message: LoadingFailed: NoEntityWithType NewGame"
expect nosession "the game session never became active"

# A quit save that cannot be written (a folder stands where the autosave goes) is no success.
cp -r "$PARAVAULT_DATA_DIR" "$work/nosave"
rm -rf "$work/nosave/Saves" "$work/nosave/CloudSaves"
mkdir -p "$work/nosave/Saves/autosave.sav/in-the-way"
printf 'at 5 quit\n' >"$work/quit.txt"
PARAVAULT_DATA_DIR=$work/nosave run nosave --fast --script "$work/quit.txt"
[ "$status" = 7 ] || fail "nosave: exit $status, expected 7"
expect nosave "session: SessionActive"
expect nosave "the last save failed: Saves"

# A first start without a script waits at the consent and says so.
export PARAVAULT_DATA_DIR=$work/unscripted
run unscripted --seconds 3
[ "$status" = 0 ] || fail "unscripted: exit $status"
expect unscripted "a headless run without --script accepts nothing"
refuse unscripted "session: SessionActive"
echo "PASS"

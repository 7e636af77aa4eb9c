#!/usr/bin/env bash
# Plays level 1 in a real window on a virtual X display (Xvfb) by real mouse input
# (xdotool: the button down on a letter, moves over the wheel, up), then checks the
# result in the storage files: the profile saved at level 2.
#
#   tests/window/play_by_mouse.sh CRUMBELLE WORKDIR
#
# Exits 77 (a CTest skip) when Xvfb, xdotool or python3 are missing: scripts/install-deps
# installs them. The letters' places come from a headless run of the same screen, whose
# layout is the window's (the window may be scaled to fit the display).
set -euo pipefail
exe="$(realpath "$1")" work="$2"
for tool in xvfb-run xdotool python3; do
  command -v "$tool" >/dev/null || { echo "play_by_mouse: $tool is missing (scripts/install-deps installs it); skipped"; exit 77; }
done
screen=540x1170 now="2026/05/01 10:00:00 AM"
rm -rf "$work"
mkdir -p "$work/geometry" "$work/storage"
cd "$work"
export SDL_AUDIODRIVER=dummy

# Where the level's letters are: the wheel of level 1 on the same screen, headless.
printf 'wait 2\ndump geometry.json\n' > geometry.script
"$exe" --headless --screen "$screen" --storage geometry --seed 1 --now "$now" --script geometry.script >/dev/null 2>&1
points() {  # WORD -> "x y" per letter in screen pixels, the first free ball of each letter
  python3 - "$1" <<'PY'
import json, sys
balls = json.load(open("geometry.json"))["level"]["wheel"]
used = set()
for letter in sys.argv[1]:
    i = next(i for i, b in enumerate(balls) if b["letter"] == letter and i not in used)
    used.add(i)
    print(round(balls[i]["center"][0]), round(balls[i]["center"][1]))
PY
}

cat > in_display.sh <<'INNER'
set -euo pipefail
exe="$1" screen="$2" now="$3"
# The pause between mouse steps: longer for a game that runs under an emulator, whose
# frames take longer than the pause (a letter passed between two frames is missed).
pause="${CRUMBELLE_MOUSE_PAUSE:-0.1}"
# No leak check here: SDL loads the X libraries at run time and unloads them before
# the check, so their leaks cannot be told from the game's (the headless runs, the
# soak among them, check the game's own).
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  "$exe" --screen "$screen" --storage storage --seed 1 --now "$now" > game.out 2> game.err &
game=$!
finish() { kill -TERM "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; }
trap finish EXIT
window=$(timeout 60 xdotool search --sync --onlyvisible --name Crumbelle | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
scale=$(python3 -c "print($WIDTH / ${screen%x*})")
# The level is in play once the game scene has started it.
for _ in $(seq 600); do grep -q "Game scene started at level 1" storage/Player.log 2>/dev/null && break; sleep 0.1; done
sleep 1.5  # the letters come in
trace() {  # WORD: the button down on its first letter, a move over each next one, up
  local first=1 x y
  while read -r x y; do
    x=$(python3 -c "print(round($x * $scale))") y=$(python3 -c "print(round($y * $scale))")
    xdotool mousemove --window "$window" "$x" "$y" sleep "$pause"
    if [ $first -eq 1 ]; then xdotool mousedown 1 sleep "$pause"; first=0; fi
  done < <(points_of "$1")
  xdotool mouseup 1 sleep "$(python3 -c "print(6 * $pause)")"
}
# Every answer, in rounds: a word the game refuses first (a tutorial that asks for
# another one) is taken in a later round.
for round in 1 2 3; do
  for word in PAT PAST SAT; do trace "$word"; done
  grep -q '"gameLevel":2' storage/PlayerData.json 2>/dev/null && break
done
for _ in $(seq 100); do grep -q '"gameLevel":2' storage/PlayerData.json 2>/dev/null && break; sleep 0.1; done
trap - EXIT
kill -TERM "$game"
rc=0; wait "$game" || rc=$?
echo "game exit code $rc"
exit $rc
INNER
# The word helper goes to the inner shell as files of points.
for word in PAT PAST SAT; do points "$word" > "points_$word.txt"; done
sed -i 's/points_of "\$1"/cat "points_$1.txt"/' in_display.sh

rc=0
xvfb-run -a -s "-screen 0 1024x1400x24 -nolisten tcp" bash in_display.sh "$exe" "$screen" "$now" || rc=$?
if grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" game.err 2>/dev/null; then
  echo "play_by_mouse: sanitizer reports:"; grep -E "ERROR|runtime error|SUMMARY" game.err | head; exit 1
fi
[ "$rc" -eq 0 ] || { echo "play_by_mouse: the windowed game failed (exit code $rc)"; tail -20 game.err; exit 1; }
if ! grep -q '"gameLevel":2' storage/PlayerData.json 2>/dev/null; then
  echo "play_by_mouse: level 1 not finished by mouse; the profile:"; cat storage/PlayerData.json 2>/dev/null || echo "(none)"
  grep -E "Word is|GAMELOG" -A1 storage/Player.log | tail -20
  exit 1
fi
echo "play_by_mouse: level 1 played by mouse in a window; the profile is saved at level 2"

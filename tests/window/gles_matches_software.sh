#!/usr/bin/env bash
# Level 1 (a word found), the home screen and a dialog (the rate popup: a nine-slice
# frame, text, pictures over the dimmed screen) drawn in a real window on a virtual X display
# (Xvfb, Mesa) twice: through SDL's OpenGL ES 2 renderer, the one a phone uses, and
# through its software renderer. The screenshots (read back from the window's renderer)
# must match within a small per-pixel tolerance, and the dump must name each renderer.
#
#   tests/window/gles_matches_software.sh CRUMBELLE WORKDIR
#
# Exits 77 (a CTest skip) when Xvfb or python3 are missing: scripts/install-deps installs
# them and Mesa's GLES2 (libgles2, libegl1, libgl1-mesa-dri).
set -euo pipefail
exe="$(realpath "$1")" work="$2"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xvfb-run python3; do
  command -v "$tool" >/dev/null || { echo "gles_matches_software: $tool is missing (scripts/install-deps installs it); skipped"; exit 77; }
done
# Channels more than this apart from every pixel within one pixel count as differing;
# at most this share of a screen may differ. The two renderers place edges up to half a
# pixel apart and filter scaled pictures differently (level 1 here: 0.25% over 32); a
# missing picture, blend or outline is a far larger share.
tolerance=32 share=0.004
rm -rf "$work"
mkdir -p "$work"
cd "$work"
export SDL_AUDIODRIVER=dummy
cat > screens.script <<'SCRIPT'
now 2026/05/01 10:00:00 AM
wait 2
expect screen == "level"
trace PAT
wait 1
screenshot level1.png
press backButton
wait 2
expect screen == "home"
screenshot home.png
dialog UIPrefabs/RatePopup
wait 1
expect dialogs == ["UIPrefabs/RatePopup"]
screenshot dialog.png
dump dump.json
quit
SCRIPT
for driver in opengles2 software; do
  mkdir -p "$driver"
  # No leak check: SDL loads the X and GL libraries at run time (see play_by_mouse.sh).
  rc=0
  (cd "$driver" && SDL_RENDER_DRIVER=$driver ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
    xvfb-run -a -s "-screen 0 1024x1400x24 -nolisten tcp" \
    "$exe" --screen 540x1170 --storage storage --seed 1 --script ../screens.script > game.out 2> game.err) || rc=$?
  if grep -qE "ERROR: AddressSanitizer|runtime error:" "$driver/game.err"; then
    echo "gles_matches_software: sanitizer reports with $driver:"; grep -E "ERROR|runtime error|SUMMARY" "$driver/game.err" | head; exit 1
  fi
  [ "$rc" -eq 0 ] || { echo "gles_matches_software: the game with $driver failed (exit code $rc)"; tail -20 "$driver/game.err"; exit 1; }
  got=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['display']['renderer'])" "$driver/dump.json")
  if [ "$got" != "$driver" ]; then
    echo "gles_matches_software: asked for $driver, SDL gave $got (Mesa's GLES2: scripts/install-deps installs it)"
    exit 1
  fi
  grep -q "Renderer: $driver" "$driver/storage/Player.log" || { echo "gles_matches_software: the log does not name $driver"; exit 1; }
done
failed=0
for shot in level1 home dialog; do
  python3 "$here/png_diff.py" "software/$shot.png" "opengles2/$shot.png" "$tolerance" "$share" || failed=1
done
[ "$failed" -eq 0 ] || { echo "gles_matches_software: the OpenGL ES 2 screens differ from the software ones"; exit 1; }
echo "gles_matches_software: level 1, home and a dialog look the same through opengles2 and software"

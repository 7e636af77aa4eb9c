#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game.
# Extra arguments go to the game (see README: --screen, --storage, --script, ...).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake --preset release >/dev/null
cmake --build --preset release --target crumbelle
exec build/release/src/app/crumbelle "$@"

#!/usr/bin/env bash
# Installs what is missing, builds the asan preset (AddressSanitizer + UBSan) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan

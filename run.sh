#!/usr/bin/env bash
# Installs what is missing, builds the Release configuration and starts Zantry.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh --runtime
cmake --preset release
cmake --build --preset release --target zantry zantry-cli

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Zantry is built (build/release/src/zantry), but there is no display to show it on:" >&2
    echo "DISPLAY and WAYLAND_DISPLAY are not set. Run it from a desktop session." >&2
    exit 1
fi
exec build/release/src/zantry "$@"

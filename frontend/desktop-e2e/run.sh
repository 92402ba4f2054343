#!/usr/bin/env bash
# Runs the desktop suite against the real corvella under a virtual X server
# and a private session bus. Usage: run.sh [path/to/corvella]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

binary="${1:-${CORVELLA_BINARY:-$root/build/default/host/corvella}}"
[ -x "$binary" ] || { echo "no corvella program at $binary; build it first" >&2; exit 1; }
export CORVELLA_BINARY="$(realpath "$binary")"
export CORVELLA_SCREENSHOT="${CORVELLA_SCREENSHOT:-$root/build/desktop-e2e/window.png}"
# WebKit's process sandbox needs user namespaces that containers often refuse.
export WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1
unset WAYLAND_DISPLAY

cd "$here"
# Each file gets its own X server and session bus: the program is single
# instance per bus and only hides its window when a session ends, so a program
# left over by one file must not answer the next file's launch.
failed=()
for file in tests/*.test.js; do
  xvfb-run -a -s "-screen 0 1600x1000x24" \
    dbus-run-session -- node --test --test-timeout=120000 --test-reporter=spec "$file" || failed+=("$file")
done
if ((${#failed[@]})); then
  echo "desktop files that failed: ${failed[*]}"
  exit 1
fi
echo "every desktop file passed"

#!/usr/bin/env bash
# Runs the desktop suite against the real corvella under a virtual X server
# and a private session bus. Usage: run.sh [path/to/corvella] [test files...]
# CORVELLA_DESKTOP_JOBS sets how many files run at once (default: a third of
# the cores, at most 4, at least 1).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

binary="${1:-${CORVELLA_BINARY:-$root/build/default/host/corvella}}"
[ -x "$binary" ] || { echo "no corvella program at $binary; build it first" >&2; exit 1; }
shift $(($# > 0 ? 1 : 0))
export CORVELLA_BINARY="$(realpath "$binary")"
export CORVELLA_SCREENSHOT="${CORVELLA_SCREENSHOT:-$root/build/desktop-e2e/window.png}"
# WebKit's process sandbox needs user namespaces that containers often refuse.
export WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1
unset WAYLAND_DISPLAY

cd "$here"
files=("$@")
((${#files[@]})) || files=(tests/*.test.js)
cores="$(nproc)"
if [ -n "${CORVELLA_DESKTOP_JOBS:-}" ]; then
  jobs="$CORVELLA_DESKTOP_JOBS"
else
  jobs=$((cores / 3 > 4 ? 4 : cores / 3))
fi
((jobs >= 1)) || jobs=1
logs="$(mktemp -d "${TMPDIR:-/tmp}/corvella-desktop-logs.XXXXXX")"

# Each file gets its own X server and session bus: the program is single
# instance per bus and only hides its window when a session ends, so a program
# left over by one file must not answer the next file's launch. Its clipper
# takes a free port, so files running side by side never meet there either.
run_file() {
  local index="$1" file="$2"
  # Display numbers apart per file, so servers started together do not race for one.
  xvfb-run -a -n $((200 + index * 10)) -s "-screen 0 1600x1000x24" \
    dbus-run-session -- node --test --test-timeout=120000 --test-reporter=spec "$file"
}

declare -A running=()  # pid -> file
failed=()
# Waits for the next file to end, prints its output in one piece and notes whether it failed.
collect_one() {
  local done="" status=0
  wait -n -p done "${!running[@]}" || status=$?
  local file="${running[$done]}"
  unset "running[$done]"
  echo "=== $file"
  cat "$logs/$(basename "$file").log"
  ((status == 0)) || failed+=("$file")
}

index=0
for file in "${files[@]}"; do
  while ((${#running[@]} >= jobs)); do collect_one; done
  run_file "$index" "$file" > "$logs/$(basename "$file").log" 2>&1 &
  running[$!]="$file"
  index=$((index + 1))
done
while ((${#running[@]})); do collect_one; done
rm -rf "$logs"

if ((${#failed[@]})); then
  echo "desktop files that failed: ${failed[*]}"
  exit 1
fi
echo "every desktop file passed"

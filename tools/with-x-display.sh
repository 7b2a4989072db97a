#!/usr/bin/env bash
# Runs a command on a private X display with a window manager, for the tests that need real
# window stacking, focus and keyboard routing (they run when SOLVARIN_DISPLAY_TESTS is set).
# Xvfb picks a free display number itself; both servers end by their process ids afterwards.
#   tools/with-x-display.sh [--screen WIDTHxHEIGHT] command ...   (1280x1024 unless given)
set -euo pipefail

screen=1280x1024
if [ "${1:-}" = --screen ]; then
  screen=${2:?"--screen needs WIDTHxHEIGHT"}
  shift 2
fi
if ! [[ $screen =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]]; then
  echo "with-x-display: --screen $screen is not WIDTHxHEIGHT" >&2
  exit 2
fi

if ! command -v Xvfb >/dev/null || ! command -v openbox >/dev/null; then
  echo "with-x-display: Xvfb or openbox missing, the display tests will skip" >&2
  exec "$@"
fi

number_file=$(mktemp)
xvfb_pid=""
openbox_pid=""
cleanup() {
  [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null && wait "$openbox_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -f "$number_file"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$number_file" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$number_file" ] && break
  sleep 0.1
done
[ -s "$number_file" ] || { echo "with-x-display: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$number_file")"

openbox >/dev/null 2>&1 &
openbox_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

export SOLVARIN_DISPLAY_TESTS=1
set +e
"$@"
status=$?
set -e
exit $status

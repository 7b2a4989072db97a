#!/usr/bin/env bash
# Measures the time from the process start to the main window shown and active, on an X
# display with a window manager (run it through tools/with-x-display.sh). The splash holds the
# main window back for its own 1.25 s; the rest is the program's start-up.
#   tools/with-x-display.sh bench/start-time.sh [build/bin/solvarin] [runs]
set -euo pipefail

program=$(realpath "${1:-build/bin/solvarin}")
runs=${2:-10}
data=$(realpath "$(dirname "$0")/../data")
: "${DISPLAY:?needs an X display: run through tools/with-x-display.sh}"

work=$(mktemp -d)
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$work" "$runtime"' EXIT
cp "$data/Kendrova.dat" "$data/Kendrova.hlp" "$work/"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

times=()
for run in $(seq "$runs"); do
  (cd "$work" && XDG_RUNTIME_DIR="$runtime" exec "$program") &
  pid=$!
  started=$(now_ms)
  shown=""
  splash_seen=""
  for _ in $(seq 2000); do
    # The splash has no title of its own (its window is named after the program file); the
    # main window appears under it at its first tick. The start is over once the splash has
    # been seen and is gone, and the main window is the active one.
    names=$(for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
      xdotool getwindowname "$w" 2>/dev/null || true
    done)
    if grep -qx 'solvarin' <<<"$names"; then
      splash_seen=1
    elif [ -n "$splash_seen" ] &&
      [ "$(xdotool getactivewindow getwindowname 2>/dev/null || true)" = "Solvarin" ]; then
      shown=$(now_ms)
      break
    fi
    sleep 0.002
  done
  kill -TERM "$pid"
  wait "$pid" || true
  [ -n "$shown" ] || { echo "run $run: the main window never became active" >&2; exit 1; }
  times+=($((shown - started)))
  echo "run $run: $((shown - started)) ms"
done

sorted=($(printf '%s\n' "${times[@]}" | sort -n))
median=${sorted[$((runs / 2))]}
echo "median of $runs: $median ms (splash 1250 ms + $((median - 1250)) ms); min ${sorted[0]} ms, max ${sorted[$((runs - 1))]} ms"

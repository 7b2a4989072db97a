#!/usr/bin/env bash
# Fails when a source file includes from a folder above its own, names a project header without
# its folder, or, in a widget-free folder, includes a header of Qt Widgets or of a ui/ folder.
# The layers, bottom up (README, "Folders"): common, solver and mixture; calc; results; editing; shell;
# cli and app. Each folder's ui/ holds its widgets and may use the ui/ of the folders it may use;
# app/ is main() only, the wiring of the windows, so it counts as a ui/ folder.
set -euo pipefail
# The project root is the script's parent folder unless another root is given (the check's own test).
cd "${1:-$(dirname "$0")/..}"

# What each folder may include from, its own folder first.
declare -A may_use=(
  [common]="common"
  [solver]="solver"
  [mixture]="mixture"
  [calc]="calc common solver mixture"
  [results]="results calc common"
  [editing]="editing results calc common"
  [shell]="shell editing results calc common"
  [cli]="cli results calc common"
  [app]="app shell editing results calc common"
)

widget_dir=$(find /usr/include -type d -path '*qt6/QtWidgets' -print -quit 2>/dev/null || true)
is_widget_header() {
  local header=$1
  case $header in QtWidgets/*|QtWidgets) return 0 ;; esac
  [ -n "$widget_dir" ] && [ -e "$widget_dir/$header" ]
}

failures=0
fail() { echo "$1: $2" >&2; failures=$((failures + 1)); }

for folder in "${!may_use[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r -d '' file; do
    in_ui=false
    case $file in "$folder"/ui/* | app/*) in_ui=true ;; esac
    while IFS= read -r line; do
      if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
        target=${BASH_REMATCH[1]}
        top=${target%%/*}
        if [ "$top" = "$target" ] || [ -z "${may_use[$top]+x}" ]; then
          fail "$file" "\"$target\" names no folder of the project"
          continue
        fi
        allowed=false
        for ok in ${may_use[$folder]}; do [ "$ok" = "$top" ] && allowed=true; done
        $allowed || fail "$file" "\"$target\" is in a layer above $folder/"
        case $target in
          */ui/*) $in_ui || fail "$file" "\"$target\" is a widget header in widget-free $folder/" ;;
        esac
      elif [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
        if ! $in_ui && is_widget_header "${BASH_REMATCH[1]}"; then
          fail "$file" "<${BASH_REMATCH[1]}> is a widget header in widget-free $folder/"
        fi
      fi
    done < "$file"
  done < <(find "$folder" -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
done

if [ "$failures" -gt 0 ]; then
  echo "check-layers: $failures include(s) break the layers" >&2
  exit 1
fi
echo "check-layers: every include keeps to its layer"

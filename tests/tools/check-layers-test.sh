#!/usr/bin/env bash
# The layer check on small trees: a clean tree passes; each kind of leak fails and is named.
set -uo pipefail
check=$(cd "$(dirname "$0")/../.." && pwd)/tools/check-layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# tree NAME FILE LINE: a tree holding calc/ReactionSystem.h, common/NumberFormat.h and FILE with LINE.
tree() {
  local root=$work/$1
  mkdir -p "$root/calc" "$root/common" "$root/results" "$root/results/ui" "$root/app"
  : > "$root/calc/ReactionSystem.h"
  : > "$root/common/NumberFormat.h"
  : > "$root/results/ui/ResultsForm.h"
  mkdir -p "$(dirname "$root/$2")"
  printf '%s\n' "$3" > "$root/$2"
  echo "$root"
}

expect() {  # expect pass|fail NAME FILE LINE [message part]
  local want=$1 name=$2 root out
  root=$(tree "$name" "$3" "$4")
  if out=$(bash "$check" "$root" 2>&1); then got=pass; else got=fail; fi
  if [ "$got" != "$want" ]; then
    echo "FAIL $name: expected $want, got $got: $out"; failures=$((failures + 1))
  elif [ "$want" = fail ] && ! grep -qF -- "$5" <<<"$out"; then
    echo "FAIL $name: message lacks '$5': $out"; failures=$((failures + 1))
  fi
}

expect pass downward      results/GraphPicture.cpp '#include "calc/ReactionSystem.h"'
expect pass ui-uses-ui    results/ui/PictureArea.cpp '#include <QWidget>'
expect pass app-wires     app/main.cpp '#include "results/ui/ResultsForm.h"'
expect fail upward        calc/ReactionSystem.cpp '#include "results/GraphPicture.h"' 'in a layer above calc/'
expect fail no-folder     calc/ReactionSystem.cpp '#include "NumberFormat.h"' 'names no folder'
expect fail qt-widget     results/GraphPicture.cpp '#include <QWidget>' 'widget header in widget-free results/'
expect fail own-ui        results/GraphPicture.cpp '#include "results/ui/ResultsForm.h"' 'widget header in widget-free results/'
expect fail cli-to-shell  cli/CalcCommand.cpp '#include "shell/Settings.h"' 'in a layer above cli/'

[ "$failures" -eq 0 ] && echo "check-layers-test: all cases behave"
exit "$failures"

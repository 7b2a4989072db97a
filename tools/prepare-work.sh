#!/usr/bin/env bash
# Copies the shipped files into the working folder, but only those that are missing there:
# a user's compound data, settings and reaction files are never overwritten. Only the files at
# the top of data/ are shipped: the source table of Kendrova.dat in data/thermo/ stays behind.
set -euo pipefail
src=${1:-data}
dst=${2:-work}
mkdir -p "$dst"
for f in "$src"/*; do
  name=$(basename "$f")
  [ -f "$f" ] && [ "$name" != README.md ] || continue
  [ -e "$dst/$name" ] || cp -p "$f" "$dst/$name"
done

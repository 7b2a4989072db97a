#!/usr/bin/env bash
# Builds the Debian package and tries it as a user would: installs it with apt (after purging
# any earlier copy), runs solvarin-calc from the installed files, validates the desktop entry,
# starts the window through the desktop entry's command on a private X display, and purges the
# package again, also when a step fails. Prints what lintian says of the package.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD:-build}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

make package BUILD="$build"
# The version of project() in CMakeLists.txt, as the build just configured took it.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/solvarin_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "check-package: $deb was not built" >&2; exit 1; }

scratch=$(mktemp -d)
purge() {
  $sudo apt-get purge -y -qq solvarin >/dev/null 2>&1 || true
  rm -rf -- "$scratch"
}
$sudo apt-get purge -y -qq solvarin >/dev/null 2>&1 || true
trap purge EXIT

echo "== lintian"
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$deb" || true
fi

echo "== install"
$sudo apt-get install -y -qq "./$deb"

echo "== dependencies"
# Qt's dialogs read Japanese only with Qt's translations, which the program loads at run time.
dpkg-deb -f "$deb" Depends | grep -q 'qt6-translations-l10n'
[ -f /usr/share/qt6/translations/qtbase_ja.qm ]

echo "== solvarin-calc"
[ "$(solvarin-calc --version)" = "solvarin-calc $version" ]
(
  cd "$scratch"
  solvarin-calc "CO2 + CH4 = 2 CO + 2 H2" --ratio 1:1 --limit CO2 --data /usr/share/solvarin/Kendrova.dat \
    --pressure-sweep 0.1:10:5:log --format csv --out sweep.csv --answers answers.csv
  head -n 1 sweep.csv | grep -q '^pressure_atm,limiting_compound,T_K,T_C273,dG_kcal_per_mol_limiting,dG_kJ_per_mol_limiting,Kp_per_mol_limiting,log10_Kp,dG_rxn_kcal,dG_rxn_kJ,log10_K_rxn,conversion,source'
  # One rectangular table; the log sweep passes through 1 atm exactly.
  awk -F, 'NR == 1 { width = NF } NF != width { exit 1 }' sweep.csv
  [ "$(grep -c '^1,' sweep.csv)" -eq 33 ]
  # 0, 25, 125, 225 … 625, 725, 750, 775, 800 °C at 5 pressures
  [ "$(grep -c ',extrapolated' sweep.csv)" -eq 60 ]
  # 125 … 725 °C from the 100 K block above them, as the window takes them
  [ "$(grep -c ',extrapolated-pair-above' sweep.csv)" -eq 35 ]
  # A Kp beyond the range of a double goes through its log: octane burnt, 1 at every point.
  solvarin-calc "2 n-C8H18 + 25 O2 = 16 CO2 + 18 H2O" --ratio 1:12.5 --limit n-C8H18 \
    --data /usr/share/solvarin/Kendrova.dat --kelvin --format csv > octane.csv
  awk -F, 'NR == 2 { exit !($3 == 300 && $7 ~ /e\+9[0-9][0-9]$/ && $12 == 1) }' octane.csv
  # The whole mixture over graphite: carbon deposits at every point; a candidate set that cannot
  # hold the feed leaves the mixture empty and exits 7.
  solvarin-calc "CO2 + CH4 = 2 CO + 2 H2" --ratio 1:1 --limit CO2 --data /usr/share/solvarin/Kendrova.dat \
    --graphite --format csv > mixture.csv
  head -n 1 mixture.csv | grep -q ',y_H2O,.*,graphite_mol,carbon_activity,total_mol'
  awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "carbon_activity") c = i }
           NR > 1 && $c != 1 { exit 1 }' mixture.csv
  status=0
  solvarin-calc "CO2 + CH4 = 2 CO + 2 H2" --ratio 1:1 --limit CO2 --data /usr/share/solvarin/Kendrova.dat \
    --only CO2 --only CO > unproved.tsv 2> unproved.err || status=$?
  [ "$status" -eq 7 ] && [ "$(wc -l < unproved.tsv)" -eq 34 ] && grep -q 'has no proved answer' unproved.err
  grep -q '^0.1,dG=0,9[0-9][0-9]\.[0-9][0-9],6[0-9][0-9]\.[0-9][0-9]' answers.csv
  # Without --data, from a folder without one: the installed data file.
  XDG_DATA_HOME="$scratch/no-data" solvarin-calc "CO2 + CH4 = 2 CO + 2 H2" --ratio 1:1 --limit CO2 --verbose \
    --format json > found.json 2> found.err
  grep -qx 'solvarin-calc: data file /usr/share/solvarin/Kendrova.dat' found.err
  grep -q '"data_file": "/usr/share/solvarin/Kendrova.dat"' found.json

  # Each exit code for its cause, and --out never over an input.
  cp /usr/share/solvarin/Kendrova.dat data.dat
  expect_exit() {
    local want=$1 status=0
    shift
    solvarin-calc "$@" 2>/dev/null >/dev/null || status=$?
    [ "$status" -eq "$want" ] || { echo "check-package: solvarin-calc $* exited $status, not $want" >&2; exit 1; }
  }
  dry=("CO2 + CH4 = 2 CO + 2 H2" --ratio 1:1 --limit CO2 --data data.dat)
  expect_exit 0 "${dry[@]}"
  expect_exit 2 "${dry[@]}" --pressure 1,5
  expect_exit 2 "${dry[@]}" --out data.dat
  cmp -s data.dat /usr/share/solvarin/Kendrova.dat
  expect_exit 2 "CO2 + CH4 = 2 CO + 2 H2" --ratio 0:1 --limit CO2 --data data.dat
  expect_exit 3 "CO2 + CH4 = 2 CO + 2 H2" --ratio 1:1 --limit CO2 --data /dev/null
  expect_exit 3 "CO2 + CH4 = 2 CO + 2 H2" --ratio 1:1 --limit CO2 --data missing.dat
  expect_exit 6 "${dry[@]}" --out .
  json_error=$(solvarin-calc "${dry[@]}" --pressure 1,5 --format json 2>&1 >/dev/null || true)
  grep -q '"exit_code": 2' <<<"$json_error"
  # A refused reaction names what is wrong, in the locale's language, under a code of its cause.
  typo=("co2 + CH4 = 2 CO + 2 H2" --ratio 1:1 --limit 1 --data data.dat)
  expect_exit 2 "${typo[@]}"
  grep -q 'reactant 1 "co2" is not in .*did you mean "CO2"' <<<"$(LC_ALL=C solvarin-calc "${typo[@]}" 2>&1 || true)"
  grep -q '「CO2」のことですか' <<<"$(LC_ALL=ja_JP.UTF-8 solvarin-calc "${typo[@]}" 2>&1 || true)"
  grep -q '"code": "unknown-compound"' <<<"$(solvarin-calc "${typo[@]}" --format json 2>&1 || true)"
  # Under json, a standard output that cannot be written is one JSON object on standard error.
  solvarin-calc "${dry[@]}" --format json >/dev/full 2>full.err || true
  [ "$(wc -l < full.err)" -eq 1 ] && grep -q '^{"code": "output-not-written"' full.err

  # jsonl: the meta first, naming the data file by its SHA-256, then a line per point.
  solvarin-calc "${dry[@]}" --format jsonl > run.jsonl
  sha=$(sha256sum < data.dat | cut -c1-64)
  head -n 1 run.jsonl | grep -q "^{\"kind\": \"meta\", .*\"data_sha256\": \"$sha\""
  [ "$(grep -c '^{"kind": "point", ' run.jsonl)" -eq 33 ]
  # The data file's compounds, without reading Shift_JIS.
  solvarin-calc --list-compounds --data data.dat --format csv > compounds.csv
  head -n 1 compounds.csv | grep -q '^name,C,H,O,block,dGf_300K_kcal_per_mol,'
  grep -q '^n-C4H10,4,10,0,' compounds.csv

  # The mixture, a grid of one's own and the graphs as pictures, with no display.
  # Into a file: a reader that stops at the header would end the writer with SIGPIPE (pipefail).
  solvarin-calc "${dry[@]}" --composition --format csv > composition.csv
  head -n 1 composition.csv | grep -q ',y_CO2,p_CO2_atm,y_CH4,'
  [ "$(solvarin-calc "${dry[@]}" --temps 0:800:0.5 --format csv | wc -l)" -eq 1602 ]
  env -u DISPLAY -u WAYLAND_DISPLAY solvarin-calc "${dry[@]}" --pressure 1 --pressure 10 --plot fig.svg \
    --plot-mode all >/dev/null
  grep -q '<svg' fig.svg
  env -u DISPLAY -u WAYLAND_DISPLAY solvarin-calc "${dry[@]}" --plot fig.png --dpi 100 >/dev/null
  [ "$(head -c 4 fig.png | tail -c 3)" = PNG ]
  env -u DISPLAY -u WAYLAND_DISPLAY solvarin-calc "${dry[@]}" --plot fig.pdf --plot-mode CV >/dev/null
  [ "$(head -c 5 fig.pdf)" = "%PDF-" ]
  # A figure for a paper: English titles naming the basis, the degree sign, a size in mm.
  env -u DISPLAY -u WAYLAND_DISPLAY solvarin-calc "${dry[@]}" --plot paper.svg --plot-mode dG --plot-lang en \
    --size 120x80 --title "" >/dev/null
  grep -q 'G / kcal per mol CO2' paper.svg && grep -q 'T / °C' paper.svg && grep -q '<svg width="120\.' paper.svg
  expect_exit 2 "${dry[@]}" --plot small.png --size 20x20
  [ ! -e small.png ]

  # A batch from standard input: a case a line, comments skipped, one table led by the line.
  printf '%s\n' '"CO2 + CH4 = 2 CO + 2 H2" --ratio 1:1 --limit CO2' '# skipped' \
    "'CO + H2O = CO2 + H2' --ratio 1:1 --limit CO --mode 100" |
    solvarin-calc --batch - --data data.dat --format csv > batch.csv
  head -n 1 batch.csv | grep -q '^case,pressure_atm,limiting_compound,T_K,'
  [ "$(grep -c '^1,' batch.csv)" -eq 33 ] && [ "$(grep -c '^3,' batch.csv)" -eq 9 ]

  # A reaction file on standard input (Shift_JIS, as the window saves it), at its own 2.5 atm.
  {
    printf '; \x95\xbd\x8d\x74\x8c\x76\x8e\x5a\x95\x57\x8f\x80\xcc\xa7\xb2\xd9:05-06-2024 12:00:00\r\n'
    for v in '' CO2 1 2 CO '' CH4 1 2 H2 '' '' '' '' '' '' '' '' '' '' 1 2.5; do printf '"%s"\r\n' "$v"; done
  } | solvarin-calc - --data data.dat --format csv > from-stdin.csv
  [ "$(grep -c '^2.5,' from-stdin.csv)" -eq 33 ]

  # A million pressures to a reader that stops after three lines: the rows come at once, and
  # the run ends quietly when the reader goes.
  timeout 3 solvarin-calc "${dry[@]}" --pressure-sweep 0.01:100:1000000:log 2> head.err | head -n 3 > head.tsv || true
  [ "$(wc -l < head.tsv)" -eq 3 ] && [ ! -s head.err ]
)

echo "== desktop entry"
desktop-file-validate /usr/share/applications/solvarin.desktop
[ -f /usr/share/icons/hicolor/scalable/apps/solvarin.svg ]

echo "== the window from the desktop entry, as a new user"
command=$(sed -n 's/^Exec=//p' /usr/share/applications/solvarin.desktop)
mkdir -p "$scratch/home"
printf 'my compounds\r\n' > "$scratch/keep.dat"
work="$scratch/home/.local/share/solvarin"
start_window() {
  local status=0
  env -u XDG_DATA_HOME HOME="$scratch/home" tools/with-x-display.sh timeout 5 "$command" || status=$?
  # Still running when the time was up: the window started and waited for its user.
  [ "$status" -eq 124 ] || { echo "check-package: $command ended with $status" >&2; exit 1; }
}

# A new user's first start fills the working folder; a second start keeps the user's data file.
start_window
cmp -s "$work/Kendrova.hlp" /usr/share/solvarin/Kendrova.hlp
cp -- "$scratch/keep.dat" "$work/Kendrova.dat"
start_window
cmp -s "$work/Kendrova.dat" "$scratch/keep.dat"
[ -f "$work/Kendrova.ini" ] || { echo "check-package: the window kept no settings in $work" >&2; exit 1; }

echo "== the help file: an earlier version's copy is refreshed, the user's own is kept"
printf '<p>help of an earlier version</p>\n' > "$work/Kendrova.hlp"
sha256sum < "$work/Kendrova.hlp" > "$work/.Kendrova.hlp.sha256"
start_window
cmp -s "$work/Kendrova.hlp" /usr/share/solvarin/Kendrova.hlp
printf '<p>my own notes</p>\n' >> "$work/Kendrova.hlp"
cp -- "$work/Kendrova.hlp" "$scratch/edited.hlp"
start_window
cmp -s "$work/Kendrova.hlp" "$scratch/edited.hlp"

echo "check-package: the package installs, calculates, starts and purges"

#!/usr/bin/env bash
# Runs scripts/screenshots against the built program and checks that it still
# produces its four pictures, each of a window of about the expected size and
# not blank.
#   check-screenshots.sh PROGRAM
set -euo pipefail
program=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$source_dir/scripts/screenshots" --program "$program" --out "$out"

# name  width range  height range, in pixels at 96 dpi, frame included. The
# reduced strip's outer size is fixed by the program: 3915 x 1100 twips.
while read -r name wmin wmax hmin hmax; do
    image=$out/$name
    [[ -f $image ]] || fail "$name not written"
    read -r w h colours < <(identify -format '%w %h %k\n' "$image")
    (( w >= wmin && w <= wmax && h >= hmin && h <= hmax )) \
        || fail "$name is ${w}x${h}, expected ${wmin}-${wmax} x ${hmin}-${hmax}"
    (( colours >= 16 )) || fail "$name has only $colours colours: nothing drawn?"
    echo "$name: ${w}x${h}, $colours colours"
done <<'SIZES'
glossamer.png 385 420 240 300
reduced.png   259 263  71  75
note.png      200 700  80 300
about.png     400 430 285 330
SIZES

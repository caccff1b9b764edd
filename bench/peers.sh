#!/usr/bin/env bash
# Whole-process timings of lumicor-cli beside its peers, paired on the same
# machine in the same run: xy on one spectrum beside Argyll's spec2cie, and the
# diagram alone (a 2200 plot minus a 256 one) beside ffmpeg's ciescope filter,
# which writes nothing (-f null) or, as we do, its picture as a BMP.
# Prints a Markdown table of medians. Installs the peers and hyperfine when
# missing (as root). Usage: bench/peers.sh [build folder] (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cli=$PWD/$build/run/lumicor-cli
runs=${RUNS:-40}

[ -x "$cli" ] || { echo "peers: $cli is missing; run make build first" >&2; exit 1; }
missing=()
[ -n "$(command -v hyperfine)" ] || missing+=(hyperfine)
[ -n "$(command -v ffmpeg)" ] || missing+=(ffmpeg)
[ -n "$(command -v spec2cie)" ] || missing+=(argyll)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "peers: needs ${missing[*]}; run as root to install them" >&2
    exit 1
  fi
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

# Memory-backed where the machine has it, so that writing costs no disk.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  work=$(mktemp -d -p /dev/shm lumicor-peers.XXXXXX)
else
  work=$(mktemp -d)
fi
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$OLDPWD/data/cmf1931.dat" .

# One spectrum both programs read: illuminant A, 380 to 780 nm in 10 nm steps.
{
  printf 'SPECT\n\nDESCRIPTOR "illuminant A"\nORIGINATOR "Lumicor"\n'
  printf 'KEYWORD "MEAS_TYPE"\nMEAS_TYPE "EMISSION"\n'
  printf 'KEYWORD "SPECTRAL_BANDS"\nSPECTRAL_BANDS "41"\n'
  printf 'KEYWORD "SPECTRAL_START_NM"\nSPECTRAL_START_NM "380.000000"\n'
  printf 'KEYWORD "SPECTRAL_END_NM"\nSPECTRAL_END_NM "780.000000"\n'
  printf 'KEYWORD "SPECTRAL_NORM"\nSPECTRAL_NORM "1.000000"\n\n'
  printf 'NUMBER_OF_FIELDS 41\nBEGIN_DATA_FORMAT\n'
  for nm in $(seq 380 10 780); do printf 'SPEC_%d ' "$nm"; done
  printf '\nEND_DATA_FORMAT\n\nNUMBER_OF_SETS 1\nBEGIN_DATA\n'
  awk 'BEGIN { c2 = 1.435e7; for (nm = 380; nm <= 780; nm += 10)
    printf "%.6f ", 100 * (560 / nm) ^ 5 * (exp(c2 / (2848 * 560)) - 1) / (exp(c2 / (2848 * nm)) - 1);
    print "" }'
  printf 'END_DATA\n'
} > lampA.sp
"$cli" xy lampA.sp || { echo "peers: lumicor-cli cannot read the spectrum" >&2; exit 1; }

median() { # name -> the median in ms from hyperfine's CSV
  awk -F, -v want="$1" 'NR > 1 && $1 == want { printf "%.2f", $4 * 1000 }' times.csv
}

hyperfine -N --output=pipe --warmup 5 --runs "$runs" --export-csv times.csv \
  -n lumicor-xy "$cli xy lampA.sp" \
  -n spec2cie "spec2cie lampA.sp lampA-out.sp" \
  -n lumicor-2200 "$cli render --size 2200 --fill full d2200.bmp" \
  -n lumicor-256 "$cli render --size 256 --fill full d256.bmp" \
  -n ciescope-2200 "ffmpeg -v error -f lavfi -i testsrc=size=64x64:rate=1 -frames:v 1 -vf ciescope=system=ntsc:gamuts=ntsc:size=2200 -f null -" \
  -n ciescope-256 "ffmpeg -v error -f lavfi -i testsrc=size=64x64:rate=1 -frames:v 1 -vf ciescope=system=ntsc:gamuts=ntsc:size=256 -f null -" \
  -n ciescope-bmp-2200 "ffmpeg -v error -y -f lavfi -i testsrc=size=64x64:rate=1 -frames:v 1 -vf ciescope=system=ntsc:gamuts=ntsc:size=2200 c2200.bmp" \
  -n ciescope-bmp-256 "ffmpeg -v error -y -f lavfi -i testsrc=size=64x64:rate=1 -frames:v 1 -vf ciescope=system=ntsc:gamuts=ntsc:size=256 c256.bmp" \
  > hyperfine.txt

xy=$(median lumicor-xy)
sc=$(median spec2cie)
l2=$(median lumicor-2200)
l1=$(median lumicor-256)
f2=$(median ciescope-2200)
f1=$(median ciescope-256)
b2=$(median ciescope-bmp-2200)
b1=$(median ciescope-bmp-256)
awk -v xy="$xy" -v sc="$sc" -v l2="$l2" -v l1="$l1" -v f2="$f2" -v f1="$f1" -v b2="$b2" -v b1="$b1" -v runs="$runs" 'BEGIN {
  printf "| measure (median of %d runs, ms) | Lumicor | peer | peer / Lumicor |\n", runs
  printf "|---|---|---|---|\n"
  printf "| xy of one spectrum, whole process | %.2f | %.2f (spec2cie) | %.2f |\n", xy, sc, sc / xy
  printf "| plot at 2200, whole process | %.2f | %.2f (ciescope) | |\n", l2, f2
  printf "| plot at 256, whole process | %.2f | %.2f (ciescope) | |\n", l1, f1
  printf "| the diagram alone (2200 minus 256) | %.2f | %.2f (ciescope) | %.1f |\n", l2 - l1, f2 - f1, (f2 - f1) / (l2 - l1)
  printf "| the same, ciescope writing its BMP too | %.2f | %.2f (ciescope) | %.1f |\n", l2 - l1, b2 - b1, (b2 - b1) / (l2 - l1)
}'

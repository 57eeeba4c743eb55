#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Throughput of this tree against a reference git ref, measured in one run
# so that the ratio means something on a shared machine: both are built
# with the default build (Release) in scratch worktrees, then run on the
# same generated scripts (input from a file, output to a file), interleaved,
# five times each: the ordinary mix; the hard one, whose numbers all sit at
# the edges of number entry and the display; and the roots one, which
# spends its time in the math library. Prints tokens per CPU second (user
# + system) for each, their ratio, and peak memory for 10^3 and 2*10^6
# tokens; fails if the two outputs differ.
#
#   bash bench/throughput.sh [-r REF] [-n TOKENS] [-s SCRIPT]...
#     -r REF     the reference (default main: a fixed old commit would
#                stop answering the generator's commands once it learns a
#                new one, print the help text instead, and fail the run)
#     -n TOKENS  size of the generated scripts (default 2000000: shorter
#                runs, a tenth of a second, come near the granularity of the
#                CPU clock and the machine's swings)
#     -s SCRIPT  also measure on this script file (repeatable)
#
# "This tree" is the working tree as it is, uncommitted changes included.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
ref=main
tokens=2000000
scripts=()
while getopts "r:n:s:" option; do
  case $option in
    r) ref=$OPTARG ;;
    n) tokens=$OPTARG ;;
    s) scripts+=("$(realpath "$OPTARG")") ;;
    *) exit 2 ;;
  esac
done
# A clone checked out on another branch may have main only as origin/main.
if ! git rev-parse --verify --quiet "$ref^{commit}" >/dev/null &&
   git rev-parse --verify --quiet "origin/$ref^{commit}" >/dev/null; then
  ref=origin/$ref
fi

work=$(mktemp -d)
cleanup() {
  git -C "$root" worktree remove --force "$work/reference" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Release is the default build, the one users get and the package is made
# from; it is named so that a reference from before it was the default is
# built the same way.
release=(-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF)
build() {  # source-dir build-dir
  cmake -S "$1" -B "$2" "${release[@]}" >/dev/null
  cmake --build "$2" --target crpn --parallel >/dev/null
}

echo "building this tree and $ref ..."
# The working tree is copied, not checked out, so uncommitted work counts.
mkdir -p "$work/current"
git ls-files -z --cached --others --exclude-standard |
  xargs -0 cp --parents -t "$work/current"
build "$work/current" "$work/current-build"
git worktree add --detach --quiet "$work/reference" "$ref"
build "$work/reference" "$work/reference-build"
cmake -S . -B "$work/generator" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCRPN_BENCHMARKS=ON >/dev/null
cmake --build "$work/generator" --target generate_script >/dev/null

current=$work/current-build/crpn
reference=$work/reference-build/crpn

# Prints the CPU seconds (user + system, from getrusage through bash's
# time) of one run of binary $1 on script $2, output to $3. The previous
# output is removed first: truncating it in the redirection would count
# the freeing of its pages as the run's own system time.
run() {
  local TIMEFORMAT='%3U %3S'
  rm -f "$3"
  { time "$1" <"$2" >"$3"; } 2>"$work/time"
  awk '{ printf "%.3f\n", $1 + $2 }' "$work/time"
}

# Peak resident memory in KiB of binary $1 on script $2.
peak() {
  /usr/bin/time -f '%M' -o "$work/rss" "$1" <"$2" >/dev/null
  cat "$work/rss"
}

median() { sort -n | sed -n 3p; }

measure() {  # script-file label
  local script=$1 label=$2 count
  count=$(wc -w <"$script")
  : >"$work/current.runs"
  : >"$work/reference.runs"
  for _ in 1 2 3 4 5; do
    run "$reference" "$script" "$work/reference.out" >>"$work/reference.runs"
    run "$current" "$script" "$work/current.out" >>"$work/current.runs"
  done
  if ! cmp -s "$work/reference.out" "$work/current.out"; then
    echo "$label: OUTPUT DIFFERS from $ref"
    cmp "$work/reference.out" "$work/current.out" || true
    exit 1
  fi
  local ref_cpu cur_cpu
  ref_cpu=$(median <"$work/reference.runs")
  cur_cpu=$(median <"$work/current.runs")
  awk -v label="$label" -v n="$count" -v r="$ref_cpu" -v c="$cur_cpu" -v ref="$ref" \
      -v bytes="$(wc -c <"$work/current.out")" 'BEGIN {
    printf "%s: %d tokens, %d bytes of output, identical\n", label, n, bytes
    printf "  %-12s %12.0f tokens per CPU second (median CPU %.3f s)\n", ref, n / r, r
    printf "  %-12s %12.0f tokens per CPU second (median CPU %.3f s)\n", "this tree", n / c, c
    printf "  ratio        %12.2f\n", r / c
  }'
}

"$work/generator/generate_script" "$tokens" >"$work/script"
measure "$work/script" "generated script"
"$work/generator/generate_script" "$tokens" 1 hard >"$work/hard"
measure "$work/hard" "hard generated script"
"$work/generator/generate_script" "$tokens" 1 roots >"$work/roots"
measure "$work/roots" "roots generated script"
for script in "${scripts[@]}"; do measure "$script" "$(basename "$script")"; done

"$work/generator/generate_script" 1000 >"$work/small"
"$work/generator/generate_script" 2000000 >"$work/large"
for binary in "$reference" "$current"; do
  label=$ref
  [ "$binary" = "$current" ] && label="this tree"
  echo "peak memory ($label): 10^3 tokens $(peak "$binary" "$work/small") KiB," \
       "2*10^6 tokens $(peak "$binary" "$work/large") KiB"
done

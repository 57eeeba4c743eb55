#!/usr/bin/env bash
# Times a release build of crpn on a generated mixed script with output to a
# file: the median of five runs as tokens per second, and peak resident
# memory, also for a short and a long script to show it stays flat.
#
#   bash bench/throughput.sh [TOKENS]     (default 400000)
set -euo pipefail
cd "$(dirname "$0")/.."
tokens=${1:-400000}
build=build-release

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCRPN_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target crpn generate_script >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/generate_script" "$tokens" >"$work/script"

# Prints "seconds peak-KiB" for one run of crpn on $1.
run() {
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$work/rss" "$build/crpn" <"$1" >"$work/out"
  end=$(date +%s%N)
  echo "$(( end - start )) $(cat "$work/rss")"
}

for _ in 1 2 3 4 5; do run "$work/script"; done | sort -n >"$work/runs"
median_ns=$(sed -n 3p "$work/runs" | cut -d' ' -f1)
peak_kib=$(cut -d' ' -f2 "$work/runs" | sort -n | tail -n 1)
echo "tokens:          $tokens"
echo "median time:     $(( median_ns / 1000000 )) ms"
echo "tokens/s:        $(( tokens * 1000000000 / median_ns ))"
echo "peak memory:     $peak_kib KiB"
echo "output:          $(wc -c <"$work/out") bytes, sha256 $(sha256sum <"$work/out" | cut -c1-16)"

"$build/generate_script" 1000 >"$work/small"
"$build/generate_script" 2000000 >"$work/large"
echo "peak memory, 10^3 tokens:   $(run "$work/small" | cut -d' ' -f2) KiB"
echo "peak memory, 2*10^6 tokens: $(run "$work/large" | cut -d' ' -f2) KiB"

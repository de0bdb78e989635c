#!/usr/bin/env bash
# Builds the fuzzers (the fuzz preset: clang's libFuzzer) and runs each for a short, bounded
# time on its corpus, so that none rots unseen and each gets a little further:
#   scripts/fuzz.sh [SECONDS]      (15 seconds a fuzzer unless told)
# fuzz/CMakeLists.txt names the fuzzers and their corpora. A crash stops the script with
# the fuzzer's report, the input that caused it left in build/fuzz/finds/NAME/ (it belongs
# with the regressions the tests replay, once mended). What a run finds new stays there
# too; fuzz/CMakeLists.txt says how to merge it into a corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-15}
cmake --preset fuzz >/dev/null
list=build/fuzz/fuzz/fuzzers.txt
mapfile -t fuzzers < <(cut -d' ' -f1 "$list")
cmake --build --preset fuzz -j "$(nproc)" --target "${fuzzers[@]}"
while read -r name corpus options; do
  finds=build/fuzz/finds/$name
  mkdir -p "$finds"
  echo "fuzz: $name for $seconds s on $corpus"
  # New inputs go into the first folder, never into the repository's corpus. Options name
  # files from the top of the checkout.
  # shellcheck disable=SC2086
  if ! (cd "$finds" && "$OLDPWD/build/fuzz/fuzz/$name" -max_total_time="$seconds" -timeout=10 \
          -rss_limit_mb=2048 -print_final_stats=1 ${options//-dict=/-dict=$OLDPWD/} \
          . "$OLDPWD/$corpus" 2>"$name.log"); then
    tail -n 60 "$finds/$name.log"
    echo "fuzz: $name failed; the input is in $finds" >&2
    exit 1
  fi
  grep -E '^stat::(number_of_executed_units|new_units_added)' "$finds/$name.log" | tr -s ' \n' ' '
  echo
done < "$list"

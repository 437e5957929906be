#!/usr/bin/env bash
# Builds the skeleton-loader fuzz target with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs it for the given number of seconds (default 20), seeded with the authored skeleton files.
# Usage: tests/fuzz/skeleton_fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-20}
out=build/fuzz-skeleton
mkdir -p "$out/corpus"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I. -Igame \
  tests/fuzz/skeleton_fuzz.cpp \
  engine/skeleton/Json.cpp engine/skeleton/SkeletonData.cpp engine/skeleton/SkeletonLint.cpp \
  engine/core/Ref.cpp engine/platform/Log.cpp engine/storage/FileUtils.cpp \
  -o "$out/skeleton_fuzz"

# Seeds: the dog's file whole, and the heads of the larger ones (their bone trees and first animations).
cp res/SkeletonZombieDog.vsk "$out/corpus/dog.vsk"
head -c 6000 res/SkeletonHuman.vsk >"$out/corpus/human-head.vsk"
head -c 6000 res/SkeletonZombie.vsk >"$out/corpus/zombie-head.vsk"
printf '%s' '{"format":"vsk","version":1,"bones":[{"name":"a","parent":null,"x":0,"y":0,"z":0}],"animations":[{"name":"w","first":1,"last":9,"keys":{"a":[{"frame":1,"rotation":0},{"frame":9,"rotation":90}]}}]}' \
  >"$out/corpus/tiny.vsk"

echo "skeleton_fuzz: running for ${seconds}s"
if ! "$out/skeleton_fuzz" "$out/corpus" -dict=tests/fuzz/skeleton_fuzz.dict -max_len=16384 -timeout=10 -artifact_prefix="$out/" \
    -max_total_time="$seconds" -print_final_stats=1 >"$out/fuzz.log" 2>&1; then
  tail -n 60 "$out/fuzz.log"
  echo "skeleton_fuzz: FAILED (the input that failed is in $out/)"
  exit 1
fi
grep -E "stat::number_of_executed_units|Done" "$out/fuzz.log" | tail -n 2 || true
echo "skeleton_fuzz: no faults"

#!/usr/bin/env bash
# Runs the fuzz targets of a QUORVEL_FUZZ build folder.
#
#   scripts/fuzz.sh BUILD [SECONDS] [TARGET...]
#
# Each target starts from a copy of its seed files in a corpus folder outside the source tree
# (a temporary one, or $QUORVEL_FUZZ_CORPUS/<target> to keep what a long run finds) and runs for
# SECONDS (default 5). A crash, a sanitizer report, a leak or a unit slower than
# $QUORVEL_FUZZ_TIMEOUT seconds (default 25) fails the run; the input that did it is saved as
# BUILD/fuzz-artifacts/<target>/crash-... (or leak-, timeout-) and the exit status is 1.
# Extra libFuzzer flags come from $QUORVEL_FUZZ_FLAGS (for example "-jobs=2 -workers=2").
set -euo pipefail
build=${1:?usage: scripts/fuzz.sh BUILD [SECONDS] [TARGET...]}
seconds=${2:-5}
shift $(( $# >= 2 ? 2 : 1 ))
build=$(cd "$build" && pwd)
if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < <(grep -v '^$' "$build/fuzz-targets.txt")
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-fuzz-run-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# The seeds of a target: every file listed, every file inside a listed folder.
copy_seeds() {
  local list=$1 corpus=$2 seed
  while IFS= read -r seed; do
    [ -n "$seed" ] || continue
    if [ -d "$seed" ]; then
      find "$seed" -maxdepth 1 -type f -exec cp -n -t "$corpus" {} +
    else
      cp -n "$seed" "$corpus/"
    fi
  done <"$list"
}

failed=()
for t in "${targets[@]}"; do
  exe="$build/fuzz/bin/$t"
  [ -x "$exe" ] || { echo "fuzz: $t is not built in $build" >&2; failed+=("$t"); continue; }
  if [ -n "${QUORVEL_FUZZ_CORPUS:-}" ]; then
    corpus="$QUORVEL_FUZZ_CORPUS/$t"
  else
    corpus="$scratch/$t"
  fi
  mkdir -p "$corpus" "$build/fuzz-artifacts/$t"
  copy_seeds "$build/fuzz-seeds/$t.txt" "$corpus"
  echo "fuzz: $t for ${seconds}s ($(find "$corpus" -type f | wc -l) inputs)"
  own_flags=$(cat "$build/fuzz-seeds/$t.flags" 2>/dev/null || true)
  # The target's own scratch files go under the run's folder, removed at the end.
  # shellcheck disable=SC2086
  if ! TMPDIR="$scratch" "$exe" -max_total_time="$seconds" -timeout="${QUORVEL_FUZZ_TIMEOUT:-25}" \
      -rss_limit_mb=2048 -print_final_stats=0 -artifact_prefix="$build/fuzz-artifacts/$t/" \
      $own_flags ${QUORVEL_FUZZ_FLAGS:-} "$corpus" >"$scratch/$t.log" 2>&1; then
    tail -n 60 "$scratch/$t.log" >&2
    failed+=("$t")
  else
    grep -E '^#[0-9]+.*DONE' "$scratch/$t.log" | tail -n 1 || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]} (inputs in $build/fuzz-artifacts/)" >&2
  exit 1
fi

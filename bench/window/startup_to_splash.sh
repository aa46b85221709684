#!/usr/bin/env bash
# Start-up to the splash: wall time of "zrk71 --splash-only" (the whole start-up up to the
# splash painted, process start and Qt's own start included), best and median of N runs.
# Usage: bench/window/startup_to_splash.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin="${1:-$root/build}/bin/zrk71"
runs=${2:-15}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$bin" --splash-only >/dev/null 2>&1
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "start-up to splash: best ${sorted[0]} ms, median ${sorted[$((runs / 2))]} ms over $runs runs"

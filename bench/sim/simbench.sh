#!/usr/bin/env bash
# The simulator's figures: instructions per round (valgrind's cachegrind, where installed) and
# rounds per second, the median of several runs, on one thread pinned to processor 0, with the
# shuffle version the processor gets and with the portable one, and on two threads against one,
# in runs taken in turns. Instruction counts repeat exactly from run to run; timings depend on the
# load, printed first.
#
#   bench/sim/simbench.sh [PATH-OF-TRINKA-SIM]     (default: build/trinka-sim)
#
# Environment: GAMES (20000), RUNS (5), PLAYERS (4), COUNT_GAMES (2000, the games cachegrind plays).
set -euo pipefail
sim="${1:-build/trinka-sim}"
games="${GAMES:-20000}"
runs="${RUNS:-5}"
players="${PLAYERS:-4}"
count_games="${COUNT_GAMES:-2000}"
[ -x "$sim" ] || { echo "not an executable: $sim" >&2; exit 1; }
kernels=$("$sim" --kernel list)
best="${kernels%% *}"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# rounds/s: the median of $runs runs on the processors $1 with the options that follow
rate() {
  local cpus="$1"
  shift
  for _ in $(seq "$runs"); do
    taskset -c "$cpus" "$sim" --games "$games" --players "$players" "$@" | awk '{ print $2 }'
  done | median
}

echo "$sim: $players players, default rules; shuffle versions here: $kernels"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg); processors: $(nproc)"

if command -v valgrind >/dev/null; then
  rounds=$("$sim" --games "$count_games" --players "$players" --jobs 1 --transcript | grep -c '^round ')
  # valgrind runs no AVX-512 code, so the counts are for AVX2 and the portable version.
  for kernel in avx2 generic; do
    case " $kernels " in *" $kernel "*) ;; *) continue ;; esac
    refs=$(valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null \
      "$sim" --games "$count_games" --players "$players" --jobs 1 --kernel "$kernel" 2>&1 >/dev/null |
      sed -n 's/.*I *refs: *//p' | tr -d ,)
    echo "instructions per round, $kernel: $((refs / rounds)) ($refs over $rounds rounds of $count_games games)"
  done
else
  echo "instructions per round: valgrind is not installed here (Debian: apt-get install valgrind)"
fi

one=$(rate 0 --jobs 1)
echo "rounds/s, --jobs 1 on processor 0, $best: $one (median of $runs runs of --games $games)"
if [ "$best" != generic ]; then
  echo "rounds/s, --jobs 1 on processor 0, generic: $(rate 0 --jobs 1 --kernel generic)"
fi
if [ "$(nproc)" -ge 2 ]; then
  # A virtual machine's processors change speed from minute to minute, each on its own. So each
  # two-thread run is compared with single-thread runs made just before it, one on processor 0 and
  # one on processor 1, and the scaling is the median of these ratios.
  pairs=$(for _ in $(seq "$runs"); do
    a=$(taskset -c 0 "$sim" --games "$games" --players "$players" --jobs 1 | awk '{ print $2 }')
    b=$(taskset -c 1 "$sim" --games "$games" --players "$players" --jobs 1 | awk '{ print $2 }')
    c=$(taskset -c 0,1 "$sim" --games "$games" --players "$players" --jobs 2 | awk '{ print $2 }')
    echo "$a $b $c"
  done)
  ratios=$(awk '{ printf "%.3f %.3f\n", $3 / $1, 2 * $3 / ($1 + $2) }' <<<"$pairs")
  col() { awk -v k="$2" '{ print $k }' <<<"$1" | median; }
  echo "rounds/s, --jobs 1 on processor 0, then on processor 1: $(col "$pairs" 1), $(col "$pairs" 2)"
  echo "rounds/s, --jobs 2 on processors 0 and 1, $best: $(col "$pairs" 3)"
  echo "scaling, --jobs 2 over --jobs 1 on processor 0: $(col "$ratios" 1) times;" \
    "over the mean of both processors' own: $(col "$ratios" 2) times"
else
  echo "rounds/s, --jobs 2: this machine has one processor"
fi

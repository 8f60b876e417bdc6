#!/usr/bin/env bash
# Usage: nodisplay.sh GAME — with no display to open the game prints one line naming the display it
# tried and ends with exit code 1: no abort, no core dump, nothing else on the terminal.
set -u
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
ulimit -c unlimited 2>/dev/null

failures=0
check() { # name expected-line env-arguments...
    local name=$1 expected=$2
    shift 2
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$game" >out.txt 2>err.txt
    local code=$? problem=""
    if ((code != 1)); then
        problem="exit code $code"
    elif [ -s out.txt ]; then
        problem="output on stdout"
    elif [ "$(wc -l <err.txt)" -ne 1 ]; then
        problem="$(wc -l <err.txt) lines on stderr"
    elif [ "$(cat err.txt)" != "$expected" ]; then
        problem="stderr reads: $(cat err.txt)"
    elif compgen -G "core*" >/dev/null; then
        problem="a core dump"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL $name: $problem" >&2
        cat err.txt >&2
        failures=$((failures + 1))
    else
        echo "ok   $name: $(cat err.txt)"
    fi
    rm -f core* out.txt err.txt
}

check "DISPLAY unset" 'trinka: cannot open a display: DISPLAY is not set' -u DISPLAY
check "DISPLAY empty" 'trinka: cannot open a display: DISPLAY is not set' DISPLAY=
check "DISPLAY wrong" 'trinka: cannot open display ":987"' DISPLAY=:987
exit $((failures > 0))

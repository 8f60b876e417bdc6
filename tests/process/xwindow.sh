#!/usr/bin/env bash
# Usage: xwindow.sh server-dies|window-destroyed GAME GAMEDIR
# Starts the game on a private Xvfb and, once its window is up and the start-up chime has loaded
# the sound player, either kills the X server or destroys the game's window from another client.
# The game must then end within a few seconds: exit code 1 when the server died, 0 (with its
# settings saved, as a close saves them) when only the window went.
set -u
mode=$1 game=$2 gamedir=$3
skip=77
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit $skip; }
done

work=$(mktemp -d)
xvfb="" pid=""
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -s "$work/err.txt" ] && sed 's/^/  game: /' "$work/err.txt" >&2; exit 1; }

# Waits up to $1 tenths of a second for the command after it to succeed.
within() {
    local tenths=$1
    shift
    for ((i = 0; i < tenths; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

display=""
for n in $(seq 140 199); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
[ -n "$display" ] || fail "no free X display"
Xvfb "$display" -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
within 50 xdpyinfo -display "$display" >/dev/null 2>&1 || within 50 test -e "/tmp/.X11-unix/X${display#:}" ||
    fail "Xvfb did not start on $display"
export DISPLAY=$display

# A copy of the game folder: the game writes its settings there.
cp -r "$gamedir" "$work/game"
cd "$work/game" || exit 1
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$game" >/dev/null 2>"$work/err.txt" &
pid=$!

window_up() { xdotool search --classname trinka >/dev/null 2>&1; }
player_loaded() { grep -q trinka-sound "/proc/$pid/maps" 2>/dev/null; }
within 150 window_up || fail "no game window"
within 50 player_loaded || fail "the start-up chime never loaded the sound player"
sleep 0.5 # the sample is playing

case $mode in
server-dies)
    kill "$xvfb"
    wait "$xvfb" 2>/dev/null
    xvfb=""
    expected=1
    ;;
window-destroyed)
    rm -f trinka.ini
    window=$(xdotool search --classname trinka | head -n 1)
    xdotool windowclose "$window" || fail "could not destroy the game's window"
    expected=0
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac

gone() { ! kill -0 "$pid" 2>/dev/null; }
within 50 gone || fail "the game was still running 5 s later"
wait "$pid"
code=$?
pid=""
((code == expected)) || fail "exit code $code, expected $expected"
if [ "$mode" = window-destroyed ]; then
    [ -s trinka.ini ] || fail "the settings were not saved"
    grep -q "BadWindow\|BadDrawable" "$work/err.txt" && fail "X errors about the lost window"
fi
echo "ok: the game ended with exit code $code"

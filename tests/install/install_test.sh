#!/bin/sh
# Installs the built game into a fresh prefix and starts it through its launcher, as a new user
# would, then once more after an upgrade of the installed help pages.
# Usage: install_test.sh CMAKE BUILD_DIR
set -u
cmake_cmd=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A blank in the prefix, because the menu entry and the launcher must quote their paths.
prefix="$work/pre fix"
passed=0
failed=0

check() {
    what=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $what"
    fi
}

links_to() { [ -L "$1" ] && [ "$(readlink -f "$1")" = "$(readlink -f "$2")" ]; }

# Starts the launcher for at most 3 s with the given environment; sets rc, cwd and exe of the game.
run_game() {
    env -i PATH="$PATH" QT_QPA_PLATFORM=offscreen "$@" timeout 3 "$prefix/bin/trinka" >"$work/game.log" 2>&1 &
    runner=$!
    cwd=""
    exe=""
    tries=0
    while [ "$tries" -lt 200 ] && [ "$exe" != "$game" ]; do
        tries=$((tries + 1))
        sleep 0.01
        child=$(pgrep -P "$runner" | head -n 1)
        [ -n "$child" ] || continue
        exe=$(readlink "/proc/$child/exe" 2>/dev/null)
        cwd=$(readlink "/proc/$child/cwd" 2>/dev/null)
    done
    wait "$runner"
    rc=$?
}

if ! "$cmake_cmd" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "0 passed, 1 failed"
    exit 1
fi

game="$prefix/libexec/trinka/trinka"
data="$prefix/share/trinka"
desktop="$prefix/share/applications/org.example.trinka.desktop"
check "game binary in libexec" test -x "$game"
check "sound player beside the game" test -f "$prefix/libexec/trinka/libtrinka-sound.so"
check "launcher is a shell script" sh -n "$prefix/bin/trinka"
check "launcher is executable" test -x "$prefix/bin/trinka"
check "sound file installed" cmp -s "$build/game/trinka.dll" "$data/trinka.dll"
check "help pages installed" test -s "$data/help/en/Index.htm"
check "scalable icon" test -s "$prefix/share/icons/hicolor/scalable/apps/org.example.trinka.svg"
check "48 px icon" test -s "$prefix/share/icons/hicolor/48x48/apps/org.example.trinka.png"
check "menu entry Exec names the launcher" grep -qxF "Exec=\"$prefix/bin/trinka\"" "$desktop"
check "menu entry Icon" grep -qx "Icon=org.example.trinka" "$desktop"
check "menu entry Categories" grep -qx "Categories=Game;CardGame;" "$desktop"
check "menu entry type" grep -qx "Type=Application" "$desktop"
if command -v desktop-file-validate >/dev/null; then
    check "menu entry validates" desktop-file-validate "$desktop"
fi

# First start of a new user, with XDG_DATA_HOME set.
userdir="$work/data/trinka"
run_game HOME="$work/home" XDG_DATA_HOME="$work/data"
check "game still running at the timeout (exit $rc)" test "$rc" -eq 124
check "the game itself was started" test "$exe" = "$game"
check "game runs in the per-user folder ($cwd)" test "$cwd" = "$userdir"
check "sound linked" links_to "$userdir/trinka.dll" "$data/trinka.dll"
check "help folder is the user's own" test -d "$userdir/help" -a ! -L "$userdir/help" -a -w "$userdir/help"
check "help pages linked" links_to "$userdir/help/en" "$data/help/en"

# An upgrade brings a new language and drops one; the user's settings file stays.
mkdir -p "$data/help/zz"
rm -rf "$data/help/en"
echo "settings" >"$userdir/trinka.ini"
run_game HOME="$work/home" XDG_DATA_HOME="$work/data"
check "second start still running at the timeout (exit $rc)" test "$rc" -eq 124
check "settings file kept" grep -qx "settings" "$userdir/trinka.ini"
check "new help folder linked" links_to "$userdir/help/zz" "$data/help/zz"
check "dropped help folder unlinked" test ! -L "$userdir/help/en"

# Without XDG_DATA_HOME the folder lies under HOME.
run_game HOME="$work/home"
check "falls back to HOME ($cwd)" test "$cwd" = "$work/home/.local/share/trinka"

[ "$failed" -eq 0 ] || cat "$work/game.log"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

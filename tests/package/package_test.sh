#!/usr/bin/env bash
# Builds the Debian package from a finished build, unpacks it into a scratch root and checks it as
# a desktop and a packaging tool would: its control data, its files, the menu entry, the AppStream
# metadata, the manual pages, the simulator, and the game started through the unpacked launcher
# on a private X server until its window shows, writing nothing into the unpacked tree.
# Usage: package_test.sh CPACK BUILD_DIR VERSION APP_ID
set -u
cpack_cmd=$1 build=$2 version=$3 app_id=$4
skip=77
for tool in dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli lexgrog man Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit $skip; }
done

work=$(mktemp -d)
xvfb="" game=""
cleanup() {
    [ -n "$game" ] && kill -9 "$game" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
passed=0 failed=0

check() {
    local what=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $what"
    fi
}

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

# Passes when the command succeeds and prints nothing: the validators print their warnings.
silent() {
    local out
    out=$("$@" 2>&1) && [ -z "$out" ] && return 0
    echo "$out" | sed 's/^/  /'
    return 1
}

if ! "$cpack_cmd" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "0 passed, 1 failed"
    exit 1
fi
deb="$work/out/trinka_${version}_$(dpkg --print-architecture).deb"
check "package named $(basename "$deb")" test -f "$deb"
[ -f "$deb" ] || { ls "$work/out"; exit 1; }

field() { dpkg-deb --field "$deb" "$1"; }
check "package name" test "$(field Package)" = trinka
check "version from the project" test "$(field Version)" = "$version"
check "section games" test "$(field Section)" = games
check "maintainer with an address" grep -q '<.*@.*>' <<<"$(field Maintainer)"
description=$(field Description)
check "short description" test -n "$(head -n 1 <<<"$description")"
check "long description" test "$(wc -l <<<"$description")" -ge 3
check "description lines fit 80 columns" test -z "$(awk 'length > 79' <<<"$description")"
# Only dpkg-shlibdeps, reading the game, its sound module and the simulator, names these.
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6multimedia6; do
    check "depends on $library ($depends)" grep -q "\\b$library (>= " <<<"$depends"
done
check "recommends Qt's translations" grep -qx "qt6-translations-l10n" <<<"$(field Recommends)"

outside=$(dpkg-deb --contents "$deb" | awk '{print $6}' | grep -v '^\./usr/' | grep -vx '\./')
check "everything under /usr${outside:+, not $outside}" test -z "$outside"

root="$work/root"
dpkg-deb -x "$deb" "$root"
usr="$root/usr"
check "launcher" sh -n "$usr/bin/trinka"
check "launcher executable" test -x "$usr/bin/trinka"
check "game" test -x "$usr/libexec/trinka/trinka"
check "sound module" test -f "$usr/libexec/trinka/libtrinka-sound.so"
check "simulator" test -x "$usr/bin/trinka-sim"
check "menu sound" test -s "$usr/share/trinka/trinka.dll"
for language in de en fr nl; do
    check "help pages ($language)" test -s "$usr/share/trinka/help/$language/Index.htm"
done
check "help style sheet" test -s "$usr/share/trinka/help/help.css"
check "scalable icon" test -s "$usr/share/icons/hicolor/scalable/apps/$app_id.svg"
for size in 16 32 48 64 128 256; do
    check "${size} px icon" test -s "$usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
done
desktop="$usr/share/applications/$app_id.desktop"
metainfo="$usr/share/metainfo/$app_id.metainfo.xml"
check "menu entry" test -s "$desktop"
check "metainfo" test -s "$metainfo"
check "manual page trinka(6)" test -s "$usr/share/man/man6/trinka.6.gz"
check "manual page trinka-sim(6)" test -s "$usr/share/man/man6/trinka-sim.6.gz"

check "menu entry starts the installed launcher" grep -qx "Exec=/usr/bin/trinka" "$desktop"
for language in de es fr it nl; do
    for key in Name GenericName Comment Keywords; do
        check "menu entry $key[$language]" grep -q "^$key\\[$language\\]=." "$desktop"
    done
done
check "desktop-file-validate" silent desktop-file-validate "$desktop"
# appstreamcli passes with remarks of its own: errors (E), warnings (W) and hints (I) all fail here.
remarks() { grep -E '^[EWI]: ' "$1"; }
check "appstreamcli validate" appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1
check "appstreamcli validate without remarks" test -z "$(remarks "$work/appstream.log")"
check "appstreamcli validate-tree" appstreamcli validate-tree --no-net "$root" >"$work/tree.log" 2>&1
check "appstreamcli validate-tree without remarks" test -z "$(remarks "$work/tree.log")"
check "metainfo release is the project's version" grep -q "<release version=\"$version\"" "$metainfo"
check "metainfo launches the menu entry" grep -q ">$app_id.desktop</launchable>" "$metainfo"

for page in trinka trinka-sim; do
    file="$usr/share/man/man6/$page.6.gz"
    check "whatis line of $page(6)" grep -q "^$file: \"$page - " <<<"$(lexgrog "$file")"
    check "$page(6) formats without warnings" silent sh -c 'MANWIDTH=80 man --warnings -l "$1" >/dev/null' sh "$file"
done
# Every option that --help shows is explained in the manual page.
manual=$(MANWIDTH=200 man -l "$usr/share/man/man6/trinka-sim.6.gz" 2>/dev/null | col -b)
for option in $("$usr/bin/trinka-sim" --help | grep -o -- '--[a-z-]*' | sort -u); do
    check "trinka-sim(6) explains $option" grep -q -- "^ *$option\\b" <<<"$manual"
done

transcript=$("$usr/bin/trinka-sim" --games 1 --players 3 --transcript)
check "unpacked simulator plays a game" test "$(head -n 1 <<<"$transcript")" = "game 1 players 3"
check "and ends it" grep -qE '^(winner [0-6]|nowinner|stopped)$' <<<"$(tail -n 1 <<<"$transcript")"

# The game, started from the unpacked root through its launcher, on a display of its own.
Xvfb -displayfd 3 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
within 100 test -s "$work/display" || { echo "FAILED: Xvfb did not start"; exit 1; }
display=":$(cat "$work/display")"
find "$root" -printf '%p %s %T@\n' | sort >"$work/before"
home="$work/home"
env -i PATH="$PATH" HOME="$home" DISPLAY="$display" "$usr/bin/trinka" >"$work/game.log" 2>&1 &
game=$!
window_shown() { xdotool search --onlyvisible --classname trinka >/dev/null 2>&1; }
export DISPLAY=$display
check "the game's window shows" within 200 window_shown
check "the game itself runs from the unpacked root" test "$(readlink "/proc/$game/exe")" = "$usr/libexec/trinka/trinka"
check "in the user's own folder" test "$(readlink "/proc/$game/cwd")" = "$home/.local/share/trinka"
module_loaded() { grep -qF "$usr/libexec/trinka/libtrinka-sound.so" "/proc/$game/maps" 2>/dev/null; }
check "the start-up sound loads the unpacked sound module" within 100 module_loaded
kill -9 "$game" 2>/dev/null
wait "$game" 2>/dev/null
game=""
find "$root" -printf '%p %s %T@\n' | sort >"$work/after"
check "the game wrote nothing into the installed files" cmp -s "$work/before" "$work/after"

if [ "$failed" -ne 0 ]; then
    sed 's/^/  appstreamcli: /' "$work/appstream.log" "$work/tree.log"
    sed 's/^/  game: /' "$work/game.log"
    diff "$work/before" "$work/after" | head -n 20
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

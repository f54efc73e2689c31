#!/usr/bin/env bash
# Prepares the build tree's Wine prefix and display for tests:
#   wine-prefix.sh BUILD_DIR start   -> boots the prefix once, starts Xvfb and a persistent wineserver
#   wine-prefix.sh BUILD_DIR stop    -> stops both
# Prints "DISPLAY=:N" on start. Wine's background services inherit the standard handles of the first
# Wine process, so the prefix is booted and the server started here with them detached; a test runner
# that reads pipes would otherwise wait for those services to exit.
set -euo pipefail
build=$(cd "$1" && pwd)
action=$2
export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

start_xvfb() {
    local number
    for number in $(seq 90 140); do
        [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] && continue
        Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
        echo $! >"$build/xvfb.pid"
        for _ in $(seq 1 50); do
            [ -e "/tmp/.X11-unix/X$number" ] && { echo ":$number" >"$build/display"; return 0; }
            sleep 0.1
        done
    done
    echo "error: could not start Xvfb" >&2
    return 1
}

case "$action" in
start)
    start_xvfb
    export DISPLAY=$(cat "$build/display")
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        wineboot -i </dev/null >/dev/null 2>&1 || true
        wineserver -w
        # Without a window manager, hiding a managed window makes Wine wait ~2 s for a reply.
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
        wineserver -w
    fi
    wineserver -p </dev/null >/dev/null 2>&1 || true  # a server already running for this prefix serves as well
    # The desktop process starts with the first window and inherits that process's standard handles;
    # start it here, detached, so no test's output pipe stays open behind it.
    (wine explorer.exe /desktop </dev/null >/dev/null 2>&1 &)
    sleep 1
    echo "DISPLAY=$DISPLAY"
    ;;
stop)
    wineserver -k </dev/null >/dev/null 2>&1 || true
    if [ -f "$build/xvfb.pid" ]; then
        kill "$(cat "$build/xvfb.pid")" 2>/dev/null || true
        rm -f "$build/xvfb.pid" "$build/display"
    fi
    ;;
esac

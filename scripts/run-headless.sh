#!/usr/bin/env bash
# Runs a program where there is no display: on a virtual screen (Xvfb, 1280x1024x24) with the build's Wine
# prefix, from a copy in BUILD_DIR/run/ (so the cleanup program's settings file lives there), waits for its
# window, saves a screenshot of the screen to BUILD_DIR/NAME.png, then closes the program and stops the virtual
# screen.
#   run-headless.sh BUILD_DIR EXE [TITLE [NAME [ARGUMENT...]]]
# TITLE is the window title to wait for ("Vara Zurured" unless given), NAME the screenshot's name ("screenshot"),
# and the arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
usage="usage: run-headless.sh BUILD_DIR EXE [TITLE [NAME [ARGUMENT...]]]"
build=$(cd "${1:?$usage}" && pwd)
program=${2:?$usage}
title=${3:-Vara Zurured}
screenshot="$build/${4:-screenshot}.png"
shift $(($# < 4 ? $# : 4))
run_folder="$build/run"

for tool in Xvfb wine xwininfo import; do
    command -v "$tool" >/dev/null ||
        { echo "error: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
[ -f "$program" ] || { echo "error: no program at $program" >&2; exit 1; }

# The prefix script starts Xvfb on a free display and a persistent wineserver; stop both however this ends.
bash "$root/scripts/wine-prefix.sh" "$build" start >/dev/null
trap 'bash "$root/scripts/wine-prefix.sh" "$build" stop' EXIT
export DISPLAY=$(cat "$build/display")

mkdir -p "$run_folder"
copy="$run_folder/$(basename "$program")"
cp -f "$program" "$copy"
"$build/wine-run" "$copy" "$@" </dev/null >/dev/null 2>&1 &
program_pid=$!

# The dialog is an X window named after its title once Wine has created it.
window_shown() {
    xwininfo -root -tree 2>/dev/null | grep -q "\"$title\""
}
for _ in $(seq 1 300); do
    window_shown && break
    kill -0 "$program_pid" 2>/dev/null || { echo "error: the program ended before its window appeared" >&2; exit 1; }
    sleep 0.1
done
window_shown || { echo "error: no window titled \"$title\" appeared" >&2; exit 1; }
# Give the window a moment to paint its controls before the screen is captured.
sleep 2
import -window root "$screenshot"
echo "Screenshot of the running program: $screenshot"
[ -f "$run_folder/Vara Zurured.ini" ] && echo "Its settings file: $run_folder/Vara Zurured.ini"

# Without /f, taskkill asks the program's windows to close, so the program saves its settings and ends itself.
"$build/wine-run" taskkill /im "$(basename "$program")" </dev/null >/dev/null 2>&1 || true
for _ in $(seq 1 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then
    echo "The program did not close on request; stopping Wine." >&2
fi
wait "$program_pid" 2>/dev/null || true

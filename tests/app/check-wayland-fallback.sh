#!/usr/bin/env bash
# Runs the program in a Wayland session that offers it no X11 display (no
# XWayland for it): it falls back to Qt's Wayland platform and shows its
# window there, titled, as a Wayland window.
#   check-wayland-fallback.sh PROGRAM   (on a Wayland test desktop)
set -uo pipefail
[[ -n "${WAYLAND_DISPLAY:-}" ]] || { echo "FAIL: not in a Wayland session" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
fail() { echo "FAIL: $*" >&2; sed -n '1,40p' "$log" >&2; exit 1; }

# WAYLAND_DEBUG makes libwayland log every request the program sends, each
# object named by its interface and id: wl_display@1 up to libwayland 1.22,
# wl_display#1 from 1.23 on. The mark is read from the first request every
# client sends, the display's get_registry, so the title is looked for as
# this release's libwayland writes it.
env -u DISPLAY -u XAUTHORITY -u QT_QPA_PLATFORM WAYLAND_DEBUG=client "$1" 2>"$log" &
program=$!
shown=false
mark=
for _ in $(seq 400); do
    [[ -z $mark ]] && mark=$(sed -n 's/.* -> wl_display\([^0-9]\)1\.get_registry(.*/\1/p;T;q' "$log")
    [[ -n $mark ]] && grep -qE -- "-> xdg_toplevel[$mark][0-9]+\.set_title\(\"Glossamer\"\)" "$log" && shown=true && break
    kill -0 "$program" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$program" 2>/dev/null || fail "the program ended"
kill "$program"
wait "$program" 2>/dev/null
[[ -n $mark ]] || fail "libwayland logged no get_registry request of the display"
$shown || fail "no Wayland window titled Glossamer within 20 s"
echo "PASS: a Wayland window titled Glossamer"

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

# WAYLAND_DEBUG makes libwayland log every request the program sends.
env -u DISPLAY -u XAUTHORITY -u QT_QPA_PLATFORM WAYLAND_DEBUG=client "$1" 2>"$log" &
program=$!
shown=false
for _ in $(seq 400); do
    grep -q 'xdg_toplevel@[0-9]*\.set_title("Glossamer")' "$log" && shown=true && break
    kill -0 "$program" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$program" 2>/dev/null || fail "the program ended"
kill "$program"
wait "$program" 2>/dev/null
$shown || fail "no Wayland window titled Glossamer within 20 s"
echo "PASS: a Wayland window titled Glossamer"

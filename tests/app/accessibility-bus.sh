# Helpers for tests that play the accessibility bus on a desktop of
# scripts/virtual-display: its launcher started as a desktop starts it, and
# whether the program is among the bus's applications.

# Starts the launcher (by asking the session bus for it) and prints the
# accessibility bus's address.
start_accessibility_bus() {
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress | sed -E "s/^\('(.*)',\)$/\1/"
}

# The launcher's process id.
accessibility_bus_launcher() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetConnectionUnixProcessID org.a11y.Bus | grep -oE '[0-9]+' | tail -n 1
}

# The bus name of the application named Glossamer in the desktop of the
# accessibility bus at $1, as its registry lists them; fails if it is not there.
glossamer_on_accessibility_bus() {
    local children name
    children=$(timeout 5 gdbus call --address "$1" --dest org.a11y.atspi.Registry \
        --object-path /org/a11y/atspi/accessible/root \
        --method org.a11y.atspi.Accessible.GetChildren 2>/dev/null) || return 1
    for name in $(grep -oE "':[0-9.]+'" <<<"$children" | tr -d "'"); do
        if timeout 5 gdbus call --address "$1" --dest "$name" --object-path /org/a11y/atspi/accessible/root \
            --method org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible Name 2>/dev/null \
            | grep -q "'Glossamer'"; then
            echo "$name"
            return 0
        fi
    done
    return 1
}

# Whether an application named Glossamer is in the desktop of the
# accessibility bus at $1.
on_accessibility_bus() {
    glossamer_on_accessibility_bus "$1" >/dev/null
}

# The parent Glossamer's application gives on the accessibility bus at $1:
# "the desktop" when it is that bus's registry's desktop, else the path it
# names (Qt before 6.11 names none). Where a reader checks that an
# application is still there by its parent (Orca 51), a desktop of another
# bus is one it has gone from.
application_parent() {
    local name parent registry
    name=$(glossamer_on_accessibility_bus "$1") || return 1
    parent=$(timeout 5 gdbus call --address "$1" --dest "$name" --object-path /org/a11y/atspi/accessible/root \
        --method org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible Parent) || return 1
    registry=$(timeout 5 gdbus call --address "$1" --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetNameOwner org.a11y.atspi.Registry | grep -oE "':[0-9.]+'") || return 1
    if grep -qF "($registry, objectpath '/org/a11y/atspi/accessible/root')" <<<"$parent"; then
        echo "the desktop"
    else
        grep -oE "objectpath '[^']*'" <<<"$parent"
    fi
}

# Waits up to 20 s for the program on the accessibility bus at $1.
wait_on_accessibility_bus() {
    for _ in $(seq 100); do
        on_accessibility_bus "$1" && return 0
        sleep 0.2
    done
    return 1
}

#!/usr/bin/env bash
# Builds the Debian package with cpack and checks its control fields, its
# dependencies (computed ones and the two that no linker can see), what it
# recommends, its files and what lintian says of it.
#   check-deb.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The help names the folders the build is configured for; the package's are under /usr.
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
if [[ $prefix != /usr ]]; then
    echo "SKIP: the build is configured for $prefix; a package is built with -DCMAKE_INSTALL_PREFIX=/usr"
    exit 77
fi

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log" >&2; fail "cpack"; }
debs=("$out"/glossamer_*_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one glossamer_<version>_<arch>.deb in: $(ls "$out")"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == glossamer ]] || fail "Package: $(field Package)"
[[ $(field Section) == education ]] || fail "Section: $(field Section)"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "Architecture: $(field Architecture)"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[[ -n $(field Description) ]] || fail "no Description"

# The package that holds a library here, as dpkg knows it. The names are the
# release's own: Debian 13 renamed most of them for its 64-bit time_t
# (libqt6core6t64). dpkg lists a library under /lib or /usr/lib, whichever
# its package ships, and the loader may find it by either.
owner() {
    local path=$1 other=${1#/usr}
    [[ $other == "$path" ]] && other=/usr$path
    { dpkg-query -S "$path" || dpkg-query -S "$other"; } 2>/dev/null | sed -n '1s/[:,].*//p'
}

depends=$(field Depends)
echo "Depends: $depends"
# Every library the program links, with Qt's Core, Gui and Widgets and the C
# library among them, by the package that holds it; and the two no linker sees.
program=$out/glossamer
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/glossamer >"$program"
chmod +x "$program"
needed=$(readelf -dW "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
for soname in libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6 libc.so.6; do
    grep -qxF "$soname" <<<"$needed" || fail "the program does not link $soname"
done
packages=()
while read -r soname; do
    path=$(ldd "$program" | awk -v name="$soname" '$1 == name {print $3}')
    [[ -n $path ]] || fail "the loader does not find $soname"
    package=$(owner "$path")
    [[ -n $package ]] || fail "no package holds $path ($soname)"
    packages+=("$package")
done <<<"$needed"
echo "Linked, by package: $(printf '%s\n' "${packages[@]}" | sort -u | paste -sd' ')"
# The packages Depends names, with no versions: libstdc++6 (>= 11) is libstdc++6.
depended=$(tr ',|' '\n\n' <<<"$depends" | awk '{print $1}')
for package in "${packages[@]}" qt6-qpa-plugins fonts-liberation2; do
    grep -qxF "$package" <<<"$depended" || fail "Depends lacks $package"
done
# The Wayland fallback, for sessions without XWayland.
[[ $(field Recommends) == qt6-wayland ]] || fail "Recommends: $(field Recommends)"

# The same files as a plain install, under /usr.
diff -u <(sed 's|^|./usr/|' "$(dirname "$0")/installed-files" | sort) \
    <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort) \
    || fail "package files differ from installed-files (- expected, + packaged)"
dpkg-deb -c "$deb" | awk '{print $2}' | grep -vqx root/root && fail "files not owned by root"
# The help sends the user to the package's desktop entry and TEMPLATE.TXT.
for named in /usr/share/applications/org.glossamer.Glossamer.desktop /usr/share/glossamer; do
    dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/glossamer | grep -aF "$named" >/dev/null \
        || fail "the packaged program's help does not name $named"
done

# Debian's own checks of a package: errors and warnings fail, info and
# pedantic notes are only shown.
lintian --fail-on error,warning --display-info --pedantic "$deb" || fail "lintian"

# Every dependency must be a package apt knows, in a version it can install.
apt-get install --simulate --no-install-recommends "$deb" >"$out/apt.log" 2>&1 \
    || { cat "$out/apt.log" >&2; fail "apt cannot install the package"; }
echo "PASS: $(basename "$deb")"

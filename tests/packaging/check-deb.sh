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

depends=$(field Depends)
echo "Depends: $depends"
for package in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins fonts-liberation2 libc6; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package"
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

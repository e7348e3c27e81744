#!/usr/bin/env bash
# Builds the Debian package with cpack and checks its control fields, its
# dependencies (computed ones and the two that no linker can see) and its files.
#   check-deb.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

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

id=org.glossamer.Glossamer
expected=(
    ./usr/bin/glossamer
    ./usr/share/applications/$id.desktop
    ./usr/share/doc/glossamer/copyright
    ./usr/share/metainfo/$id.metainfo.xml
    ./usr/share/icons/hicolor/scalable/apps/$id.svg
)
for size in 16 32 48 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
diff -u <(printf '%s\n' "${expected[@]}" | sort) \
    <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort) \
    || fail "package files differ from the expected list (- expected, + packaged)"
dpkg-deb -c "$deb" | awk '{print $2}' | grep -vqx root/root && fail "files not owned by root"

# Every dependency must be a package apt knows, in a version it can install.
apt-get install --simulate --no-install-recommends "$deb" >"$out/apt.log" 2>&1 \
    || { cat "$out/apt.log" >&2; fail "apt cannot install the package"; }
echo "PASS: $(basename "$deb")"

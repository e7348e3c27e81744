#!/usr/bin/env bash
# Installs the build into a staging folder, as a package build would, and
# checks that the launcher, the software-centre entry and the icons are all
# there, valid, and name each other.
#   check-install.sh BUILD_DIR
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
usr=$stage/usr
id=org.glossamer.Glossamer

# Every file the install puts under the prefix, and nothing else.
diff -u <(sort "$(dirname "$0")/installed-files") <(cd "$usr" && find . -type f -printf '%P\n' | sort) \
    || fail "installed files differ from installed-files (- expected, + installed)"
find "$stage" -mindepth 1 -maxdepth 1 ! -name usr | grep . && fail "files installed outside the prefix"

[[ -x $usr/bin/glossamer ]] || fail "bin/glossamer is not executable"
for size in 16 32 48 128 256; do
    actual=$(identify -format '%wx%h' "$usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
    [[ $actual == "${size}x${size}" ]] || fail "the ${size}x${size} icon is $actual"
done

desktop=$usr/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop entry invalid"
key() { sed -n "s/^$1=//p" "$desktop"; }
[[ $(key Exec) == glossamer ]] || fail "Exec is '$(key Exec)', not the installed program"
[[ $(key Icon) == "$id" ]] || fail "Icon is '$(key Icon)', not the installed icon"
[[ $(key Type) == Application && $(key Terminal) == false ]] || fail "not a graphical application entry"

# The screenshots' URLs cannot be fetched (see the comment in the file).
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" \
    || fail "metainfo invalid"
# The whole tree: the metainfo's launchable must be the installed desktop entry.
appstreamcli validate-tree --no-net "$stage" || fail "installed tree invalid"
# What software centres need and the validator only mentions in passing.
metainfo=$usr/share/metainfo/$id.metainfo.xml
for element in '<component type="desktop-application">' "<id>$id</id>" \
    "<launchable type=\"desktop-id\">$id.desktop</launchable>" '<content_rating type="oars-1.1"' \
    '<developer id=' '<name>Inkmoth Software</name>' '<screenshot type="default">' '<release version='; do
    grep -qF "$element" "$metainfo" || fail "metainfo lacks $element"
done
echo "PASS: $(wc -l <"$(dirname "$0")/installed-files") files installed and valid"

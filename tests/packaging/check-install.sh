#!/usr/bin/env bash
# Installs the build into a staging folder, as a package build would, and
# checks that the launcher, the software-centre entry and the icons are all
# there, valid, and name each other.
#   check-install.sh BUILD_DIR
set -euo pipefail
build=$1
stage=$(mktemp -d)
other=$(mktemp -d)
trap 'rm -rf "$stage" "$other"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The prefix the build is configured for, which its help names.
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
DESTDIR=$stage cmake --install "$build" >/dev/null
usr=$stage$prefix
id=org.glossamer.Glossamer

# Every file the install puts under the prefix, and nothing else.
diff -u <(sort "$(dirname "$0")/installed-files") <(cd "$usr" && find . -type f -printf '%P\n' | sort) \
    || fail "installed files differ from installed-files (- expected, + installed)"
(cd "$stage" && find . -type f) | grep -v "^\.$prefix/" && fail "files installed outside the prefix"

[[ -x $usr/bin/glossamer ]] || fail "bin/glossamer is not executable"
# The help sends the user to the desktop entry and to TEMPLATE.TXT: where they are.
for named in "$prefix/share/applications/$id.desktop" "$prefix/share/glossamer"; do
    grep -qaF "$named" "$usr/bin/glossamer" || fail "the program's help does not name $named"
done
grep -q '^query|Question or inquiry' "$usr/share/glossamer/TEMPLATE.TXT" || fail "TEMPLATE.TXT lacks the word list"

# Installed under another prefix, the help would name folders that hold
# nothing: the install refuses, before it has put anything in place.
if DESTDIR=$other/root cmake --install "$build" --prefix /opt/elsewhere >"$other/log" 2>&1; then
    fail "installed under a prefix the build is not configured for"
fi
tr -s ' \n' ' ' <"$other/log" | grep -q "configure the build with -DCMAKE_INSTALL_PREFIX=/opt/elsewhere" \
    || { cat "$other/log" >&2; fail "no word on how to install there"; }
[[ ! -e $other/root ]] || fail "files installed before the refusal: $(find "$other/root" -type f)"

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

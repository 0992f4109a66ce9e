#!/usr/bin/env bash
# The program as a user installs it: what `cmake --install` puts where, the
# desktop's own validators on those files, and the Debian package made of
# them (its file list, lintian, and an install and purge with dpkg into an
# empty root that must leave nothing behind).
#   check-package.sh BUILD_DIR [KEEP_DIR]
# With KEEP_DIR, the package that passed is kept there.
set -euo pipefail
build="$(cd "$1" && pwd)"
keep="${2:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

expected="$work/expected"
cat > "$expected" <<'LIST'
usr/bin/storyfold
usr/share/applications/org.storyfold.Storyfold.desktop
usr/share/doc/storyfold/changelog.gz
usr/share/doc/storyfold/copyright
usr/share/icons/hicolor/128x128/apps/storyfold.png
usr/share/icons/hicolor/16x16/apps/storyfold.png
usr/share/icons/hicolor/22x22/apps/storyfold.png
usr/share/icons/hicolor/24x24/apps/storyfold.png
usr/share/icons/hicolor/256x256/apps/storyfold.png
usr/share/icons/hicolor/32x32/apps/storyfold.png
usr/share/icons/hicolor/48x48/apps/storyfold.png
usr/share/icons/hicolor/512x512/apps/storyfold.png
usr/share/icons/hicolor/64x64/apps/storyfold.png
usr/share/icons/hicolor/scalable/apps/storyfold.svg
usr/share/man/man1/storyfold.1.gz
usr/share/metainfo/org.storyfold.Storyfold.metainfo.xml
usr/share/mime/packages/storyfold.xml
LIST

echo "== install into a staging folder"
DESTDIR="$work/root" cmake --install "$build" --prefix /usr > /dev/null
(cd "$work/root" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort) > "$work/installed"
diff -u "$expected" "$work/installed" || fail "the installed files differ from the list"

share="$work/root/usr/share"
echo "== desktop-file-validate"
out="$(desktop-file-validate "$share/applications/org.storyfold.Storyfold.desktop" 2>&1)" || fail "$out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
echo "== appstreamcli validate"
appstreamcli validate --no-net "$share/metainfo/org.storyfold.Storyfold.metainfo.xml" \
  || fail "appstreamcli rejects the metainfo"
echo "== the manual page renders without warnings"
warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man1/storyfold.1.gz" 2>&1 > "$work/man.txt")" || true
[ -z "$warnings" ] || fail "man: $warnings"
grep -q "import fountain" "$work/man.txt" || fail "the manual page lacks the commands"
echo "== the icons are the sizes their folders say"
for png in "$share"/icons/hicolor/*x*/apps/storyfold.png; do
  size="$(basename "$(dirname "$(dirname "$png")")")"
  file "$png" | grep -q "${size/x/ x }," || fail "$png is not $size"
done

echo "== the Debian package"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" > "$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb="$(ls "$work"/package/storyfold_*_*.deb)"
case "$(basename "$deb")" in storyfold_2.0_"$(dpkg --print-architecture)".deb) ;; *) fail "package named $deb" ;; esac
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | LC_ALL=C sort > "$work/packaged"
diff -u "$expected" "$work/packaged" || fail "dpkg-deb -c lists other files than the install"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libqt6widgets6 libavcodec59 libsodium23 libc6; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
[ -z "$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'postinst|postrm|preinst|prerm')" ] \
  || fail "the package carries maintainer scripts; the desktop's triggers do that work"
echo "== lintian"
status=0
lintian --fail-on error,warning --tag-display-limit 0 "$deb" > "$work/lintian.log" 2>&1 || status=$?
# Only its tags count: lintian also talks of running as root, and perl of
# locales a fresh system has not generated.
grep -E '^[EW]: ' "$work/lintian.log" > "$work/lintian.tags" || true
cat "$work/lintian.log"
[ "$status" -eq 0 ] && [ ! -s "$work/lintian.tags" ] || fail "lintian reports the above"

echo "== install and purge with dpkg in an empty root"
root="$work/dpkgroot"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status"
# Only the package's own files matter here: its libraries are not in this root.
dpkg --root="$root" --force-depends --force-not-root --log=/dev/null -i "$deb" > "$work/dpkg.log" 2>&1 \
  || { cat "$work/dpkg.log" >&2; fail "dpkg -i"; }
[ -x "$root/usr/bin/storyfold" ] || fail "dpkg did not install the program"
dpkg --root="$root" --force-not-root --log=/dev/null -P storyfold > "$work/dpkg.log" 2>&1 \
  || { cat "$work/dpkg.log" >&2; fail "dpkg -P"; }
left="$(find "$root" -mindepth 1 -not -path "$root/var*" | head)"
[ -z "$left" ] || fail "left after purge: $left"
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  cp "$deb" "$keep/"
fi
echo "OK"

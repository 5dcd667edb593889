# Installing: cmake --install into a prefix gives a working, stripped
# program, its compressed manual page and the manual; cpack builds a Debian
# package that lintian finds no error in and that unpacks to a program that
# runs.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
build=$(dirname "$program")
sources=$(realpath "$(dirname "$0")/../..")
cd "$E2E_DIR" || exit 1
version=$("$program" --version) || fail "--version of the built program"

cmake --install "$build" --prefix "$E2E_DIR/prefix" >install.log 2>&1 || fail "install: $(cat install.log)"
[ -x prefix/bin/pemrod ] || fail "no prefix/bin/pemrod"
# Installed stripped: the debugging information stays in the build.
readelf -S prefix/bin/pemrod | grep -q '\.debug_\|\.symtab' && fail "the installed program is not stripped"
cmp -s prefix/share/doc/pemrod/MANUAL.DOC "$sources/MANUAL.DOC" || fail "MANUAL.DOC not installed as it is"
# Plain text, read in the 80 columns the program itself needs.
wide=$(awk 'length($0) > 76 { print FNR ": " $0 }' prefix/share/doc/pemrod/MANUAL.DOC)
expect_eq "$wide" "" "MANUAL.DOC lines over 76 columns"
expect_eq "$(prefix/bin/pemrod --version)" "$version" "installed --version"
# Debian's own files are the package's alone.
[ -e prefix/share/lintian ] && fail "a lintian override installed into a personal prefix"

# The manual page: no warning from groff, and man renders its sections.
[ -f prefix/share/man/man1/pemrod.1.gz ] || fail "no prefix/share/man/man1/pemrod.1.gz"
page=pemrod.1
gzip -dc prefix/share/man/man1/pemrod.1.gz >"$page" || fail "the manual page does not uncompress"
cmp -s "$page" "$sources/doc/pemrod.1" || fail "the manual page is not doc/pemrod.1"
warnings=$(groff -man -ww -z "$page" 2>&1)
expect_eq "$warnings" "" "groff warnings"
rendered=$(MANWIDTH=80 man -l "$page" 2>man.err)
[ -s man.err ] && fail "man -l said: $(cat man.err)"
for heading in NAME SYNOPSIS OPTIONS KEYS "THE JOURNAL" FILES "EXIT STATUS" ENVIRONMENT; do
    grep -qx "$heading" <<<"$rendered" || fail "no $heading in the rendered page"
done
grep -q "pemrod - full-screen viewer and editor" <<<"$rendered" || fail "rendered NAME: $rendered"

# The installed program edits like the built one.
printf 'ABC' >GAME.SAV
e2e_start -- "$E2E_DIR/prefix/bin/pemrod" GAME.SAV
wait_for_text "GAME.SAV" 2
quit

# The package: named for its version and architecture, its dependencies
# declared, and its program runs out of a scratch root.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$E2E_DIR/package" >cpack.log 2>&1 ||
    fail "cpack: $(cat cpack.log)"
deb="package/pemrod_${version#Pemrod }_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb; cpack made: $(ls package)"
expect_eq "$(dpkg-deb -f "$deb" Package)" pemrod "package name"
dpkg -x "$deb" root
# Linked wholly static where the C library allows it, the program needs no
# shared library, and the package declares none; else the C library's.
if readelf -d root/usr/bin/pemrod | grep -q NEEDED; then
    dpkg-deb -f "$deb" Depends | grep -q "libc6" || fail "Depends: $(dpkg-deb -f "$deb" Depends)"
else
    readelf -l root/usr/bin/pemrod | grep -q INTERP && fail "no shared library, yet a program interpreter"
    expect_eq "$(dpkg-deb -f "$deb" Depends)" "" "Depends of a static program"
fi
expect_eq "$(root/usr/bin/pemrod --version)" "$version" "packaged --version"
[ -f root/usr/share/man/man1/pemrod.1.gz ] || fail "no manual page in the package"
[ -f root/usr/share/doc/pemrod/MANUAL.DOC ] || fail "no MANUAL.DOC in the package"
cmp -s root/usr/share/lintian/overrides/pemrod "$sources/doc/lintian-overrides" ||
    fail "the package has no lintian override"
dpkg-deb -f "$deb" Description | grep -q "up to 1 TiB with --large" ||
    fail "Description: $(dpkg-deb -f "$deb" Description)"
# Debian's checks find no error in it (lintian fails on errors only).
lintian "$deb" >lintian.log 2>&1 || fail "lintian: $(cat lintian.log)"
e2e_pass

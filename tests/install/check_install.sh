#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the installed copy has what it needs,
# where a desktop and man(1) look for it. Usage: check_install.sh BUILD_DIR SOURCE_DIR VERSION UI
set -euo pipefail
build=$1 source=$2 version=$3 ui=$4
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
need() { for f in "$@"; do [ -s "$prefix/$f" ] || fail "missing or empty: $f"; done; }
same() { cmp -s "$prefix/$1" "$2" || fail "$1 differs from $2"; }

need bin/tandrel-cli share/man/man1/tandrel-cli.1.gz share/doc/tandrel/copyright \
    share/doc/tandrel/changelog.gz
[ -x "$prefix/bin/tandrel-cli" ] || fail "bin/tandrel-cli is not executable"
[ "$("$prefix/bin/tandrel-cli" --version)" = "Tandrel $version" ] || fail "tandrel-cli --version"

# Manual pages are installed compressed; this reads one as man(1) does (nothing when it is missing,
# which need has told).
man_source() { gzip -dc "$prefix/share/man/man1/$1.gz" 2>/dev/null || true; }

# Every option that --help lists is described in the manual page.
page=$(man_source tandrel-cli.1 | sed 's/\\-/-/g')
for option in $("$prefix/bin/tandrel-cli" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$page" || fail "tandrel-cli.1 does not describe $option"
done

check_man() {
    local source warnings
    source=$(man_source "$1")
    warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1 <<<"$source")
    [ -z "$warnings" ] || fail "$1: $warnings"
    grep -q "^\.TH .*\"Tandrel $version\"" <<<"$source" || fail "$1: not version $version"
}
check_man tandrel-cli.1

if [ "$ui" = ON ]; then
    [ -x "$prefix/bin/tandrel" ] || fail "bin/tandrel is missing or not executable"
    need share/tandrel/projections.txt share/tandrel/about.txt share/man/man1/tandrel.1.gz \
        share/applications/tandrel.desktop share/mime/packages/tandrel.xml \
        share/icons/hicolor/scalable/apps/tandrel.svg
    same share/tandrel/projections.txt "$source/data/projections.txt"
    same share/tandrel/about.txt "$source/data/about.txt"
    # Installed, the data files lie in share/tandrel only, so the program must look there.
    [ ! -e "$prefix/bin/projections.txt" ] || fail "projections.txt installed beside the program"
    check_man tandrel.1

    for size in 16 22 24 32 48 64 128 256; do
        png=share/icons/hicolor/${size}x${size}/apps/tandrel.png
        need "$png"
        # Width and height are the first two words of the IHDR chunk, after the 16-byte lead-in.
        dims=$(od -An -tu1 -j16 -N8 "$prefix/$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
        [ "$dims" = "${size}x${size}" ] || fail "$png is $dims"
    done

    desktop=$prefix/share/applications/tandrel.desktop
    out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop entry: $out"
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [ -x "$prefix/bin/$exec_name" ] || fail "desktop entry runs '$exec_name', not an installed program"
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    [ -s "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon named '$icon'"
    # Every type of our own that the entry claims is defined by the installed MIME package.
    for type in $(sed -n 's/^MimeType=//p' "$desktop" | tr ';' ' '); do
        case $type in
        text/x-tandrel-*)
            grep -q "type=\"$type\"" "$prefix/share/mime/packages/tandrel.xml" ||
                fail "$type is not defined" ;;
        esac
    done
    out=$(xmllint --noout "$prefix/share/mime/packages/tandrel.xml" 2>&1) || fail "mime: $out"
fi

if ((failures)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "installed layout ok"

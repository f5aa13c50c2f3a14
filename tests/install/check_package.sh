#!/usr/bin/env bash
# Makes the .deb from the build, has lintian judge it, installs it with dpkg into a scratch root
# (its own database, so the machine's is untouched) and runs the installed programs from there;
# checks the catalogue entry for software centres against what the package really installs.
# Usage: check_package.sh BUILD_DIR SOURCE_DIR VERSION UI
set -euo pipefail
build=$1 source=$2 version=$3 ui=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if ! cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    exit 1
fi
debs=("$scratch"/out/tandrel_"$version"_*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: no package made"; cat "$scratch/cpack.log"; exit 1; }
deb=${debs[0]}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Every value of an element of the catalogue entry, one a line.
xpath() { xmllint --xpath "$1" "$metainfo" 2>/dev/null | sed 's/^ *//' || true; }
sorted_lines() { tr ';' '\n' | sed '/^$/d' | sort; }

# What the catalogue entry claims, checked against what the package installs and the sources hold.
check_metainfo() {
    local claimed actual launchable homepage
    launchable=$(xpath '//launchable[@type="desktop-id"]/text()')
    [ -s "$root/usr/share/applications/$launchable" ] ||
        fail "metainfo launches '$launchable', which the package does not install"
    claimed=$(xpath '//provides/binary/text()' | sort)
    actual=$(find "$root/usr/bin" -type f -perm -u+x -printf '%f\n' | sort)
    [ "$claimed" = "$actual" ] ||
        fail "metainfo provides binaries '$claimed', the package '$actual'"
    claimed=$(xpath '//provides/mediatype/text()' | sort)
    actual=$(sed -n 's/^MimeType=//p' "$desktop" | sorted_lines)
    [ "$claimed" = "$actual" ] ||
        fail "metainfo provides types '$claimed', the desktop entry '$actual'"
    # The screenshots are those of docs/screenshots, each named by its path in the sources under
    # the project's web address.
    homepage=$(xpath '//url[@type="homepage"]/text()')
    claimed=$(xpath '//screenshot/image/text()' | sed "s|^$homepage/||" | sort)
    actual=$(cd "$source" && find docs/screenshots -type f -name '*.png' | sort)
    [ "$claimed" = "$actual" ] ||
        fail "metainfo shows screenshots '$claimed', the sources hold '$actual'"
    [ "$(xpath 'count(//screenshot[@type="default"])')" = 1 ] ||
        fail "metainfo: not one default screenshot"
    # Its releases are the change log's entries, newest first, with their dates.
    claimed=$(for ((i = 1; i <= $(xpath 'count(//releases/release)'); i++)); do
        xpath "string(//releases/release[$i]/@version)"
        xpath "string(//releases/release[$i]/@date)"
    done | paste -d ' ' - -)
    actual=$(paste -d ' ' <(sed -n 's/^tandrel (\([^)]*\)).*/\1/p' "$changelog") \
        <(sed -n 's/^ -- .*>  //p' "$changelog" | while read -r d; do date -u -d "$d" +%F; done))
    [ "$claimed" = "$actual" ] || fail "metainfo releases '$claimed', the change log '$actual'"
}

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
expected=(libc6 libstdc++6 libproj25)
[ "$ui" = ON ] && expected+=(libqt6core6 libqt6widgets6 libqt6printsupport6)
declared=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")  # package names, one a line
for lib in "${expected[@]}"; do
    grep -qxF "$lib" <<<"$declared" || fail "Depends lacks $lib"
done

root=$scratch/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/updates" "$admin/info"
touch "$admin/status" "$admin/available"
force=(--force-depends)  # the scratch root has none of the libraries' packages
[ "$(id -u)" -eq 0 ] || force+=(--force-not-root)
if ! dpkg --root="$root" --log="$scratch/dpkg.log" "${force[@]}" -i "$deb" >"$scratch/dpkg.out" 2>&1
then
    cat "$scratch/dpkg.out"
    exit 1
fi
status=$(dpkg-query --admindir="$admin" -W -f='${Status}' tandrel)
[ "$status" = "install ok installed" ] || fail "dpkg says '$status'"

[ "$("$root/usr/bin/tandrel-cli" --version)" = "Tandrel $version" ] || fail "tandrel-cli --version"
report=$("$root/usr/bin/tandrel-cli" --date 2026-12-16 "$source/examples/north-ridge-day1.csv") ||
    fail "tandrel-cli could not compute from the installed place"
grep -q 'north-ridge-day1.csv' <<<"$report" || fail "the report does not list the input file"

# Debian's own judgement of the package. Errors are never accepted; each warning that is left has
# its reason in the README's "Installing", so one that appears anew fails here until it is mended
# or explained there.
# Its exit status is the same for errors found and for failing to run, so the tags tell them apart.
lintian_status=0
lintian_out=$(lintian --no-cfg "$deb" 2>&1) || lintian_status=$?
lintian_out=$(grep -v '^running with root privileges' <<<"$lintian_out" || true)  # CI runs as root
echo "lintian: ${lintian_out:-no error, no warning}"
if grep -q '^E: ' <<<"$lintian_out"; then
    fail "lintian reports errors"
elif ((lintian_status)); then
    fail "lintian did not run (status $lintian_status)"
fi
installing=$(sed -n '/^## Installing/,/^## /p' "$source/README.md")
for tag in $(sed -n 's/^W: [^:]*: \([a-z0-9-]*\).*/\1/p' <<<"$lintian_out" | sort -u); do
    grep -q -- "\`$tag\`" <<<"$installing" ||
        fail "lintian warning $tag is not explained in the README"
done

# Debian wants manual pages and the change log compressed with gzip -9n: maximum compression (the
# XFL byte is 2) and neither the file's name nor a time stamp in the header (flag bit 8 clear, the
# time 0), so the same sources always give the same package.
gzip_9n() {
    local header
    gzip -t "$root/$1" 2>/dev/null || { fail "/$1 is not gzip data"; return; }
    header=$(od -An -tu1 -N10 "$root/$1" | tr -s ' ' | sed 's/^ //')
    read -r -a b <<<"$header"
    ((b[3] & 8)) && fail "/$1 keeps its file name"
    ((b[4] || b[5] || b[6] || b[7])) && fail "/$1 keeps a time stamp"
    ((b[8] == 2)) || fail "/$1 is not compressed at the highest level"
}
docs=usr/share/doc/tandrel
pages=(usr/share/man/man1/tandrel-cli.1.gz)
[ "$ui" = ON ] && pages+=(usr/share/man/man1/tandrel.1.gz)
for f in "${pages[@]}" "$docs/changelog.gz"; do
    if [ -s "$root/$f" ]; then gzip_9n "$f"; else fail "the package does not install /$f"; fi
done
[ -z "$(find "$root/usr/share/man" -type f ! -name '*.gz')" ] || fail "an uncompressed manual page"

# The change log the package carries is the one kept in the sources, and its newest entry is this
# version.
gzip -dc "$root/$docs/changelog.gz" 2>/dev/null | cmp -s - "$source/packaging/changelog" ||
    fail "the installed change log is not packaging/changelog"
changelog=$source/packaging/changelog
[ "$(dpkg-parsechangelog -l "$changelog" -S Version)" = "$version" ] ||
    fail "the newest entry of packaging/changelog is not version $version"
if [ -s "$root/$docs/copyright" ]; then
    faults=$(awk -f "$source/tests/install/dep5_copyright.awk" "$root/$docs/copyright")
    [ -z "$faults" ] || fail "/$docs/copyright: $faults"
else
    fail "the package does not install /$docs/copyright"
fi

if [ "$ui" = ON ]; then
    for f in usr/share/tandrel/projections.txt usr/share/tandrel/about.txt \
        usr/share/applications/tandrel.desktop usr/share/metainfo/tandrel.metainfo.xml \
        usr/share/icons/hicolor/48x48/apps/tandrel.png; do
        [ -s "$root/$f" ] || fail "the package does not install /$f"
    done
    # The libraries the package depends on are all the program needs.
    missing=$(ldd "$root/usr/bin/tandrel" | grep 'not found' || true)
    [ -z "$missing" ] || fail "tandrel: $missing"
    # The field-file types resolve once the MIME database is built from the installed package.
    update-mime-database "$root/usr/share/mime" >/dev/null 2>&1
    grep -q '^50:text/x-tandrel-sdms:\*\.sdm$' "$root/usr/share/mime/globs2" ||
        fail "*.sdm is not an SDMS points file in the built MIME database"

    desktop=$root/usr/share/applications/tandrel.desktop
    out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop entry: $out"
    metainfo=$root/usr/share/metainfo/tandrel.metainfo.xml
    out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "metainfo: $out"
    check_metainfo
fi

if ((failures)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "package $(basename "$deb") installs and runs"

#!/usr/bin/env bash
# Makes the .deb from the build, installs it with dpkg into a scratch root (its own database, so the
# machine's is untouched) and runs the installed programs from there.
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

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
expected=(libc6 libstdc++6)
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

if [ "$ui" = ON ]; then
    for f in usr/share/tandrel/projections.txt usr/share/tandrel/about.txt \
        usr/share/man/man1/tandrel.1 usr/share/applications/tandrel.desktop \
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
fi

if ((failures)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "package $(basename "$deb") installs and runs"

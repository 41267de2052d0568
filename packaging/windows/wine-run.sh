#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine: in corecalc's own Wine prefix
# (the user's ~/.wine stays untouched), with the MinGW runtime DLLs found where
# Debian installs them. ctest uses it to run the cross-built tests.
set -euo pipefail
cache=${CORECALC_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/corecalc-windows}
export WINEPREFIX=${WINEPREFIX:-$cache/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko downloads, and no menu entries or file types written into
# the host's desktop when an installer runs.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
WINEPATH="$(windows_path "$gcc_runtime");$(windows_path /usr/x86_64-w64-mingw32/lib)"
export WINEPATH
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1 || true
    wineserver --wait || true
fi
exec wine "$@"

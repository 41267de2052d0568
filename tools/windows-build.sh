#!/usr/bin/env bash
# Cross-builds corecalc for 64-bit Windows on Debian 12 and checks it under Wine.
# `./dev windows` and `./dev windows-test` install the Debian packages first
# and then call this script:
#
#   tools/windows-build.sh qt       build Qt for Windows (cached) only
#   tools/windows-build.sh core     corecalc-batch and the tests that need no Qt
#   tools/windows-build.sh build    Qt (cached), GoogleTest, corecalc, zip, installer
#   tools/windows-build.sh test     the checks under Wine (after build)
#   tools/windows-build.sh gui      only corecalc.exe's screenshots under Wine
#   tools/windows-build.sh command-line | documents | installer   one group of the checks
#
# Qt comes from Debian's own qt6-base source of the same version as the host
# Qt tools, cross-built once and kept in $CORECALC_WINDOWS_CACHE
# (~/.cache/corecalc-windows), keyed by version and configure options.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

TRIPLET=x86_64-w64-mingw32
TOOLCHAIN=$ROOT/cmake/mingw-w64-x86_64.cmake
CACHE=${CORECALC_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/corecalc-windows}
BUILD=$ROOT/build-windows
JOBS=$(nproc)

# The host Qt's exact Debian version decides which source is fetched: moc,
# rcc and uic from the host must match the libraries they generate code for.
QT_DEBIAN_VERSION=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
QT_VERSION=${QT_DEBIAN_VERSION%%+*}
QT_PATCHES=("$ROOT/packaging/windows/qt-directwrite-needs-direct2d.patch")
# Only what corecalc uses: Core, Gui, Widgets, PrintSupport, Network (its
# local socket hands a file to the running program; no TLS), the windows
# platform plugin and the windowsvista style. Bundled third-party libraries
# are named so that nothing of the build machine's can slip in.
# tabletevent needs src/3rdparty/wintab, which Debian's dfsg tarball lacks.
QT_OPTIONS=(
    -release -shared -nomake examples -nomake tests
    -no-opengl -no-dbus -no-pkg-config -no-icu
    -no-feature-sql -no-feature-ssl -no-feature-testlib -no-feature-concurrent
    -no-feature-xml -no-feature-direct2d -no-feature-tabletevent
    -feature-printsupport -feature-printdialog -feature-printpreviewdialog
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-doubleconversion
)

say() { printf '== %s\n' "$*"; }
die() {
    printf 'windows-build: %s\n' "$*" >&2
    exit 1
}

# The cache key: what changes the built Qt changes the folder name.
qt_key() {
    {
        echo "$QT_DEBIAN_VERSION"
        printf '%s\n' "${QT_OPTIONS[@]}"
        cat "$TOOLCHAIN" "${QT_PATCHES[@]}"
        x86_64-w64-mingw32-g++-posix --version | head -1
    } | sha256sum | cut -c1-12
}
QT_PREFIX=$CACHE/qt-$QT_VERSION-$(qt_key)

# apt with a configuration of its own: a deb-src entry for the archive the
# host Qt came from, lists kept in the cache; the system's sources stay as
# they are. apt checks the source files against the archive's signed index.
private_apt() {
    local dir=$CACHE/apt
    mkdir -p "$dir/lists/partial"
    if [ ! -s "$dir/sources.list" ]; then
        # "500 http://deb.debian.org/debian bookworm/main amd64 Packages"
        local origin
        origin=$(apt-cache policy qt6-base-dev-tools | awk '/^ \*\*\*/ {f = 1; next} f && $2 ~ /^https?:/ {print $2, $3; exit}')
        [ -n "$origin" ] || die "cannot tell which Debian archive qt6-base-dev-tools came from"
        local uri=${origin% *} suite_component=${origin#* }
        echo "deb-src $uri ${suite_component%%/*} ${suite_component#*/}" >"$dir/sources.list"
    fi
    apt-get -o Dir::Etc::sourcelist="$dir/sources.list" -o Dir::Etc::sourceparts=- \
        -o Dir::State::Lists="$dir/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= \
        -o APT::Sandbox::User="$(id -un)" "$@"
}

# Debian's qt6-base source with Debian's patches (security fixes among
# them) and ours applied.
qt_source() {
    local dir=$CACHE/src/qt6-base-$QT_DEBIAN_VERSION
    if [ ! -f "$dir/.corecalc-patched" ]; then
        say "Fetching Debian's qt6-base $QT_DEBIAN_VERSION source"
        rm -rf "$dir"
        mkdir -p "$CACHE/src"
        private_apt -qq update
        (cd "$CACHE/src" && private_apt -qq source --download-only "qt6-base=$QT_DEBIAN_VERSION")
        dpkg-source -x "$CACHE/src/qt6-base_${QT_DEBIAN_VERSION#*:}.dsc" "$dir" >/dev/null
        for patch in "${QT_PATCHES[@]}"; do patch -d "$dir" -p1 --quiet <"$patch"; done
        touch "$dir/.corecalc-patched"
    fi
    QT_SOURCE=$dir
}

# Runs a long build with its output in a log, printing ninja's progress
# every half minute.
run_logged() {
    local log=$1
    shift
    "$@" >>"$log" 2>&1 &
    local pid=$!
    while kill -0 "$pid" 2>/dev/null; do
        sleep 30
        echo "   $(grep -o '^\[[0-9]*/[0-9]*\]' "$log" | tail -1) $(date +%H:%M:%S)"
    done
    wait "$pid" || {
        tail -40 "$log" >&2
        die "failed; the whole log is $log"
    }
}

ensure_qt() {
    if [ -f "$QT_PREFIX/.corecalc-complete" ]; then
        say "Qt $QT_VERSION for Windows: cached in $QT_PREFIX"
        return
    fi
    # Two runs at once would build into the same folder: the second waits.
    mkdir -p "$CACHE/build"
    local lock
    exec {lock}>"$CACHE/build/$(basename "$QT_PREFIX").lock"
    if ! flock -n "$lock"; then
        say "Another run is building this Qt; waiting for it"
        flock "$lock"
    fi
    if [ -f "$QT_PREFIX/.corecalc-complete" ]; then
        say "Qt $QT_VERSION for Windows: built by the other run, in $QT_PREFIX"
        return
    fi
    qt_source
    local work=$CACHE/build/$(basename "$QT_PREFIX")
    local start=$SECONDS
    rm -rf "$QT_PREFIX"
    if [ -f "$work/.corecalc-configured" ]; then
        # An interrupted build goes on where it stopped.
        say "Resuming the Qt $QT_VERSION build in $work (log: $work/build.log)"
    else
        rm -rf "$work"
        mkdir -p "$work"
        say "Building Qt $QT_VERSION for Windows into $QT_PREFIX (about 40 min on 2 idle cores; log: $work/build.log)"
        (cd "$work" && "$QT_SOURCE/configure" -prefix "$QT_PREFIX" -xplatform win32-g++ -qt-host-path /usr \
            "${QT_OPTIONS[@]}" -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >"$work/configure.log" 2>&1 || {
            tail -40 "$work/configure.log" >&2
            die "Qt's configure failed; the whole log is $work/configure.log"
        }
        touch "$work/.corecalc-configured"
    fi
    run_logged "$work/build.log" cmake --build "$work" --parallel "$JOBS"
    cmake --install "$work" >"$work/install.log"
    # The package ships Qt's licence texts; the cache keeps them with the build.
    cp -r "$QT_SOURCE/LICENSES" "$QT_PREFIX/"
    touch "$QT_PREFIX/.corecalc-complete"
    rm -rf "$work"
    say "Qt built in $(((SECONDS - start) / 60)) min; $(du -sh "$QT_PREFIX" | cut -f1) installed"
}


# Header-only libraries from Debian (nlohmann-json, Boost) and the
# cross-built GoogleTest, in one prefix the cross build may search: the
# toolchain keeps the build machine's /usr out of its reach.
DEPS=$BUILD/deps
stage_deps() {
    mkdir -p "$DEPS/include" "$DEPS/share/cmake"
    ln -sfn /usr/include/nlohmann "$DEPS/include/nlohmann"
    ln -sfn /usr/include/boost "$DEPS/include/boost"
    # nlohmann-json's package files place its headers relative to themselves.
    rm -rf "$DEPS/share/cmake/nlohmann_json"
    cp -r /usr/share/cmake/nlohmann_json "$DEPS/share/cmake/"
    if [ ! -f "$DEPS/lib/cmake/GTest/GTestConfig.cmake" ]; then
        say "Cross-building GoogleTest from /usr/src/googletest"
        cmake -S /usr/src/googletest -B "$BUILD/googletest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
            -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$DEPS" -DBUILD_GMOCK=ON \
            -Dgtest_disable_pthreads=OFF >"$BUILD/googletest.log"
        cmake --build "$BUILD/googletest" --parallel "$JOBS" >>"$BUILD/googletest.log"
        cmake --install "$BUILD/googletest" >>"$BUILD/googletest.log"
    fi
}

# Configures and builds corecalc for Windows in DIR with the given options.
cross_build() {
    local dir=$1
    shift
    local roots="$DEPS"
    if [ -n "${QT_FOR_APP:-}" ]; then roots="$QT_PREFIX;$DEPS"; fi
    local launcher=()
    if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
    # Tests are listed when ctest runs them (through Wine), not at build time.
    cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_FIND_ROOT_PATH="$roots" -DCMAKE_PREFIX_PATH="$roots" \
        -DBoost_NO_BOOST_CMAKE=ON -DBOOST_INCLUDEDIR="$DEPS/include" \
        -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$ROOT/packaging/windows/wine-run.sh" \
        "${launcher[@]}" "$@" >"$dir.configure.log" 2>&1 || {
        tail -30 "$dir.configure.log" >&2
        die "configuring $dir failed; log: $dir.configure.log"
    }
    cmake --build "$dir" --parallel "$JOBS"
}

version() { sed -n 's/^project(corecalc VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt; }

# Without Qt: corecalc-batch and every test that needs no Qt.
build_core() {
    mkdir -p "$BUILD"
    stage_deps
    say "Cross-building corecalc-batch and the tests"
    cross_build "$BUILD/core" -DCORECALC_UI=OFF -DCORECALC_TESTS=ON
}

# Builds TARGET for this machine in $BUILD/NAME (options after the target),
# its output in a log: the reference programs and the image tool.
linux_build() {
    local name=$1 target=$2
    shift 2
    local launcher=()
    if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
    cmake -S . -B "$BUILD/$name" "${launcher[@]}" -DCORECALC_TESTS=OFF "$@" >"$BUILD/$name.configure.log"
    cmake --build "$BUILD/$name" --parallel "$JOBS" --target "$target" >"$BUILD/$name.build.log" 2>&1 || {
        tail -30 "$BUILD/$name.build.log" >&2
        die "building $target for this machine failed; log: $BUILD/$name.build.log"
    }
}

# The embedded images (title lettering, window icon) are made at build time
# by corecalc-build-images, which must run here: it is built for this
# machine, with Debian's Qt and fonts.
host_image_tool() {
    linux_build host corecalc-build-images
}

build_all() {
    local start=$SECONDS
    build_core
    ensure_qt
    say "Building corecalc-build-images for this machine"
    host_image_tool
    say "Cross-building corecalc against Qt $QT_VERSION"
    local app_start=$SECONDS
    QT_FOR_APP=1 cross_build "$BUILD/app" -DCORECALC_UI=ON -DCORECALC_TESTS=OFF \
        -DCORECALC_HOST_IMAGE_TOOL="$BUILD/host/bin/corecalc-build-images"
    say "corecalc built in $((SECONDS - app_start)) s"
    # The program folder (cmake --install), the zip and the installer (CPack):
    # packaging/windows/CMakeLists.txt says what goes in.
    local version name
    version=$(version)
    name=corecalc-$version-windows-x64
    rm -rf "${BUILD:?}/$name" "$BUILD/$name.zip" "$BUILD/corecalc-$version-setup.exe"
    cmake --install "$BUILD/app" --prefix "$BUILD/$name" >"$BUILD/install.log"
    (cd "$BUILD/app" && cpack -B "$BUILD/cpack" >"$BUILD/cpack.log") || {
        tail -30 "$BUILD/cpack.log" >&2
        die "cpack failed; log: $BUILD/cpack.log"
    }
    mv "$BUILD/cpack/$name.zip" "$BUILD/cpack/corecalc-$version-setup.exe" "$BUILD/"
    say "$BUILD/$name.zip: $(du -h "$BUILD/$name.zip" | cut -f1) ($(du -sh "$BUILD/$name" | cut -f1) unpacked)"
    say "$BUILD/corecalc-$version-setup.exe: $(du -h "$BUILD/corecalc-$version-setup.exe" | cut -f1)"
    say "done in $(((SECONDS - start) / 60)) min"
}

WINE=$ROOT/packaging/windows/wine-run.sh
WINE_PREFIX=${WINEPREFIX:-$CACHE/wine}
CHECKS=$BUILD/checks
# A path of this machine as Wine's programs see it.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

package_dir() {
    local dir=$BUILD/corecalc-$(version)-windows-x64
    [ -f "$dir/corecalc.exe" ] || die "no $dir: run ./dev windows first"
    echo "$dir"
}

# Every case file and COUNT random cases per calculator window, answered by
# the Linux build and by the package's corecalc-batch.exe under Wine: the
# answers and exit codes must be the same bytes.
check_batch() {
    local windows_batch=$1
    say "Linux corecalc-batch for the reference answers"
    linux_build linux corecalc-batch -DCORECALC_UI=OFF
    rm -rf "$CHECKS/batch"
    python3 packaging/windows/batch_inputs.py cases tests/batch/cases "$CHECKS/batch/in"
    python3 packaging/windows/batch_inputs.py random tests/batch/cases "$CHECKS/batch/in" "${RANDOM_CASES:-1000}"
    mkdir -p "$CHECKS/batch/linux" "$CHECKS/batch/windows"
    local failed=0 lines=0 input name
    for input in "$CHECKS/batch/in"/*.jsonl; do
        name=$(basename "$input" .jsonl)
        local linux_rc=0 windows_rc=0
        "$BUILD/linux/bin/corecalc-batch" <"$input" >"$CHECKS/batch/linux/$name.out" || linux_rc=$?
        "$WINE" "$windows_batch" <"$input" >"$CHECKS/batch/windows/$name.out" || windows_rc=$?
        lines=$((lines + $(wc -l <"$input")))
        if [ "$linux_rc" != "$windows_rc" ] || ! cmp -s "$CHECKS/batch/linux/$name.out" "$CHECKS/batch/windows/$name.out"; then
            echo "   DIFFERENT: $name (exit $linux_rc on Linux, $windows_rc under Wine)"
            diff <(tr -d '\r' <"$CHECKS/batch/linux/$name.out") <(tr -d '\r' <"$CHECKS/batch/windows/$name.out") | head -4
            failed=1
        else
            echo "   same: $name ($(wc -l <"$input") lines, exit $linux_rc)"
        fi
    done
    [ "$failed" = 0 ] || die "the Windows batch answers differ from the Linux ones (see $CHECKS/batch)"
    say "batch: $lines lines, Linux and Wine answers byte for byte equal"
}

# The cross-built tests that need no Qt (decimal property test, sheet and
# window tests), run by ctest through Wine.
check_unit_tests() {
    say "Cross-built tests under Wine"
    # One wine server, and Wine's own services, for the whole run, started
    # apart from ctest's output pipes (which they would hold open): test
    # programs started in parallel raced the shutdown of a server that each
    # run started ("wine client error: recvmsg: Connection reset by peer").
    local prefix=$WINE_PREFIX
    WINEPREFIX=$prefix wineserver -p </dev/null >/dev/null 2>&1
    "$WINE" wineboot </dev/null >/dev/null 2>&1 || true
    # Now and then Wine fails to start a program at all (no output, exit in
    # 10 ms), so a failing test runs once more; the tests are deterministic,
    # so a real failure fails both times.
    local status=0
    ctest --test-dir "$BUILD/core" --output-on-failure -j "$JOBS" --repeat until-pass:2 || status=$?
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    WINEPREFIX=$prefix wineserver --wait 2>/dev/null || true
    [ "$status" = 0 ] || die "cross-built tests failed under Wine"
}

# The user's folders and settings as Wine keeps them.
user_local_data() { echo "$WINE_PREFIX/drive_c/users/${USER:-$(id -un)}/AppData/Local/corecalc"; }
SETTINGS_KEY='HKCU\Software\corecalc'

# Silent install into Wine's Program Files; the installed batch program run
# once; a design opened through the .corecalc association; then silent
# uninstalls: the first keeps the user's recovery files and settings, the
# second, told /REMOVEUSERDATA, removes them; both leave no program file.
check_installer() {
    local setup=$BUILD/corecalc-$(version)-setup.exe
    [ -f "$setup" ] || die "no $setup"
    say "Installer: silent install and uninstall under Wine"
    mkdir -p "$CHECKS"
    start_display
    local installed="$WINE_PREFIX/drive_c/Program Files/corecalc"
    local user_data
    user_data=$(user_local_data)
    local round
    for round in keep remove; do
        "$WINE" "$setup" /S
        [ -f "$installed/corecalc.exe" ] && [ -f "$installed/platforms/qwindows.dll" ] || die "the installer left no corecalc in $installed"
        ls "$WINE_PREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/铁芯计算系统/"*.lnk >/dev/null ||
            die "no Start-menu entry 铁芯计算系统"
        "$WINE" reg query 'HKCR\.corecalc' >/dev/null || die "no .corecalc association"
        echo '{"window": "Form1", "steps": [{"set": {"Text1": "30", "Text2": "50", "Text3": "100", "Text8": "0.97"}}, {"press": "Command2"}]}' |
            "$WINE" "$installed/corecalc-batch.exe" | grep -q '"Text10":"7.275"' || die "the installed corecalc-batch.exe gives a wrong answer"
        if [ "$round" = keep ]; then
            # A double-click on a design: the association starts the installed
            # program with the design open.
            cp tests/workfile/designs/Form1.corecalc "$CHECKS/association.corecalc"
            "$WINE" start /unix "$CHECKS/association.corecalc" >/dev/null 2>&1
            wait_window "association\.corecalc" >/dev/null || die "the .corecalc association did not open the design"
            end_wine_programs
        fi
        # Something of the user's to keep or remove, whatever ran before.
        mkdir -p "$user_data/recovery/run-check"
        echo check >"$user_data/recovery/run-check/Form1.corecalc"
        "$WINE" reg add "$SETTINGS_KEY\\corecalc" /v check /d 1 /f >/dev/null
        # The uninstaller runs from a copy in TEMP so it can delete itself; the
        # Wine server's wait covers that copy too.
        if [ "$round" = keep ]; then
            "$WINE" "$installed/uninstall.exe" /S
        else
            "$WINE" "$installed/uninstall.exe" /S /REMOVEUSERDATA
        fi
        WINEPREFIX=$WINE_PREFIX wineserver --wait
        [ ! -e "$installed" ] || die "the uninstaller left files in $installed"
        ! "$WINE" reg query 'HKCR\.corecalc' >/dev/null 2>&1 || die "the uninstaller left the .corecalc association"
        if [ "$round" = keep ]; then
            [ -f "$user_data/recovery/run-check/Form1.corecalc" ] || die "a silent uninstall removed the user's recovery files"
            "$WINE" reg query "$SETTINGS_KEY\\corecalc" >/dev/null 2>&1 || die "a silent uninstall removed the user's settings"
        else
            [ ! -e "$user_data" ] || die "uninstall /REMOVEUSERDATA left $user_data"
            ! "$WINE" reg query "$SETTINGS_KEY" >/dev/null 2>&1 || die "uninstall /REMOVEUSERDATA left $SETTINGS_KEY"
        fi
    done
    say "installer: installs, registers .corecalc (a design opens by it) and the Start menu, uninstalls cleanly; the user's data kept unless asked"
}

# corecalc.exe's command line against the Linux build: --version, and --pdf
# and --report of a design of every calculator window, whose text must be the
# Linux build's: the same characters in the order they are drawn, blanks and
# line breaks aside (Windows' font metrics wrap a paragraph elsewhere), the
# printing time masked.
check_command_line() {
    local package=$1
    say "corecalc.exe's command line under Wine, against the Linux corecalc"
    linux_build linux-ui corecalc
    start_display
    local answer
    answer=$("$WINE" "$package/corecalc.exe" --version | tr -d '\r')
    [ "$answer" = "corecalc $(version)" ] || die "corecalc.exe --version printed \"$answer\""
    local out=$CHECKS/documents failed=0 design name kind
    rm -rf "$out" && mkdir -p "$out"
    for design in "$ROOT"/tests/workfile/designs/*.corecalc; do
        name=$(basename "$design" .corecalc)
        for kind in pdf report; do
            QT_QPA_PLATFORM=offscreen "$BUILD/linux-ui/bin/corecalc" "--$kind" "$out/$name-$kind-linux.pdf" "$design" ||
                die "the Linux corecalc --$kind failed on $design"
            "$WINE" "$package/corecalc.exe" "--$kind" "$(windows_path "$out/$name-$kind-windows.pdf")" "$(windows_path "$design")" \
                >"$out/$name-$kind-windows.log" 2>&1 || {
                cat "$out/$name-$kind-windows.log"
                die "corecalc.exe --$kind failed on $design"
            }
            local side
            for side in linux windows; do
                # One character per line, so a difference shows where it is.
                pdftotext -raw -enc UTF-8 "$out/$name-$kind-$side.pdf" - |
                    sed -E 's/[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}/(time)/g' |
                    tr -d '[:space:]' | LC_ALL=C.UTF-8 grep -o . >"$out/$name-$kind-$side.txt" || true
            done
            if [ -s "$out/$name-$kind-linux.txt" ] && cmp -s "$out/$name-$kind-linux.txt" "$out/$name-$kind-windows.txt"; then
                echo "   same text: $name --$kind ($(wc -l <"$out/$name-$kind-linux.txt") characters)"
            else
                echo "   DIFFERENT: $name --$kind"
                diff "$out/$name-$kind-linux.txt" "$out/$name-$kind-windows.txt" | head -12
                failed=1
            fi
        done
    done
    [ "$failed" = 0 ] || die "corecalc.exe writes other text than the Linux corecalc (see $out)"
    # A failure is a Chinese line on standard error and a non-zero exit,
    # never a box waiting for a click (timeout's 124).
    local status=0
    timeout 60 "$WINE" "$package/corecalc.exe" --report "$(windows_path "$out/none.pdf")" \
        "$(windows_path "$out/no-such-design.corecalc")" >"$out/failure.log" 2>&1 || status=$?
    [ "$status" != 0 ] && [ "$status" != 124 ] || die "corecalc.exe --report of a missing design exited $status"
    grep -q 'corecalc: .*no-such-design.corecalc: 无法读取文件' "$out/failure.log" ||
        die "corecalc.exe --report of a missing design printed: $(cat "$out/failure.log")"
    [ ! -e "$out/none.pdf" ] || die "corecalc.exe --report of a missing design wrote a file"
    say "command line: --version, --pdf and --report of every calculator window's design as on Linux, a failure on standard error"
}

# The designs' places on Windows: the recovery folder under %LOCALAPPDATA%,
# the recent files in the registry (QSettings), a second corecalc.exe FILE
# handed to the running one, and a run that died offering its work back.
check_documents() {
    local package=$1
    say "Designs under Wine: recovery, recent files, a file handed to the running program"
    mkdir -p "$CHECKS"
    start_display
    end_wine_programs
    local user_data
    user_data=$(user_local_data)
    rm -rf "$user_data"
    "$WINE" reg delete "$SETTINGS_KEY" /f >/dev/null 2>&1 || true
    "$WINE" "$package/corecalc.exe" >"$CHECKS/corecalc-documents.log" 2>&1 &
    wait_window "铁芯计算系统" >/dev/null || die "the main window did not map within 60 s"
    ls -d "$user_data/recovery/run-"* >/dev/null 2>&1 || die "no recovery folder under %LOCALAPPDATA%\\corecalc\\recovery"
    # A second start with a design hands it to the running program and ends.
    cp "$ROOT/tests/workfile/designs/Form4.corecalc" "$CHECKS/handover.corecalc"
    timeout 60 "$WINE" "$package/corecalc.exe" "$(windows_path "$CHECKS/handover.corecalc")" ||
        die "a second corecalc.exe did not hand its design over and end"
    local form4
    form4=$(wait_window "handover\.corecalc") || die "the running corecalc did not open the design handed to it"
    "$WINE" reg query "$SETTINGS_KEY\\corecalc" /s | grep -q 'handover\.corecalc' ||
        die "the design is not among the recent files in $SETTINGS_KEY"
    # An edit is kept for recovery within a second or two. A window opened at
    # another program's request does not take the keyboard (Windows leaves
    # it where the user is): a click on the first strip width, at (55, 34) of
    # the 792 x 557 client area under the menu bar, then a digit.
    local size width height border
    size=$(xdotool getwindowgeometry "$form4" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
    read -r width height <<<"$size"
    border=$(((width - 792) / 2))
    xdotool mousemove --window "$form4" $((border + 55)) $((height - 557 - border + 34)) click 1
    sleep 0.5
    xdotool type --delay 40 "7"
    local kept=""
    for _ in $(seq 40); do
        kept=$(ls "$user_data"/recovery/run-*/Form4.corecalc 2>/dev/null || true)
        [ -z "$kept" ] || break
        sleep 0.5
    done
    [ -n "$kept" ] || die "an edit of Form4 was not kept under $user_data/recovery"
    # The run dies; the next start offers its work back.
    end_wine_programs
    "$WINE" "$package/corecalc.exe" >>"$CHECKS/corecalc-documents.log" 2>&1 &
    wait_window "恢复未保存的方案" >/dev/null || die "the next start did not offer the work of the run that died"
    end_wine_programs
    rm -rf "$user_data"
    "$WINE" reg delete "$SETTINGS_KEY" /f >/dev/null 2>&1 || true
    say "documents: recovery under %LOCALAPPDATA%, recent files in the registry, a file handed over, work offered back"
}

# A virtual X display for the checks that start corecalc.exe: Wine's
# windows driver needs one even when nothing is shown.
XVFB_PID=""
start_display() {
    [ -z "$XVFB_PID" ] || return 0
    local display=99
    while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    trap stop_display EXIT
    export DISPLAY=:$display
    sleep 1
}
stop_display() {
    if [ -n "$XVFB_PID" ]; then
        WINEPREFIX=$WINE_PREFIX wineserver -k 2>/dev/null || true
        kill "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
    fi
    trap - EXIT
}
# Ends every program of the Wine prefix (as a crash would) and waits for it.
end_wine_programs() {
    WINEPREFIX=$WINE_PREFIX wineserver -k 2>/dev/null || true
    WINEPREFIX=$WINE_PREFIX wineserver --wait 2>/dev/null || true
}

# Waits up to 60 s for a visible window whose title matches, prints its id.
wait_window() {
    local pattern=$1 id
    for _ in $(seq 120); do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | tail -1 || true)
        if [ -n "$id" ]; then
            sleep 1.5
            echo "$id"
            return 0
        fi
        sleep 0.5
    done
    return 1
}

shoot() {
    import -window "$1" "$CHECKS/screens/$2.png"
    echo "   $CHECKS/screens/$2.png"
}

type_then_enter() {
    local text
    for text in "$@"; do
        if [ -n "$text" ]; then xdotool type --delay 40 "$text"; fi
        xdotool key Return
        sleep 0.1
    done
}

# corecalc.exe driven with xdotool like a user would: the main window, Form4
# with its worked example typed in, and a notice, each saved as a screenshot
# in $CHECKS/screens.
check_gui() {
    local package=$1
    say "corecalc.exe under Wine on a virtual display"
    start_display
    rm -rf "$CHECKS/screens"
    mkdir -p "$CHECKS/screens"
    "$WINE" "$package/corecalc.exe" >"$CHECKS/corecalc-wine.log" 2>&1 &
    local main form4 notice
    main=$(wait_window "铁芯计算系统") || die "the main window did not map within 60 s (log: $CHECKS/corecalc-wine.log)"
    shoot "$main" main
    # The menu entry 单相阶梯 opens Form4; it is the fourth item of the menu bar.
    xdotool windowfocus --sync "$main"
    xdotool key alt
    xdotool key Right Right Right Return
    form4=$(wait_window "单相阶梯") || die "Form4 did not open from the menu"
    xdotool windowfocus --sync "$form4"
    # 确  定 sits at (555, 167) of the 792 x 557 client area; Wine draws the
    # frame inside the X window, equal borders with the caption on top.
    local size width height border button
    size=$(xdotool getwindowgeometry "$form4" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
    read -r width height <<<"$size"
    border=$(((width - 792) / 2))
    button="$((border + 555)) $((height - 557 - border + 167))"
    # The worked example along the Enter order: strip widths (11 rows), stack
    # thicknesses (11 rows), inner width, inner length, corner radius, factor.
    type_then_enter 40 50 "" "" "" "" "" "" "" "" "" 5 10 "" "" "" "" "" "" "" "" "" 100 200 2
    xdotool type --delay 40 "0.97"
    xdotool mousemove --window "$form4" $button click 1
    sleep 2
    shoot "$form4" form4
    # A text that is no number in the stacking factor: the warning notice.
    # The pressed button has the focus; the stacking factor comes before it.
    xdotool key shift+Tab
    xdotool key ctrl+a
    xdotool type --delay 40 "abc"
    xdotool mousemove --window "$form4" $button click 1
    notice=$(wait_window "^铁芯计算系统$") || die "no notice appeared"
    shoot "$notice" notice
    xdotool key Return
    end_wine_programs
}

# One function read whole before it runs, so editing this file while a long
# build runs cannot change what the running copy does next.
main() {
    case "${1:-}" in
    qt) ensure_qt ;;
    core) build_core ;;
    build) build_all ;;
    test)
        check_unit_tests
        check_batch "$(package_dir)/corecalc-batch.exe"
        check_command_line "$(package_dir)"
        check_installer
        check_gui "$(package_dir)"
        check_documents "$(package_dir)"
        stop_display
        say "all Windows checks passed; screenshots in $CHECKS/screens"
        ;;
    gui)
        check_gui "$(package_dir)"
        stop_display
        ;;
    command-line)
        check_command_line "$(package_dir)"
        stop_display
        ;;
    documents)
        check_documents "$(package_dir)"
        stop_display
        ;;
    installer)
        check_installer
        stop_display
        ;;
    test-core)
        # Without Qt: the tests and the batch program of the core build.
        check_unit_tests
        check_batch "$BUILD/core/bin/corecalc-batch.exe"
        ;;
    *)
        sed -n '2,11p' "$0"
        exit 2
        ;;
    esac
}

main "$@"; exit

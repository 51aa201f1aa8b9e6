# Shared by scripts/run and scripts/test: install what is missing, configure once, build.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
BUILD_SANITIZED="$ROOT/build-sanitized"

BUILD_PACKAGES=(cmake ninja-build ccache g++ qt6-base-dev qt6-serialport-dev libqt6serialport6 qt6-charts-dev libqt6charts6
                # Qt Charts' CMake package needs Qt OpenGL's, which Debian ships in a package of its own.
                libqt6opengl6-dev libgtest-dev libgmock-dev fonts-dejavu-core fonts-wqy-zenhei qt6-translations-l10n
                # zw3185-gateway's MQTT client library.
                pkgconf libmosquitto-dev)
# poppler-utils: the printing tests read the PDFs' text back (pdftotext), a person looks at their pages (pdftoppm).
RUN_PACKAGES=(xvfb xauth imagemagick poppler-utils)
# The gateway's tests and bench: a real broker, its clients and a Modbus TCP client.
GATEWAY_PACKAGES=(mosquitto mosquitto-clients mbpoll)
# The accessibility test: a session bus, the accessibility bus and a client that walks it.
A11Y_PACKAGES=(dbus dbus-x11 at-spi2-core python3-pyatspi)
# The Debian package, and what its test checks the installation with.
PACKAGE_PACKAGES=(dpkg-dev desktop-file-utils appstream x11-utils qt6-qpa-plugins xvfb xauth xdotool imagemagick fontconfig)

# Installs the Debian packages that are not installed yet; does nothing when all are there.
ensure_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Compiles go through ccache with paths taken relative to the checkout, so a fresh clone in another
# folder reuses what an earlier build of the same sources compiled.
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# Configures the build directory the first time, then builds only what changed.
build_all() {
    if [ ! -f "$BUILD/build.ninja" ]; then
        cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${LAUNCHER[@]}"
    fi
    cmake --build "$BUILD" -j "$(nproc)"
}

# The same tree built with AddressSanitizer and UndefinedBehaviorSanitizer, for a second test run:
# a memory fault or undefined behaviour anywhere ends the program that has it, and fails its test.
build_sanitized() {
    if [ ! -f "$BUILD_SANITIZED/build.ninja" ]; then
        cmake -S "$ROOT" -B "$BUILD_SANITIZED" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${LAUNCHER[@]}" \
            -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
            -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
    fi
    cmake --build "$BUILD_SANITIZED" -j "$(nproc)"
}

#!/usr/bin/env bash
# Builds the Debian package from the build directory given, installs it with dpkg, checks the menu
# entry and the metainfo, starts the installed window program in a virtual X server and waits for
# its window, and removes the package again. Needs root (dpkg); without it the test is skipped.
set -euo pipefail
BUILD="$1"
SKIP=77
[ "$(id -u)" -eq 0 ] || { echo "not root: dpkg cannot install, skipped"; exit $SKIP; }
if dpkg-query -W -f='${Status}' zw3185-panel 2>/dev/null | grep -q "install ok installed"; then
    echo "zw3185-panel is installed on this machine already; not touching it, skipped"
    exit $SKIP
fi

WORK="$(mktemp -d)"
cleanup() {
    [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
    dpkg -r zw3185-panel >/dev/null 2>&1 || true
    rm -rf "$WORK"
}
trap cleanup EXIT

# A package of its own, so that a parallel test run never sees a half-written one.
(cd "$BUILD" && cpack -B "$WORK/cpack" >/dev/null)
DEB="$(ls "$WORK"/cpack/zw3185-panel_*.deb)"
dpkg -i "$DEB"

test -x /usr/bin/ZW3185_panel && test -x /usr/bin/zw3185-cli && test -x /usr/bin/zw3185-sim
# The gateway: its service installed but not enabled, its settings kept as a configuration file.
/usr/bin/zw3185-gateway --help | grep -q "zw3185-gateway"
test -f /lib/systemd/system/zw3185-gateway.service
! test -e /etc/systemd/system/multi-user.target.wants/zw3185-gateway.service
grep -qx /etc/zw3185-gateway.conf /var/lib/dpkg/info/zw3185-panel.conffiles
if command -v systemd-analyze >/dev/null; then systemd-analyze verify /lib/systemd/system/zw3185-gateway.service; fi
desktop-file-validate /usr/share/applications/org.zw3185panel.ZW3185Panel.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.zw3185panel.ZW3185Panel.metainfo.xml
test -f /usr/share/icons/hicolor/scalable/apps/org.zw3185panel.ZW3185Panel.svg

# The installed program keeps its files in the user's folder, filled from the installation.
export HOME="$WORK/home"
mkdir -p "$HOME"
cd "$WORK"
/usr/bin/ZW3185_panel --help | grep -q "This start would use: $HOME/.local/share/zw3185-panel"

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    /usr/bin/ZW3185_panel & app=$!
    for _ in $(seq 100); do
        if xwininfo -root -tree | grep -q "\"ZW3185_Panel"; then kill $app; exit 0; fi
        kill -0 $app 2>/dev/null || { echo "the program ended before its window came up"; exit 1; }
        sleep 0.2
    done
    echo "no window came up within 20 s"; kill $app; exit 1'
test -f "$HOME/.local/share/zw3185-panel/help/pa07_e0.txt"
test -f "$HOME/.local/share/zw3185-panel/par/Example.par"
echo "installed, validated, started and removed: $(basename "$DEB")"

#!/usr/bin/env bash
# Builds the Debian package from the build directory given, installs it with apt as a user would
# (recommended packages included), checks the menu entry and the metainfo, starts the installed
# window program in a virtual X server, photographs its Chinese Measure page, and removes the
# package again. Needs root (apt, dpkg); without it the test is skipped, and fails under CI.
set -euo pipefail
BUILD="$1"
source "$(dirname "${BASH_SOURCE[0]}")/../skip-or-fail.sh"
[ "$(id -u)" -eq 0 ] || skip_or_fail "not root: dpkg cannot install"
if dpkg-query -W -f='${Status}' zw3185-panel 2>/dev/null | grep -q "install ok installed"; then
    skip_or_fail "zw3185-panel is installed on this machine already; not touching it"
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
# The languages need Qt's own translations and a font that has Chinese characters.
RECOMMENDS="$(dpkg-deb -f "$DEB" Recommends)"
for wanted in "qt6-translations-l10n" "fonts-noto-cjk | fonts-wqy-zenhei"; do
    grep -qF "$wanted" <<<"$RECOMMENDS" || { echo "the package does not recommend $wanted: $RECOMMENDS"; exit 1; }
done
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o APT::Install-Recommends=true "$DEB" >/dev/null
dpkg-query -W -f='${Status}\n' qt6-translations-l10n | grep -q "install ok installed"
fc-match -f '%{lang}' ':lang=zh-cn' | tr '|' '\n' | grep -qx zh-cn ||
    { echo "no installed font covers Chinese: its characters would show as boxes"; exit 1; }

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
    for _ in $(seq 300); do
        if xwininfo -root -tree | grep -q "\"ZW3185_Panel"; then kill $app; exit 0; fi
        kill -0 $app 2>/dev/null || { echo "the program ended before its window came up"; exit 1; }
        sleep 0.2
    done
    echo "no window came up within 60 s"; kill $app; exit 1'
test -f "$HOME/.local/share/zw3185-panel/help/pa07_e0.txt"
test -f "$HOME/.local/share/zw3185-panel/par/Example.par"

# Chinese chosen in the settings; the Measure page, the second tab, shown by a click on it. The
# picture stays beside the build for a person to look at.
printf '%s\r\n' "[00 Setupfile ZW3185_Panel]" "[01 COM-Port: 1...29]" 1 "[03 Baudrate: 1200 ... 38400]" 9600 \
    "[05 ZW- Address: 0...31]" 1 "[07 Parity: 0= none, 1= even]" 1 "[09 INTERNAL: 0 ...6]" 0 \
    "[11 ZW3185-Version]" 0 "[13 Language: 1=Englisch, 2=German, 3=chinese]" 3 \
    > "$HOME/.local/share/zw3185-panel/ZW3185_panel.ini"
SHOT="$BUILD/package-measure-zh.png"
rm -f "$SHOT"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    /usr/bin/ZW3185_panel & app=$!
    for _ in $(seq 300); do
        window="$(xdotool search --onlyvisible --pid $app 2>/dev/null | head -n1)" && [ -n "$window" ] && break
        kill -0 $app 2>/dev/null || { echo "the program ended before its window came up"; exit 1; }
        sleep 0.2
    done
    [ -n "$window" ] || { echo "no window came up within 60 s"; kill $app; exit 1; }
    sleep 1
    import -window root "$1.select.png"
    xdotool mousemove --window "$window" 62 32 click 1
    sleep 1
    import -window root "$1"
    kill $app
    # The click changed the page: the picture is not the Select page any more.
    [ "$(compare -metric AE "$1.select.png" "$1" null: 2>&1 || true)" != 0 ] ||
        { echo "the Measure page did not come up"; exit 1; }
    rm -f "$1.select.png"' _ "$SHOT"
echo "the installed program in Chinese on the Measure page: $SHOT"
echo "installed, validated, started and removed: $(basename "$DEB")"

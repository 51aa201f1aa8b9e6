#!/usr/bin/env bash
# Starts the window program in a virtual X server of its own with a session bus and the
# accessibility bus, and walks what a screen reader sees of it, page by page (see
# walk_accessibility_tree.py). Skipped when a piece of the desktop it needs is missing, failed then
# under CI.
set -euo pipefail
PANEL="$(realpath "$1")"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$HERE/../skip-or-fail.sh"
PYTHON=/usr/bin/python3

for tool in xvfb-run Xvfb dbus-run-session "$PYTHON"; do
    command -v "$tool" >/dev/null || skip_or_fail "$tool is missing"
done
LAUNCHER=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && LAUNCHER="$candidate" && break
done
[ -n "$LAUNCHER" ] || skip_or_fail "at-spi-bus-launcher is missing (at-spi2-core)"
"$PYTHON" -c "import pyatspi" 2>/dev/null || skip_or_fail "pyatspi is missing (python3-pyatspi)"

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
# A program folder of its own whose setup file opens every page, the service pages included.
printf '%s\r\n' "[00 Setupfile ZW3185_Panel]" "[01 COM-Port: 1...29]" 1 "[03 Baudrate: 1200 ... 38400]" 9600 \
    "[05 ZW- Address: 0...31]" 1 "[07 Parity: 0= none, 1= even]" 1 "[09 INTERNAL: 0 ...6]" 27346 \
    > "$WORK/ZW3185_panel.ini"

# Displays from 96 up: other test runs on this machine take theirs from 99 up.
exec xvfb-run -a -n 96 -s "-screen 0 1024x768x24" \
    dbus-run-session -- "$PYTHON" "$HERE/walk_accessibility_tree.py" "$PANEL" "$LAUNCHER" "$WORK" \
    "$HERE/../../dist/Languages_ZW3185.sil"

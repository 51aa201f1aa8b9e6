# Sourced by the tests that need a piece of the machine (root, a desktop bus): without it they are
# skipped (77, ctest's SKIP_RETURN_CODE), except under continuous integration (CI=true), where a
# skipped test would hide that it never ran.
skip_or_fail() {
    if [ "${CI:-}" = true ]; then
        echo "$1: failed, as CI=true wants this test run"
        exit 1
    fi
    echo "$1: skipped"
    exit 77
}

#!/usr/bin/env bash
# A desktop that sets text at 125 % (120 dots per inch) on a screen 1024 pixels wide: Quillora
# works in the screen's own pixels and adapts its fonts to the density, so the screen is not
# refused and every window keeps its size in pixels.
source "$(dirname "$0")/lib.sh"
driven_require xrdb
driven_start_display 1024x768
echo "Xft.dpi: 120" | xrdb -merge || driven_fail "cannot set the display's density"
driven_install_copy
driven_start_quillora
driven_wait_window_sized '^Quillora$' 300x297 15 >/dev/null
driven_wait_window_sized '^Quillora$' 1024x768 5 >/dev/null
driven_alive "$QUILLORA_PID" || driven_fail "Quillora ended on its own"
echo "PASSED: the home screen and the login dialog come up in the screen's pixels"

#!/usr/bin/env bash
# A dialog that the window manager is asked to make larger (its window menu's Maximize or
# Resize, a drag of a corner) keeps its own size: it is drawn for that size alone, and grown it
# would show its picture in a corner of a grey field over the window under it. Checked on the
# placement offer, which has no owner, and on a drill's settings dialog; each then still answers
# its keys, and the drill has the keyboard back.
source "$(dirname "$0")/lib.sh"
driven_require xprop
driven_start_display 1024x768
driven_install_copy
driven_start_quillora
driven_login_only learner

# The sizes the window manager is told the window may take, then the window manager asked to
# grow it: openbox, which has no key for Maximize, holds every request to those sizes, so a
# request to resize does; icewm has its Maximize key.
expect_fixed() {
  local window=$1 size=$2 name=$3 hints
  hints=$(xprop -id "$window" WM_NORMAL_HINTS 2>/dev/null)
  grep -q "program specified minimum size: ${size/x/ by }" <<<"$hints" &&
    grep -q "program specified maximum size: ${size/x/ by }" <<<"$hints" ||
    driven_fail "$name: the window manager is not told that its size is fixed: $hints"
  if [ "$DRIVEN_WM" = icewm ]; then
    driven_keys "$window" alt+F10
  else
    xdotool windowsize "$window" 1024 768
  fi
  sleep 0.7
  local now
  now=$(xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/^ *Geometry: //p')
  [ "$now" = "$size" ] || driven_fail "$name: asked to grow, it became $now instead of keeping $size"
}

offer=$(driven_wait_window_sized '^Quillora$' "$DRIVEN_OFFER_SIZE" 10)
expect_fixed "$offer" "$DRIVEN_OFFER_SIZE" "the placement offer"
driven_keys "$offer" Escape
driven_wait_window_gone "$offer" 5 || driven_fail "the placement offer did not take Esc after the request"

main=$(driven_main_window)
driven_open_junior_drill "$main" 742 334
driven_click "$junior" 905 120
settings=$(driven_wait_window_sized '^Quillora$' 300x213 10)
expect_fixed "$settings" 300x213 "the drill's settings dialog"
driven_keys "$settings" Escape
driven_wait_window_gone "$settings" 5 || driven_fail "the settings dialog did not take Esc after the request"
driven_wait_focus "$junior" 5 || driven_fail "the drill did not get the keyboard back from its dialog"

# Opened again, the dialog is as it was drawn the first time.
driven_click "$junior" 905 120
settings=$(driven_wait_window_sized '^Quillora$' 300x213 10)
driven_keys "$settings" Escape
driven_wait_window_gone "$settings" 5
driven_expect_running
echo "PASSED: dialogs keep their own size when the window manager is asked to grow them"

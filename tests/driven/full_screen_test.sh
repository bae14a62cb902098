#!/usr/bin/env bash
# Under a window manager with a taskbar at the foot of the screen (icewm's), the home screen, the
# junior key drill and the speed test still cover the whole screen: the foot of each window, its
# frame and the speed test's Finish Test and Return buttons, is on the screen, not under the
# taskbar or cut off above it. The drill's own minimise button and the home screen's take the
# windows off the screen, and the window manager brings them back as they were, the drill above
# the home screen. QUILLORA_DRIVEN_WM names another window manager to run it under.
source "$(dirname "$0")/lib.sh"
DRIVEN_WM=${QUILLORA_DRIVEN_WM:-icewm}
driven_start_display 1024x768

# The screen as the window manager leaves it to ordinary windows, as "WxH".
work_area() {
  xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *[0-9]*, *[0-9]*, *\([0-9]*\), *\([0-9]*\).*/\1x\2/p'
}
if [ "$DRIVEN_WM" = icewm ]; then
  for ((i = 0; i < 100; i++)); do
    area=$(work_area)
    [ -n "$area" ] && [ "$area" != 1024x768 ] && break
    sleep 0.05
  done
  [ -n "$area" ] && [ "$area" != 1024x768 ] || driven_fail "icewm shows no taskbar (work area '$area')"
fi

# The colour of one pixel of a screenshot, as six hex digits.
pixel() {
  convert "$1" -crop "1x1+$2+$3" +repage txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tail -n1
}

# Fails unless WINDOW covers the whole screen and shows the two lines of its frame's foot at the
# foot of the screen.
expect_covering() {
  local window=$1 name=$2 shot="$DRIVEN_DIR/screen.png" where i x
  # xwininfo with no window waits for a click on one.
  [ -n "$window" ] || driven_fail "no $name"
  for ((i = 0; i < 100; i++)); do
    where=$(xwininfo -id "$window" 2>/dev/null |
      awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
           /Width:/ {w = $NF} /Height:/ {h = $NF} /Map State:/ {m = $NF}
           END {print x, y, w, h, m}')
    [ "$where" = "0 0 1024 768 IsViewable" ] && break
    sleep 0.05
  done
  [ "$where" = "0 0 1024 768 IsViewable" ] || driven_fail "the $name is not on the whole screen (x y w h: $where)"
  # The window manager raises and the window paints a moment after the size is set: a moment
  # that a loaded machine stretches, so the screen is looked at until the foot shows.
  local missing
  for ((i = 0; i < 50; i++)); do
    driven_screenshot "$shot"
    missing=""
    for x in 40 512 1000; do
      if [ "$(pixel "$shot" "$x" 767)" != 8D94A7 ] || [ "$(pixel "$shot" "$x" 766)" != D3D6E0 ]; then
        missing="x $x (#$(pixel "$shot" "$x" 767) #$(pixel "$shot" "$x" 766))"
        break
      fi
    done
    [ -z "$missing" ] && return 0
    sleep 0.1
  done
  driven_fail "the foot of the $name is not on the screen at $missing"
}

expect_off_screen() {
  local i
  [ -n "$1" ] || driven_fail "no $2"
  for ((i = 0; i < 100; i++)); do
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
    sleep 0.05
  done
  driven_fail "the $2 is still on the screen after minimising"
}

# Whether window A lies above window B in the window manager's stacking order.
stacked_above() {
  local list a b
  list=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  a=$(printf '0x%x' "$1") b=$(printf '0x%x' "$2")
  awk -v a="$a" -v b="$b" '{for (i = 1; i <= NF; i++) {if ($i == a) ia = i; if ($i == b) ib = i}}
                           END {exit !(ia > ib && ib > 0)}' <<<"$list"
}

driven_install_copy
driven_start_quillora
driven_login learner
# A window not found is told of inside $(...): the test ends there.
main=$(driven_main_window) || exit 1
expect_covering "$main" "home screen"

# Home screen: Test and English in the column of main buttons, its minimise button at the top
# right (W - 105, 3). The speed test's Return (L + 830, T + 655) and the drill's minimise button
# (W - 100, 3), W being a pixel less than the screen's width.
driven_click "$main" 742 384
test_window=$(driven_wait_window '^Quillora -- Speed Test' 15) || exit 1
expect_covering "$test_window" "speed test"
# Return, clicked near its foot.
driven_click "$test_window" 904 736
driven_wait_window_gone "$test_window" 10

driven_click "$main" 742 334
junior=$(driven_wait_window '^Quillora -- Typing Course .* Key Drill \(Junior\)' 15) || exit 1
expect_covering "$junior" "junior key drill"
driven_click "$junior" 943 15
expect_off_screen "$junior" "junior key drill"
expect_off_screen "$main" "home screen"
# What the taskbar's button does: the window manager is asked to activate the home screen.
xdotool windowactivate "$main" 2>/dev/null
expect_covering "$main" "home screen restored"
expect_covering "$junior" "junior key drill restored"
stacked_above "$junior" "$main" || driven_fail "the restored drill is not above the home screen"

# Return, then the home screen's own minimise button.
driven_click "$junior" 864 721
driven_wait_window_gone "$junior" 10
driven_click "$main" 934 15
expect_off_screen "$main" "home screen"
xdotool windowactivate "$main" 2>/dev/null
expect_covering "$main" "home screen restored after its own minimise"
driven_expect_running
echo "PASSED: under $DRIVEN_WM the windows cover the whole screen and come back from minimising"

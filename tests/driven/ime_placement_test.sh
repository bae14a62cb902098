#!/usr/bin/env bash
# A syllable still being composed in Pinyin when the learner clicks into the placement test's
# window, or minimises it, is not typed: the input method hands its letters over as the keyboard
# leaves the input box, and they must not be judged. Letters judged wrong show red in the input
# box; after each of the two, with the composition dropped, the box holds nothing red. Then the
# first word, typed with Pinyin off, shows there grey, as judged right.
source "$(dirname "$0")/lib.sh"
driven_require_fcitx5 convert
driven_start_display 1024x768
driven_install_copy
texts="$DRIVEN_DIR/Quillora/Data/English"
rm -rf "$texts/Professional" "$texts/T_Article"
mkdir -p "$texts/T_Article/Road"
printf 'Every day the sun comes up.' >"$texts/T_Article/Road/1.txt"
driven_start_session_bus
driven_start_fcitx5
driven_start_quillora
driven_login_only learner
offer=$(driven_wait_window_sized '^Quillora$' "$DRIVEN_OFFER_SIZE" 10)
driven_keys "$offer" Return
test_window=$(driven_wait_window '^Quillora -- Speed Test$' 15)
home=$(driven_main_window)
xdotool windowfocus --sync "$test_window"
sleep 0.5
driven_switch_to_pinyin

# Pixels of the input box (at (55, 423), 912 x 254 on this screen) in a colour: red, grey, or
# black (the composition's letters and the caret).
box_pixels() {
  local shot="$DRIVEN_DIR/box.png" origin
  origin=$(driven_window_origin "$test_window")
  set -- $1 $origin
  import -window root "$shot" || driven_fail "cannot take a screenshot"
  convert "$shot" -crop "900x240+$(($2 + 60))+$(($3 + 430))" +repage txt:- 2>/dev/null |
    awk -v want="$1" -F'[ :(),]+' '
      /^#/ { next }
      { r = $3; g = $4; b = $5 }
      want == "red" && r > 200 && g < 90 && b < 90 { n++ }
      want == "grey" && r > 150 && r < 200 && g > 150 && g < 200 && b > 150 && b < 200 { n++ }
      want == "black" && r < 60 && g < 60 && b < 60 { n++ }
      END { print n + 0 }'
}

# After WHAT (a click, minimising): the composition dropped with Esc, nothing judged in the box.
# SHOT names the screenshot kept of it.
expect_nothing_judged() {
  local what=$1 shot=$2 red
  sleep 1
  xdotool key Escape
  sleep 0.5
  driven_screenshot "${QUILLORA_DRIVEN_SHOTS:-$DRIVEN_DIR}/$shot"
  red=$(box_pixels red)
  ((red == 0)) || driven_fail "the letters being composed were judged when $what ($red red pixels)"
}

# Composes "bu" and waits (up to 10 s) until its letters show in the input box.
compose() {
  local i
  xdotool type --delay 80 bu
  for ((i = 0; i < 50; i++)); do
    (($(box_pixels black) > 60)) && return 0
    sleep 0.2
  done
  driven_fail "the composition does not show in the input box"
}

compose
# A click on the prompt, in the window.
driven_click "$test_window" 500 250
expect_nothing_judged "the window was clicked" ime_placement_click.png

# The window has the keyboard first: openbox may take a click while another window has it as the
# click that gives it the keyboard.
driven_activate "$test_window"
compose
# The window's minimise button (at (919, 5), 50 wide), then the home screen brought back, as its
# taskbar button does.
driven_click "$test_window" 935 16
driven_wait_window_gone "$test_window" 5
driven_wait_window_gone "$home" 5
for ((i = 0; i < 100; i++)); do
  ((i % 20 == 0)) && xdotool windowactivate "$home" >/dev/null 2>&1
  ((i % 20 == 10)) && xdotool windowactivate "$test_window" >/dev/null 2>&1
  xwininfo -id "$test_window" 2>/dev/null | grep -q 'Map State: IsViewable' && break
  sleep 0.1
done
((i < 100)) || driven_fail "the placement test did not come back with the home screen ($(xwininfo -id "$home" | grep 'Map State'), $(xwininfo -id "$test_window" | grep 'Map State'))"
driven_activate "$test_window"
expect_nothing_judged "the window was minimised" ime_placement_minimised.png

fcitx5-remote -s keyboard-us
xdotool type --delay 80 'Every'
for ((i = 0; i < 50; i++)); do
  (($(box_pixels grey) > 60)) && break
  sleep 0.2
done
(($(box_pixels grey) > 60)) || driven_fail "the first word typed with Pinyin off does not show as right"
((red = $(box_pixels red), red == 0)) || driven_fail "the first word typed with Pinyin off shows wrong letters"
echo "PASSED: a composition left open at a click or at minimising was not judged"

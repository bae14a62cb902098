#!/usr/bin/env bash
# A learner changes how the speed test ends in the middle of a test and answers "You changed the
# setting, would you like to retest?" while the program is busy, typing on at once: the answer
# and the keys after it come in one batch. No keeps the test and what was typed; the Space of the
# next word typed pressed the question's Yes, already hidden, and the test started again.
source "$(dirname "$0")/lib.sh"
driven_require convert
driven_start_logged_in 1024x768 learner

# Home screen: Test at (742, 384). Speed test: Settings at (900, 114); the second line of the
# first text row, where the typed text shows, from (100, 247), 80 x 24 (up to the cursor after
# "Lunch is "). Test setting, client 370 x 291: "According to Time" at (215, 94), OK is Enter.
# The question, client 300 x 160: No at (215, 115), Yes is Enter.
driven_click "$main" 742 384
test=$(driven_wait_window '^Quillora -- Speed Test .*Screen Text' 15)
sleep 0.5

# Whether the typed line of the first row shows text: the restarted test leaves it white.
typed_shows() {
  local ox oy darkest
  read -r ox oy <<<"$(driven_window_origin "$test")"
  driven_screenshot "$DRIVEN_DIR/screen.png"
  darkest=$(convert "$DRIVEN_DIR/screen.png" -crop "80x24+$((ox + 100))+$((oy + 247))" +repage \
    -colorspace gray -format '%[fx:minima]' info:)
  awk -v d="$darkest" 'BEGIN { exit !(d < 0.9) }'
}

# Opens the settings, chooses an end by time and OK, and waits for the question.
ask_retest() {
  driven_click "$test" 900 114
  local set
  set=$(driven_wait_window_sized '^Quillora$' 370x291 10) || driven_fail "no test setting"
  sleep 0.3
  driven_click "$set" 215 94
  driven_keys "$set" Return
  question=$(driven_wait_window_sized '^Quillora$' 300x160 10) || driven_fail "no retest question"
  sleep 0.5
  read -r qx qy <<<"$(driven_window_origin "$question")"
}


driven_type "$test" "Lunch is "
sleep 1
typed_shows || driven_fail "the typed text is not where it is looked for"

for answer in click Escape; do
  ask_retest
  if [ "$answer" = click ]; then
    driven_busy bash -c "xdotool mousemove $((qx + 215)) $((qy + 115)) click 1; xdotool type --delay 30 'the '"
  else
    driven_busy bash -c "xdotool key Escape; xdotool type --delay 30 'meal '"
  fi
  driven_wait_window_gone "$question" 5 || driven_fail "the question stayed after No ($answer)"
  typed_shows || driven_fail "No ($answer) with typing on started the test again"
  driven_expect_running
  echo "ok: No ($answer) and typing on keep the test"
done

# Yes starts the test again, with the keys typed on or without them.
ask_retest
driven_busy bash -c "xdotool key Return; xdotool type --delay 30 'Lunch '"
driven_wait_window_gone "$question" 5 || driven_fail "the question stayed after Yes"
sleep 1
driven_expect_running
echo "PASSED: the retest question answered while busy takes the answer given"

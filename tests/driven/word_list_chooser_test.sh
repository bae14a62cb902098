#!/usr/bin/env bash
# A learner chooses a word list with the mouse and with the keys: a click on a row and OK, a
# double-click on a row, Down Down Enter. The word drill takes the list, and leaving it stores
# the list's file stem in the user's setting.ini.
source "$(dirname "$0")/lib.sh"
driven_start_logged_in 1024x768 learner

# Positions from the windows' own layout on a 1024 x 768 screen.
# Home screen: English at (32 + 680, 94 + 220) and a little inside.
english=(742 334)
# Drill windows: design area at L = 14, T = 50. The junior drill's tab of the word drill at
# (L + 680, T + 20); the word drill's Select Lesson at (L + 680, T + 55), Return at
# (L + 830, T + 655); its prompt line at (L + 70, T + 120), 850 x 40.
word_tab=(694 70)
word_select=(707 121)
return_button=(864 721)
prompt_line=850x40+84+170
# The chooser DlgEn_WordLesson: client 300 x 250; the class box at (67, 40); the list at
# (67, 68), 167 x 132, with a scroll bar at its right; OK 80 x 30 at ((300 - 2 * 80) \ 3, 210).
chooser_size=300x250
list_probe_x=200
ok_button=(86 225)

prompt_shot() {
  driven_screenshot "$DRIVEN_DIR/drill.png"
  convert "$DRIVEN_DIR/drill.png" -crop "$prompt_line" +repage "$1"
}

# Opens the chooser from the word drill $1.
open_chooser() { driven_open_chooser "$1" "${word_select[@]}" "$chooser_size" "$list_probe_x" 68 200; }

# One choice: $1 names it, $2 the stem expected, the rest is how.
word_case() {
  local name=$1 stem=$2 how=$3 arg=${4:-} junior drill
  driven_open_junior_drill "$main" "${english[@]}"
  driven_click "$junior" "${word_tab[@]}"
  drill=$(driven_wait_window '^Quillora -- Typing Course .* Word Drill' 15)
  prompt_shot "$DRIVEN_DIR/before.png"
  open_chooser "$drill"
  driven_choose "$how" "$arg" "$list_probe_x" "${ok_button[@]}"
  driven_wait_window_gone "$chooser" 5 || true
  prompt_shot "$DRIVEN_DIR/after.png"
  if compare -metric AE "$DRIVEN_DIR/before.png" "$DRIVEN_DIR/after.png" null: 2>/dev/null; then
    driven_fail "$name: the drill still shows the line it had"
  fi
  driven_click "$drill" "${return_button[@]}"
  driven_wait_window_gone "$drill" 10
  driven_wait_file "$settings" "^WordTrain_FileName *= *$stem[[:space:]]*\$" 10
  echo "ok: $name"
}

driven_require convert compare import
word_case "a click on row 1, then OK" GRE click 1
word_case "Down, Down, Enter" GMAT keys
word_case "a double-click on row 1" GRE double 1

driven_expect_running
echo "PASSED: word lists are chosen with the mouse and with the keys"

#!/usr/bin/env bash
# A learner chooses a key-drill lesson with the mouse and with the keys: a click on a row and OK,
# a double-click on a row, Down Down Enter; in the junior drill and in the number-pad drill. The
# drill takes the lesson, and leaving it stores the lesson's file in the user's setting.ini.
source "$(dirname "$0")/lib.sh"
driven_start_display 1024x768
driven_install_copy
driven_start_quillora
driven_login learner
main=$(driven_main_window)
settings="$(driven_user_dir learner)/setting.ini"

# Positions from the windows' own layout on a 1024 x 768 screen.
# Home screen: the 960 x 600 background at (32, 94); English at (+680, +220).
english=(742 334)
# Drill windows: design area at L = (1023 - 994) \ 2 = 14, T = (768 - 704) \ 2 + 18 = 50; the
# command row at T + 55 (Select Lesson at L + 600 in the junior drill, L + 680 in the number
# pad; the number-pad switch at L + 720); Return at (L + 830, T + 655); the lesson title in a
# label at (L + 70, T + 60), 470 x 22.
junior_select=(627 121)
numpad_switch=(747 121)
numpad_select=(707 121)
return_button=(864 721)
title_label=470x22+84+110
# The chooser DlgEn_KeyLesson: client 300 x 213; the list at (67, 40), 167 x 124, with a
# 16-pixel scroll bar at its right; OK 80 x 30 at ((300 - 2 * 80) \ 3, 213 - 40).
chooser_size=300x213
list_probe_x=210
ok_button=(86 188)

drill_title_shot() {
  driven_screenshot "$DRIVEN_DIR/drill.png"
  convert "$DRIVEN_DIR/drill.png" -crop "$title_label" +repage "$1"
}

# Opens the chooser from the drill window $1 through the Select Lesson point $2 $3; sets
# chooser, row_top and row_height (measured on row 0, which the list selects on opening).
open_chooser() {
  local drill=$1 band i
  driven_click "$drill" "$2" "$3"
  chooser=$(driven_wait_window_sized '^Quillora$' "$chooser_size" 10)
  for ((i = 0; i < 100; i++)); do
    band=$(driven_highlight_band "$chooser" "$list_probe_x" 40 164)
    [ -n "$band" ] && break
    sleep 0.05
  done
  [ -n "$band" ] || driven_fail "the chooser shows no selected row"
  read -r row_top row_height <<<"$band"
  ((row_height >= 8 && row_height <= 40)) || driven_fail "implausible row height $row_height"
}

row_y() { echo $((row_top + $1 * row_height + row_height / 2)); }

# Leaves the drill by its Return button and waits for the lesson file in setting.ini.
leave_and_expect() {
  local drill=$1 key=$2 file=$3
  driven_click "$drill" "${return_button[@]}"
  driven_wait_window_gone "$drill" 10
  driven_wait_file "$settings" "^$key *=.*[\\\\/]${file//./\\.}[[:space:]]*\$" 10
}

# One choice in the junior drill: $1 names it, $2 the lesson file expected, the rest is how.
junior_case() {
  local name=$1 file=$2 how=$3 arg=${4:-} drill before after
  driven_click "$main" "${english[@]}"
  drill=$(driven_wait_window '^Quillora -- Typing Course .* Key Drill \(Junior\)' 15)
  drill_title_shot "$DRIVEN_DIR/before.png"
  open_chooser "$drill" "${junior_select[@]}"
  case $how in
    click) driven_click "$chooser" "$list_probe_x" "$(row_y "$arg")"
           driven_click "$chooser" "${ok_button[@]}" ;;
    double) driven_double_click "$chooser" "$list_probe_x" "$(row_y "$arg")" ;;
    keys) driven_keys "$chooser" Down Down Return ;;
  esac
  driven_wait_window_gone "$chooser" 5 || true
  drill_title_shot "$DRIVEN_DIR/after.png"
  if compare -metric AE "$DRIVEN_DIR/before.png" "$DRIVEN_DIR/after.png" null: 2>/dev/null; then
    driven_fail "$name: the drill still shows the lesson it had"
  fi
  leave_and_expect "$drill" KeyTrain_FileName "$file"
  echo "ok: $name"
}

junior_case "a click on row 4, then OK" 04.txt click 4
junior_case "a double-click on row 3" 03.txt double 3
junior_case "Down, Down, Enter" 02.txt keys

# The number-pad drill, reached from the junior drill.
driven_click "$main" "${english[@]}"
drill=$(driven_wait_window '^Quillora -- Typing Course .* Key Drill \(Junior\)' 15)
driven_click "$drill" "${numpad_switch[@]}"
pad=$(driven_wait_window '^Quillora -- Keyboard Training.*Number Keyboard' 15)
open_chooser "$pad" "${numpad_select[@]}"
driven_click "$chooser" "$list_probe_x" "$(row_y 4)"
driven_click "$chooser" "${ok_button[@]}"
driven_wait_window_gone "$chooser" 5
leave_and_expect "$pad" NumPadTrain_FileName 04.txt
echo "ok: the number pad, a click on row 4, then OK"

kill -0 "$QUILLORA_PID" 2>/dev/null || driven_fail "Quillora ended on its own"
echo "PASSED: lessons are chosen with the mouse and with the keys"

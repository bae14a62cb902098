#!/usr/bin/env bash
# A learner chooses a key-drill lesson with the mouse and with the keys: a click on a row and OK,
# a double-click on a row, Down Down Enter; in the junior drill and in the number-pad drill. The
# drill takes the lesson, and leaving it stores the lesson's file in the user's setting.ini.
source "$(dirname "$0")/lib.sh"
driven_require import convert compare xwininfo xdpyinfo
driven_start_logged_in 1024x768 learner

# Positions from the windows' own layout on a 1024 x 768 screen.
# Home screen: the 960 x 600 background at (32, 94); English at (+680, +220).
english=(742 334)
# Drill windows: design area at L = (1023 - 994) \ 2 = 14, T = (768 - 704) \ 2 + 18 = 50; the
# command row at T + 55 (Select Lesson at L + 600 in the junior drill, L + 680 in the number
# pad; the number-pad switch at L + 720); Return at (L + 830, T + 655); the lesson title in a
# label at (L + 70, T + 60), 470 x 22.
junior_select=(627 121)
# The junior drill's module tabs span T to T + 40; the senior drill's tab from L + 410 to L + 575.
# The senior drill's Select Lesson at L + 680.
senior_tab=(504 60)
senior_select=(707 121)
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

# Opens the chooser from the drill window $1 through the Select Lesson point $2 $3.
open_chooser() { driven_open_chooser "$1" "$2" "$3" "$chooser_size" "$list_probe_x" 40 164; }

# Leaves the drill by its Return button and waits for the lesson file in setting.ini.
leave_and_expect() {
  local drill=$1 key=$2 file=$3
  driven_click "$drill" "${return_button[@]}"
  driven_wait_window_gone "$drill" 10
  driven_wait_file "$settings" "^$key *=.*[\\\\/]${file//./\\.}[[:space:]]*\$" 10
}

# Waits until the drill's lesson title, shot into $1, is (same) or is not (other) the picture
# in $3; the window paints a moment after it is shown or given a lesson.
wait_title() {
  local shot=$1 want=$2 reference=$3 i
  for ((i = 0; i < 50; i++)); do
    drill_title_shot "$shot"
    if compare -metric AE "$shot" "$reference" null: 2>/dev/null; then
      [ "$want" = same ] && return 0
    else
      [ "$want" = other ] && return 0
    fi
    sleep 0.1
  done
  return 1
}

# One choice in the junior drill: $1 names it, $2 the lesson file expected, the rest is how.
junior_case() {
  local name=$1 file=$2 how=$3 arg=${4:-} drill i
  driven_open_junior_drill "$main" "${english[@]}"
  drill=$junior
  # Opened again, the drill shows the lesson chosen in it last time.
  if [ -f "$DRIVEN_DIR/chosen.png" ]; then
    wait_title "$DRIVEN_DIR/before.png" same "$DRIVEN_DIR/chosen.png" ||
      driven_fail "$name: the drill does not open on the lesson chosen before"
  else
    # The first time: the title once two shots in a row agree.
    drill_title_shot "$DRIVEN_DIR/before.png"
    for ((i = 0; i < 50; i++)); do
      mv "$DRIVEN_DIR/before.png" "$DRIVEN_DIR/first.png"
      drill_title_shot "$DRIVEN_DIR/before.png"
      compare -metric AE "$DRIVEN_DIR/before.png" "$DRIVEN_DIR/first.png" null: 2>/dev/null && break
      sleep 0.1
    done
  fi
  open_chooser "$drill" "${junior_select[@]}"
  driven_choose "$how" "$arg" "$list_probe_x" "${ok_button[@]}"
  driven_wait_window_gone "$chooser" 5
  wait_title "$DRIVEN_DIR/chosen.png" other "$DRIVEN_DIR/before.png" ||
    driven_fail "$name: the drill still shows the lesson it had"
  leave_and_expect "$drill" KeyTrain_FileName "$file"
  echo "ok: $name"
}

junior_case "a click on row 4, then OK" 04.txt click 4
junior_case "a double-click on row 3" 03.txt double 3
junior_case "Down, Down, Enter" 02.txt keys

# The title drag, then the number-pad drill, both from the junior drill.
driven_open_junior_drill "$main" "${english[@]}"
drill=$junior
# The title bar still moves the dialog: a drag there, and only there, is the window's.
open_chooser "$drill" "${junior_select[@]}"
read -r x0 y0 <<<"$(driven_window_origin "$chooser")"
# A drag on the list first: it must leave the dialog where it is, so only the title's counts.
driven_drag "$chooser" "$list_probe_x" "$(driven_row_y 1)" 40 30
driven_drag "$chooser" 120 12 -60 -50
# The move may miss the first step of the drag; a list drag that moved the dialog would have
# carried it 40, 30 the other way.
moved() { ((x1 - x0 <= -40 && x1 - x0 >= -60 && y1 - y0 <= -30 && y1 - y0 >= -50)); }
for ((i = 0; i < 100; i++)); do
  read -r x1 y1 <<<"$(driven_window_origin "$chooser")"
  moved && break
  sleep 0.05
done
moved || driven_fail "the drags moved the chooser from ($x0, $y0) to ($x1, $y1), not by about (-60, -50)"
driven_keys "$chooser" Escape
driven_wait_window_gone "$chooser" 5
echo "ok: a drag on the title moves the chooser, one on the list does not"

driven_click "$drill" "${numpad_switch[@]}"
pad=$(driven_wait_window '^Quillora -- Keyboard Training.*Number Keyboard' 15)
open_chooser "$pad" "${numpad_select[@]}"
driven_choose_row_ok 4 "$list_probe_x" "${ok_button[@]}"
leave_and_expect "$pad" NumPadTrain_FileName 04.txt
echo "ok: the number pad, a click on row 4, then OK"

# The senior drill shares the junior drill's lesson; its chooser is the same list.
driven_open_junior_drill "$main" "${english[@]}"
drill=$junior
driven_click "$drill" "${senior_tab[@]}"
senior=$(driven_wait_window '^Quillora -- Typing Course .* Key Drill \(Senior\)' 15)
open_chooser "$senior" "${senior_select[@]}"
driven_choose_row_ok 5 "$list_probe_x" "${ok_button[@]}"
leave_and_expect "$senior" KeyTrain_FileName 05.txt
echo "ok: the senior drill, a click on row 5, then OK"

driven_expect_running
echo "PASSED: lessons are chosen with the mouse and with the keys"

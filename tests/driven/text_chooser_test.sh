#!/usr/bin/env bash
# A learner chooses a text for the text drill with the mouse and with the keys: a click on a row
# and OK, then Down Down Enter. The drill takes the text, and leaving it stores the text's file
# and label in the user's setting.ini.
source "$(dirname "$0")/lib.sh"
driven_start_display 1024x768
driven_install_copy
driven_start_quillora
driven_login learner
main=$(driven_main_window)
settings="$(driven_user_dir learner)/setting.ini"

# Positions from the windows' own layout on a 1024 x 768 screen (L = 14, T = 50).
# Home screen: English at (742, 334). Drill windows: the text tab spans L + 580 to L + 940 at
# T to T + 40; the text drill's Select Lesson at (L + 680, T + 55), Return at (L + 830, T + 655).
english=(742 334)
text_tab=(884 70)
text_select=(707 121)
return_button=(864 721)
# The chooser DlgEn_ArticleLesson: client 300 x 213; the file list at (154, 41), 130 x 124;
# OK 80 x 30 at ((300 - 2 * 80) \ 3, 213 - 40).
chooser_size=300x213
list_probe_x=200
ok_button=(86 188)

# The Normal class opens on its first folder in the file system's order, and lists its texts
# in that order too.
normal="$DRIVEN_DIR/Quillora/Data/English/T_Article"
folder=$(ls -U "$normal" | head -n1)
mapfile -t files < <(ls -U "$normal/$folder" | grep -i '\.txt$')
((${#files[@]} >= 3)) || driven_fail "the first folder $folder holds fewer than three texts"

open_text_drill() {
  driven_click "$main" "${english[@]}"
  local junior
  junior=$(driven_wait_window '^Quillora -- Typing Course .* Key Drill \(Junior\)' 15)
  driven_click "$junior" "${text_tab[@]}"
  drill=$(driven_wait_window '^Quillora -- Typing Course .* Text Drill' 15)
}

open_chooser() {
  local band i
  driven_click "$drill" "${text_select[@]}"
  chooser=$(driven_wait_window_sized '^Quillora$' "$chooser_size" 10)
  for ((i = 0; i < 100; i++)); do
    band=$(driven_highlight_band "$chooser" "$list_probe_x" 41 164)
    [ -n "$band" ] && break
    sleep 0.05
  done
  [ -n "$band" ] || driven_fail "the chooser shows no selected file"
  read -r row_top row_height <<<"$band"
  ((row_height >= 8 && row_height <= 40)) || driven_fail "implausible row height $row_height"
}

row_y() { echo $((row_top + $1 * row_height + row_height / 2)); }

leave_and_expect() {
  local file=$1
  driven_click "$drill" "${return_button[@]}"
  driven_wait_window_gone "$drill" 10
  driven_wait_file "$settings" "^ArticleTrain_FileName *=.*T_Article[\\\\/]$folder[\\\\/]${file//./\\.}[[:space:]]*\$" 10
  driven_wait_file "$settings" "^ArticleTrain_ArticleMsg *= *$folder:${file//./\\.}[[:space:]]*\$" 10
}

open_text_drill
open_chooser
driven_click "$chooser" "$list_probe_x" "$(row_y 1)"
driven_click "$chooser" "${ok_button[@]}"
driven_wait_window_gone "$chooser" 5
leave_and_expect "${files[1]}"
echo "ok: a click on row 1, then OK"

open_text_drill
open_chooser
driven_keys "$chooser" Down Down Return
driven_wait_window_gone "$chooser" 5
leave_and_expect "${files[2]}"
echo "ok: Down, Down, Enter"

kill -0 "$QUILLORA_PID" 2>/dev/null || driven_fail "Quillora ended on its own"
echo "PASSED: texts are chosen with the mouse and with the keys"

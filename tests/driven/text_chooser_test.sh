#!/usr/bin/env bash
# A learner chooses a text for the text drill with the mouse and with the keys: a click on a row
# and OK, then Down Down Enter. The drill takes the text, and leaving it stores the text's file
# and label in the user's setting.ini.
source "$(dirname "$0")/lib.sh"
driven_start_logged_in 1024x768 learner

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

# The Normal class opens on its first folder by name (ignoring case), and lists its texts by
# name too.
normal="$DRIVEN_DIR/Quillora/Data/English/T_Article"
folder=$(ls -U "$normal" | LC_ALL=C sort -f | head -n1)
mapfile -t files < <(ls -U "$normal/$folder" | grep -i '\.txt$' | LC_ALL=C sort -f)
((${#files[@]} >= 3)) || driven_fail "the first folder $folder holds fewer than three texts"

open_text_drill() {
  local junior
  driven_open_junior_drill "$main" "${english[@]}"
  driven_click "$junior" "${text_tab[@]}"
  drill=$(driven_wait_window '^Quillora -- Typing Course .* Text Drill' 15)
}

open_chooser() { driven_open_chooser "$drill" "${text_select[@]}" "$chooser_size" "$list_probe_x" 41 164; }

leave_and_expect() {
  local file=$1
  driven_click "$drill" "${return_button[@]}"
  driven_wait_window_gone "$drill" 10
  driven_wait_file "$settings" "^ArticleTrain_FileName *=.*T_Article[\\\\/]$folder[\\\\/]${file//./\\.}[[:space:]]*\$" 10
  driven_wait_file "$settings" "^ArticleTrain_ArticleMsg *= *$folder:${file//./\\.}[[:space:]]*\$" 10
}

open_text_drill
open_chooser
driven_choose_row_ok 1 "$list_probe_x" "${ok_button[@]}"
leave_and_expect "${files[1]}"
echo "ok: a click on row 1, then OK"

open_text_drill
open_chooser
driven_keys "$chooser" Down Down Return
driven_wait_window_gone "$chooser" 5
leave_and_expect "${files[2]}"
echo "ok: Down, Down, Enter"

driven_expect_running
echo "PASSED: texts are chosen with the mouse and with the keys"

#!/usr/bin/env bash
# A quick learner on a slow computer: the module tabs of the English drills clicked while the
# program is busy, so that the clicks arrive together. A tab and then Select Lesson where the
# learner sees it; a tab clicked twice; two different tabs. At the end one drill window is shown,
# the one of the first tab, and nothing of the window left behind opens over it.
source "$(dirname "$0")/lib.sh"
driven_require xwininfo xdpyinfo
driven_start_logged_in 1024x768 learner

# Positions from the windows' own layout on a 1024 x 768 screen (design area at L = 14, T = 50).
# Home screen: English at (32 + 680, 94 + 220) and a little inside.
english=(742 334)
# The junior drill's tabs: the word drill's at (L + 680, T + 20), the text drill's at
# (L + 870, T + 20); its Select Lesson 104 wide at (L + 600, T + 55), where the word drill's
# at L + 680 overlaps it.
junior_word_tab=(694 70)
junior_select=(700 121)
# The word drill's tabs: the senior key drill's at (L + 290, T + 20), the text drill's at
# (L + 870, T + 20).
word_senior_tab=(304 70)
word_text_tab=(884 70)
# The text drill's tab of the word drill at (L + 480, T + 20).
text_word_tab=(494 70)
# The key-lesson chooser DlgEn_KeyLesson and the word-list chooser DlgEn_WordLesson.
key_chooser_size=300x213
word_chooser_size=300x250


two_clicks() {
  driven_click_screen "$1" "$2"
  driven_click_screen "$3" "$4"
}

double_click() { xdotool mousemove --sync "$1" "$2" click --repeat 2 --delay 60 1; }

drill_windows() { driven_windows_titled '^Quillora -- Typing Course' | wc -l; }

# Fails unless the drill window titled $2 comes, no other drill window is shown and no chooser.
expect_only() {
  local name=$1 title=$2 size id
  driven_wait_window "$title" 10 >/dev/null
  (($(drill_windows) == 1)) || driven_fail "$name: $(drill_windows) drill windows are shown"
  for size in "$key_chooser_size" "$word_chooser_size"; do
    for id in $(driven_windows_titled '^Quillora$'); do
      [ "$(xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/^ *Geometry: //p')" = "$size" ] &&
        driven_fail "$name: a $size chooser opened that nobody asked for"
    done
  done
  echo "ok: $name"
}

driven_open_junior_drill "$main" "${english[@]}"
driven_busy two_clicks "${junior_word_tab[@]}" "${junior_select[@]}"
expect_only "a tab, then Select Lesson where the old window showed it" 'Word Drill$'

driven_busy double_click "${word_text_tab[@]}"
expect_only "a tab clicked twice" 'Text Drill$'

driven_busy two_clicks "${text_word_tab[@]}" "${word_senior_tab[@]}"
expect_only "two different tabs" 'Word Drill$'

# The drill shown still works as ever: its own Select Lesson opens its own chooser.
driven_click_screen "${junior_select[@]}"
driven_wait_window_sized '^Quillora$' "$word_chooser_size" 10 >/dev/null

driven_expect_running
echo "PASSED: tabs clicked while the program is busy leave one drill window, the right one"

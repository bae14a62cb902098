#!/usr/bin/env bash
# A module tab whose window cannot read its word list, text or key lesson: the window opens
# over the one the tab was clicked in, and the message it shows stands over it, with the window
# left behind below both, never between them; OK gives the keyboard to the new window. Cases:
# the word drill and the text drill opened from the junior key drill, the senior key drill
# opened from the word drill. All windows cover the screen, and the window manager keeps such a
# window above the others only while it or a window it owns has the keyboard, which the message
# (owned by no window) takes from all of them at once.
source "$(dirname "$0")/lib.sh"
driven_require xprop
driven_start_display 1024x768
driven_install_copy

# Positions on a 1024 x 768 screen: English on the home screen; the module tabs of the junior
# key drill (senior, word, text) and of the word drill (senior), each at the middle of its tab.
english=(742 334)
junior_word_tab=(704 71)
junior_text_tab=(891 71)
word_senior_tab=(309 71)
# The message box: client 300 x 160.
message_size=300x160
drill_title='^Quillora -- Typing Course'

install="$DRIVEN_DIR/Quillora"
printf 'amy;\r\n' >"$install/User.ini"
settings="$install/Users/amy/setting.ini"
mkdir -p "$(dirname "$settings")"

# The windows of the window manager's stacking order, bottom first, one a line.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, /\n/g'; }
hex() { printf '0x%x' "$1"; }
# True when windows $1, $2 and $3 lie in this order, bottom to top, and $3 is the topmost of
# them all.
stacked() {
  stacking | awk -v a="$(hex "$1")" -v b="$(hex "$2")" -v c="$(hex "$3")" \
    '$1 == a { pa = NR } $1 == b { pb = NR } $1 == c { pc = NR } END { exit !(pa && pa < pb && pb < pc && pc == NR) }'
}
names() {
  local id
  for id in $(stacking); do printf '%s; ' "$(xdotool getwindowname "$id" 2>/dev/null)"; done
}

# $1 names the case; $2 is the window the tab is clicked in, $3 $4 the tab, $5 the title of the
# window it opens.
tab_case() {
  local name=$1 from=$2 x=$3 y=$4 title=$5 target message i good=0
  driven_click "$from" "$x" "$y"
  message=$(driven_wait_window_sized '^Quillora$' "$message_size" 15)
  target=$(driven_wait_window "$title" 10)
  driven_wait_focus "$message" 10 || driven_fail "$name: the message does not have the keyboard"
  # The window manager rearranges the windows as the keyboard moves; the order is looked at
  # until it is right, then must stay so.
  for ((i = 0; i < 100 && good < 10; i++)); do
    if stacked "$from" "$target" "$message"; then good=$((good + 1)); else good=0; fi
    sleep 0.05
  done
  ((good >= 10)) || driven_fail "$name: the message is not over the window opened, the window left below both (bottom first: $(names))"
  driven_keys "$message" Return
  driven_wait_window_gone "$message" 10
  driven_wait_window_gone "$from" 10
  driven_wait_focus "$target" 10 || driven_fail "$name: the window opened did not get the keyboard after OK"
  opened=$target
}

# A word list and a text that cannot be read.
printf '[Main]\r\nBeginTest=0\r\n[English]\r\nWordTrain_Path=Data\\English\\Word\\Normal\\missing.txt\r\nWordTrain_FileName=missing.txt\r\nArticleTrain_FileName=Data\\English\\missing.txt\r\n' >"$settings"
driven_start_quillora
driven_login amy
main=$(driven_main_window) || exit 1

driven_open_junior_drill "$main" "${english[@]}"
tab_case "word drill from the junior key drill" "$junior" "${junior_word_tab[@]}" "$drill_title .* Word Drill"
word=$opened
# Back to the junior drill through the word drill's own tab, then the text drill.
driven_click "$word" 114 71
junior=$(driven_wait_window "$drill_title .* Key Drill \(Junior\)" 15)
driven_wait_window_gone "$word" 10
tab_case "text drill from the junior key drill" "$junior" "${junior_text_tab[@]}" "$drill_title .* Text Drill"
text=$opened

# A word list that can be read, and a key lesson that cannot, saved by no drill in between: the
# word drill saves its own settings only.
driven_click "$text" 114 71
junior=$(driven_wait_window "$drill_title .* Key Drill \(Junior\)" 15)
driven_wait_window_gone "$text" 10
sed -i '/^WordTrain_/d' "$settings"
driven_click "$junior" "${junior_word_tab[@]}"
word=$(driven_wait_window "$drill_title .* Word Drill" 15)
driven_wait_window_gone "$junior" 10
sleep 1
for id in $(driven_windows_titled '^Quillora$'); do
  [ "$(xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/^ *Geometry: //p')" != "$message_size" ] ||
    driven_fail "the word drill showed a message for a list it can read"
done
sed -i 's/^KeyTrain_FileName=.*/KeyTrain_FileName=Data\\English\\missing.txt\r/' "$settings"
grep -q '^KeyTrain_FileName=Data\\English\\missing.txt' "$settings" || driven_fail "the junior drill saved no key lesson to replace"
tab_case "senior key drill from the word drill" "$word" "${word_senior_tab[@]}" "$drill_title .* Key Drill \(Senior\)"
driven_expect_running
echo "PASSED: a tab's load message stands over the window opened, the window left below both"

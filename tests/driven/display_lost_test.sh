#!/usr/bin/env bash
# The display server going away ends Quillora within 2 s, with the user's sound settings saved,
# whatever is open: the placement offer (a modal dialog), a message box, a drill being typed in,
# the speed test's result and its question whether to print. The toolkit notices the broken
# connection as soon as the program does, and ends the process where it notices.
source "$(dirname "$0")/lib.sh"

# Positions on a 1024 x 768 screen: the home screen's English, Test and Tutorial buttons; the
# speed test's Printed Text tab, Select Lesson and Finish Test; the printed-text chooser's
# "Sweden" and OK (its client 451 x 306); a message box's client size.
english=(831 335) test_button=(742 384) tutorial=(742 434)
printed_tab=(540 70) select_lesson=(791 115) finish=(774 722)
testselect_size=451x306 sweden=(60 100) testselect_ok=(137 281)
message_size=300x160

# Brings a fresh Quillora into STATE; prints the user whose settings must be saved.
bring_into() {
  local state=$1 window chooser
  driven_start_display 1024x768
  driven_install_copy
  local install="$DRIVEN_DIR/Quillora"
  printf 'amy;\r\n' >"$install/User.ini"
  mkdir -p "$install/Users/amy"
  printf '[Main]\r\nBeginTest=0\r\n' >"$install/Users/amy/setting.ini"
  # A speed-test text of one line, finished at once.
  printf 'ab\r\n' >"$install/Data/English/E_General/lunch.txt"
  driven_start_quillora
  user=amy
  case $state in
    offer)
      user=bob
      driven_login_only bob
      driven_wait_window_sized '^Quillora$' "$DRIVEN_OFFER_SIZE" 10 >/dev/null ;;
    message)
      driven_login amy
      driven_click_screen "${tutorial[@]}"
      driven_wait_window_sized '^Quillora$' "$message_size" 10 >/dev/null ;;
    typing)
      driven_login amy
      driven_click_screen "${english[@]}"
      window=$(driven_wait_window 'Key Drill' 10)
      sleep 0.5
      driven_activate "$window"
      # Still typing as the server goes.
      xdotool type --delay 15 "fjfjfjdkdkdkslslslfjfjfjdkdkdkslslslfjfjfjdkdkdk" 2>/dev/null &
      sleep 0.3 ;;
    result)
      driven_login amy
      driven_click_screen "${test_button[@]}"
      window=$(driven_wait_window '^Quillora -- Speed Test' 15)
      sleep 0.5
      driven_type "$window" ab
      driven_click "$window" "${finish[@]}"
      # The result comes up over the test.
      sleep 1.5 ;;
    print)
      driven_login amy
      driven_click_screen "${test_button[@]}"
      window=$(driven_wait_window '^Quillora -- Speed Test' 15)
      sleep 0.5
      driven_click "$window" "${printed_tab[@]}"
      driven_wait_window_gone "$window" 10
      window=$(driven_wait_window '^Quillora -- Speed Test .*Printed Text' 15)
      driven_click "$window" "${select_lesson[@]}"
      chooser=$(driven_wait_window_sized '^Quillora$' "$testselect_size" 10)
      driven_click "$chooser" "${sweden[@]}"
      driven_click "$chooser" "${testselect_ok[@]}"
      driven_wait_window_sized '^Quillora$' "$message_size" 10 >/dev/null ;;
  esac
}

for state in offer message typing result print; do
  bring_into "$state"
  driven_alive "$QUILLORA_PID" || driven_fail "$state: Quillora ended before the server went"
  driven_stop_display
  if ! driven_wait_gone "$QUILLORA_PID" 2; then
    driven_stacks "$QUILLORA_PID"
    driven_fail "$state: the program still runs 2 s after its display went"
  fi
  grep -q '^EnSound=' "$DRIVEN_DIR/Quillora/Users/$user/setting.ini" 2>/dev/null ||
    driven_fail "$state: the sound settings of $user were not saved as the display went"
  echo "ok: $state"
  # The next state on a fresh screen and copy.
  driven_end_processes
  rm -rf "$DRIVEN_DIR/Quillora" "$DRIVEN_DIR/quillora.log"
done
echo "PASSED: the display server going away ends the program, saving, whatever is open"

#!/usr/bin/env bash
# On a desktop that sets text at 150 % (144 dots per inch) the speed test's settings dialog shows
# its option buttons, check boxes and slider as at 96 dots per inch: their captions keep their
# pixel size, and so do the boxes before them. Before, the boxes grew with the density and
# pushed the captions out of their controls ("Automati", "Enter ke").
source "$(dirname "$0")/lib.sh"
driven_start_display 1024x768
driven_install_copy

# The options of the settings dialog (370 x 291, its title bar left out), as the screen shows
# them under a density of DPI dots per inch.
options_at() {
  local dpi=$1 main test_window dialog origin
  QT_FONT_DPI=$dpi driven_start_quillora
  driven_login learner
  main=$(driven_main_window) || exit 1
  # Test in the home screen's column; Settings of the speed test at L + 830, T + 55.
  driven_click "$main" 742 384
  test_window=$(driven_wait_window '^Quillora -- Speed Test' 15) || exit 1
  driven_click "$test_window" 900 115
  dialog=$(driven_wait_window_sized '^Quillora$' 370x291 10) || exit 1
  origin=$(driven_window_origin "$dialog")
  set -- $origin
  # The window manager raises and the dialog paints a moment after it maps: the screen is
  # looked at until two looks agree, for at most five seconds.
  local out="$DRIVEN_DIR/options-$dpi.png" last="$DRIVEN_DIR/last.png" i
  rm -f "$last"
  for ((i = 0; i < 50; i++)); do
    driven_screenshot "$DRIVEN_DIR/shot.png"
    convert "$DRIVEN_DIR/shot.png" -crop "340x215+$(($1 + 15))+$(($2 + 40))" +repage "$out"
    [ -e "$last" ] && [ "$(compare -metric AE "$out" "$last" null: 2>&1)" = 0 ] && break
    cp "$out" "$last"
    sleep 0.1
  done
  driven_signal TERM "$QUILLORA_PID"
  driven_wait_gone "$QUILLORA_PID" 15 || driven_fail "Quillora does not end"
}

# Where the ink of a caption ends: the rightmost dark pixel in the band W x H at X, Y of the
# options' picture IMAGE, counted from X.
caption_end() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray txt:- |
    sed -n 's/^\([0-9]*\),[0-9]*: .*gray(\([0-9.]*\)).*/\1 \2/p' |
    awk '$2 < 110 && $1 > r {r = $1} END {print r + 0}'
}

options_at 96
options_at 144
# Each caption's band: Automatic, Enter key, Space key, Line, Coverage, According to Text and
# Sound effect. A caption pushed out of its control ends elsewhere, cut off at the control's edge.
for band in "Automatic 14 27" "Enter_key 14 52" "Space_key 14 74" "Line 14 132" "Coverage 14 176" \
            "According_to_Text 170 26" "Sound_effect 170 184"; do
  set -- $band
  usual=$(caption_end "$DRIVEN_DIR/options-96.png" "$2" "$3" 150 19)
  dense=$(caption_end "$DRIVEN_DIR/options-144.png" "$2" "$3" 150 19)
  ((usual > 0)) || driven_fail "no caption $1 at 96 dpi"
  [ "$dense" = "$usual" ] || driven_fail "the caption ${1//_/ } ends at $dense at 144 dpi, at $usual at 96 dpi"
done
echo "PASSED: the settings dialog's options keep their captions whole at 144 dpi"

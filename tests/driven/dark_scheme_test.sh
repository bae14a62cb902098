#!/usr/bin/env bash
# A learner whose desktop has a dark colour scheme (GTK's dark Adwaita, through Qt's GTK
# platform theme): the login dialog's controls keep the design's light colours, so its captions
# are dark on the light dialog and its name box is white (the captions were light grey there
# and could not be read, the name box black).
source "$(dirname "$0")/lib.sh"
driven_require import convert
if [ -z "$(find /usr/lib -path '*qt6/plugins/platformthemes/libqgtk3.so' 2>/dev/null | head -n1)" ]; then
  echo "SKIPPED: Qt 6's GTK platform theme is not installed (scripts/setup installs it)"
  exit 77
fi
driven_start_display 1024x768
driven_install_copy
QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark driven_start_quillora
login=$(driven_wait_window_sized '^Quillora$' "$DRIVEN_LOGIN_SIZE" 15)
read -r left top < <(driven_window_origin "$login")
sleep 0.5

# From the dialog's layout: the first caption in 280 x 15 at (17, 35), the name box in
# 249 x 23 at (24, 55).
driven_screenshot "$DRIVEN_DIR/login.png"
darkest=$(convert "$DRIVEN_DIR/login.png" -crop "280x15+$((left + 17))+$((top + 35))" -colorspace Gray \
  -format '%[fx:int(255*minima)]' info:)
box=$(convert "$DRIVEN_DIR/login.png" -crop "1x1+$((left + 24 + 200))+$((top + 55 + 11))" \
  -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:)
((darkest < 60)) || driven_fail "the first caption is not dark on the dialog (its darkest grey: $darkest)"
[ "$box" = "255,255,255" ] || driven_fail "the name box is not white (it shows $box)"
echo "PASSED: under a dark desktop scheme the login dialog keeps its dark captions and white name box"

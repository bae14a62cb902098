#!/usr/bin/env bash
# A learner with 24 days of ordinary practice opens the personal records and looks at the
# text-drill and the test charts: every speed label and both day labels stand whole inside
# the page, clear of the curves. QUILLORA_SHOTS=folder keeps the screenshots for a person.
source "$(dirname "$0")/lib.sh"
driven_require perl import convert xwininfo xdpyinfo
driven_start_display 1024x768
driven_install_copy
user=learner
driven_learner_with_records "$user"
main=$(driven_main_window)

# Home screen on 1024 x 768: the background at (32, 94); Personal Records at (+680, +470).
driven_click "$main" 742 584
# FrmUr_Manage: client 690 x 470; page buttons at x 565 from y 90, 52 high and 17 apart; the
# page panels at (11, 53), 547 x 367, with the chart in their top 172 rows.
records=$(driven_wait_window_sized 'Personal Management' 690x470 10)
panel_x=11 panel_y=53
pages=(english exam)
page_button_y=(248 317)
shots=${QUILLORA_SHOTS:-$DRIVEN_DIR/shots}
mkdir -p "$shots"
for k in 0 1; do
  page=${pages[$k]}
  driven_click "$records" 600 "${page_button_y[$k]}"
  set -- $(driven_window_origin "$records")
  chart="$shots/$page-chart.png"
  # The chart is drawn once the click is handled; wait until its curves show.
  for ((i = 0; i < 100; i++)); do
    driven_screenshot "$DRIVEN_DIR/screen.png"
    convert "$DRIVEN_DIR/screen.png" -crop "547x172+$(($1 + panel_x))+$(($2 + panel_y))" +repage "$chart"
    red=$(convert "$chart" -fx '(r > 0.9 && g < 0.2 && b < 0.2) ? 1 : 0' -format '%[fx:mean*w*h]' info:)
    [ "${red%.*}" -gt 50 ] && break
    sleep 0.1
  done
  [ "${red%.*}" -gt 50 ] || driven_fail "$page: no correct-rate curve on the chart"
  # Nothing of a label may touch the panel's left edge: a label cut there lost its first digit.
  edge=$(convert "$chart" -crop 1x172+0+0 +repage -colorspace gray -threshold 50% -negate \
    -format '%[fx:mean*h]' info:)
  [ "${edge%.*}" -eq 0 ] || driven_fail "$page: a label runs out of the panel's left edge"
  # The newest day stands above the plot band (rows 0 to 26), whole: its ink ends inside.
  above=$(convert "$chart" -crop 247x27+300+0 +repage -colorspace gray -threshold 30% -negate \
    -format '%[fx:mean*w*h]' info:)
  [ "${above%.*}" -gt 20 ] || driven_fail "$page: the newest day is not above the curves"
  right=$(convert "$chart" -crop 2x172+545+0 +repage -colorspace gray -threshold 30% -negate \
    -format '%[fx:mean*w*h]' info:)
  [ "${right%.*}" -eq 0 ] || driven_fail "$page: a day runs out of the panel's right edge"
  echo "ok: $page chart"
done
echo "PASSED: the record charts show their labels inside the page"

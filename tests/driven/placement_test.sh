#!/usr/bin/env bash
# A new learner takes the placement test with real keys and clicks: the first login, Yes on the
# offer, a few words typed with a mistake, a pause, Finish, the result over the test, Accept,
# and the suggested junior key drill opens while the placement window goes. Set
# QUILLORA_SCREENSHOTS to a folder to keep the pictures.
source "$(dirname "$0")/lib.sh"
driven_start_placement_test $'ab cd ef gh ij kl\r\nmn op qr\r\n'

# Three words, the second with a mistake, then a pause: about 15 words a minute at 88 %.
driven_type "$test_window" "ab cx ef "
sleep 12
shots=${QUILLORA_SCREENSHOTS:-}
[ -n "$shots" ] && mkdir -p "$shots" && driven_screenshot "$shots/driven-placement-mid-page.png"
driven_click "$test_window" "${finish[@]}"
result=$(driven_wait_window_sized '^Quillora$' "$result_size" 10)

# The result stands above the placement window: the blue of its title bar shows where the
# white prompt box would otherwise be.
driven_screenshot "$DRIVEN_DIR/result.png"
[ -n "$shots" ] && cp "$DRIVEN_DIR/result.png" "$shots/driven-placement-result.png"
read -r rx ry <<<"$(driven_window_origin "$result")"
hex=$(convert "$DRIVEN_DIR/result.png" -crop "1x1+$((rx + 60))+$((ry + 12))" +repage txt:- |
  sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tail -n1)
[ -n "$hex" ] || driven_fail "cannot read the screen"
red=$((16#${hex:0:2})) blue=$((16#${hex:4:2}))
((blue > red + 40)) || driven_fail "the result's title bar is not on top (#$hex at its place)"

driven_click "$result" "${accept[@]}"
driven_wait_window_gone "$result" 10
drill=$(driven_wait_window '^Quillora -- Typing Course .* Key Drill \(Junior\)' 15)
driven_wait_window_gone "$test_window" 10
[ -n "$drill" ] || driven_fail "no junior key drill"
echo "placement: the junior key drill was suggested and opened"

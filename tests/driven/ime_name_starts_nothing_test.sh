#!/usr/bin/env bash
# Asking which input method is in use starts no framework: on a session bus that could start
# fcitx5 or ibus on demand, neither of which runs, the name read is empty and neither is
# started (a framework started that way would take the keyboard from the one the learner uses).
source "$(dirname "$0")/lib.sh"
driven_require dbus-daemon
probe="${QUILLORA_BINARY_DIR:?the build folder is not set}/tests/quillora_imeprobe"
[ -x "$probe" ] || driven_fail "the probe $probe is not built"

# A bus of its own whose only services are stand-ins that note being started.
mkdir -p "$DRIVEN_DIR/services"
for service in org.fcitx.Fcitx5 org.freedesktop.IBus; do
  printf '#!/bin/sh\ntouch "%s/started.%s"\n' "$DRIVEN_DIR" "$service" >"$DRIVEN_DIR/services/$service.sh"
  chmod +x "$DRIVEN_DIR/services/$service.sh"
  printf '[D-BUS Service]\nName=%s\nExec=%s\n' "$service" "$DRIVEN_DIR/services/$service.sh" \
    >"$DRIVEN_DIR/services/$service.service"
done
cat >"$DRIVEN_DIR/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>$(driven_bus_address "$DRIVEN_DIR/bus")</listen>
  <servicedir>$DRIVEN_DIR/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
driven_start_session_bus "$DRIVEN_DIR/bus.conf"

# An input-method module is named (Qt's own compose step, which needs no bus), so the name is
# asked of the bus, every 200 ms.
QT_IM_MODULE=compose QT_QPA_PLATFORM=offscreen driven_spawn "$DRIVEN_DIR/probe.log" "$probe"
sleep 2
started=$(ls "$DRIVEN_DIR" | sed -n 's/^started\.//p' | tr '\n' ' ')
[ -z "$started" ] || driven_fail "asking the name started ${started% }"
grep -q '^name=$' "$DRIVEN_DIR/probe.log" || driven_fail "the name read was not empty: $(tr '\n' ' ' <"$DRIVEN_DIR/probe.log")"
echo "PASSED: asking the input method's name starts no framework"

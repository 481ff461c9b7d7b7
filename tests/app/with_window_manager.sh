#!/bin/sh
# Runs the command given on a virtual display of its own that the window
# manager openbox manages, and gives the command's exit status. Openbox is up
# before the command starts (the toolkit learns of a window manager when it
# starts) and is stopped after it. Gives up after two minutes.
set -u

if [ "${1:-}" != "--on-display" ]; then
    exec timeout --kill-after=10 120 xvfb-run -a "$0" --on-display "$@"
fi
shift

ready=$(mktemp)
rm -f "$ready"
openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
manager=$!
# Openbox runs its start-up command once it manages the display.
tries=0
while [ ! -e "$ready" ] && [ $tries -lt 200 ] && kill -0 $manager 2>/dev/null; do
    sleep 0.05
    tries=$((tries + 1))
done
if [ ! -e "$ready" ]; then
    echo "with_window_manager.sh: openbox did not start" >&2
    kill $manager 2>/dev/null
    exit 1
fi
rm -f "$ready"

"$@"
status=$?
kill $manager 2>/dev/null
wait $manager 2>/dev/null
exit $status

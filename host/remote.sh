# Works the host's window from outside, as a user would. To be sourced by a script that has an X server to itself.

patience=60 # seconds
scratch=$(mktemp -d)
trap 'jobs -p | xargs -r kill; rm -rf "$scratch"' EXIT

fail() {
    echo "error: $*" >&2
    [[ ! -f $scratch/log ]] || printed >&2
    exit 1
}

# wait_for WHAT COMMAND... repeats the command until it succeeds.
wait_for() {
    local deadline=$((SECONDS + patience))

    until "${@:2}"; do
        kill -0 "$host_pid" 2>/dev/null || fail "the host ended while waiting for $1"
        ((SECONDS < deadline)) || fail "gave up waiting for $1"
        sleep 0.05
    done
}

printed() {
    tr -d '\r' <"$scratch/log"
}

has_printed() {
    grep -q "^$1" "$scratch/log"
}

# open_window COMMAND... starts the host, and sets left, top, width and height to the editor's place on the screen.
open_window() {
    : >"$scratch/log"
    "$@" >>"$scratch/log" 2>&1 &
    host_pid=$!
    wait_for "the window" has_printed "Editor at"
    read -r left top width height < <(printed | sed -n 's/^Editor at //p')
}

# point_at X Y takes the editor's own coordinates.
point_at() {
    xdotool mousemove $((left + $1)) $((top + $2))
}

close_window() {
    point_at $((width - 14)) -13
    xdotool click 1
    timeout "$patience" tail --pid="$host_pid" --sleep-interval=0.05 --follow /dev/null ||
        fail "the window did not close"
    wait "$host_pid" || fail "the host ended with status $?"
}

capture() {
    import -silent -window root -crop "${width}x$height+$left+$top" +repage -strip "$1"
}

# Sourced by the tools that run the app against the devserver (run.sh,
# screenshots.sh). start_devserver BINARY LOG starts it on a free port of
# 127.0.0.1, waits (ten seconds at most) until it answers, and sets
# devserver_pid, devserver_port and the demo account's devserver_demo_email
# and devserver_demo_password; it is stopped when the calling script exits.
start_devserver() {
    local binary="$1" log="$2" tool
    tool="$(basename "$0")"
    : >"$log" # there before the first read, whenever the server's shell opens it
    "$binary" --port 0 >"$log" 2>&1 &
    devserver_pid=$!
    trap 'kill "$devserver_pid" 2>/dev/null || true; wait "$devserver_pid" 2>/dev/null || true' EXIT
    devserver_port=""
    for _ in $(seq 100); do
        # Read once the next line is there: a line still being written may hold part of the port.
        grep -q '^demo account: ' "$log" && devserver_port="$(sed -n 's/^port: \([0-9][0-9]*\)$/\1/p' "$log")"
        [[ -n "$devserver_port" ]] && break
        if ! kill -0 "$devserver_pid" 2>/dev/null; then
            cat "$log" >&2
            echo "$tool: the devserver did not start" >&2
            exit 1
        fi
        sleep 0.1
    done
    if [[ -z "$devserver_port" ]]; then
        echo "$tool: the devserver did not report its port; see $log" >&2
        exit 1
    fi
    devserver_demo_email="$(sed -n 's/^demo account: \([^ ]*\)  password: .*$/\1/p' "$log")"
    devserver_demo_password="$(sed -n 's/^demo account: [^ ]*  password: \(.*\)$/\1/p' "$log")"
}

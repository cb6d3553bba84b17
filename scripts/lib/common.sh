# Places and small functions that all scripts share. Sourced, not run.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cache=${QUELLOR_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quellor}

say() { printf 'quellor: %s\n' "$*" >&2; }

fail() {
    say "$@"
    exit 1
}

# Runs a command and shows its output only when it fails.
quietly() {
    local log status
    log=$(mktemp)
    # In the background, because a command that is tested with || runs with "set -e" switched off.
    "$@" >"$log" 2>&1 &
    wait $! && status=0 || status=$?
    ((status == 0)) || tail -n 60 "$log" >&2
    rm -f "$log"
    return "$status"
}

# Runs a command while no other script changes the cache.
with_cache_lock() {
    mkdir -p "$cache"
    (
        flock 9
        "$@" 9>&-
    ) 9>"$cache/lock"
}

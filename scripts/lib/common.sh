# Places and small functions that all scripts share. Sourced, not run.
set -euo pipefail

# Found without running a program, which a stop to the group would end in a script that runs the host: such a script
# runs its programs only as the steps of scripts/lib/host.sh.
root=${BASH_SOURCE[0]}
[[ $root == */* ]] && root=${root%/*} || root=.
CDPATH='' cd -- "$root/../.." && root=$PWD && CDPATH='' cd -- "$OLDPWD"
cache=${QUELLOR_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quellor}

say() { printf 'quellor: %s\n' "$*" >&2; }

# Wine maps its shared user data at a fixed address, which a randomised address space now and then has given to
# something else already: the program then ends at once with exit code 1, saying only, on Wine's error channel, that
# it "failed to map the shared user data". So a script that runs Wine runs, with all that it starts, in an address
# space laid out without randomisation. SCRIPT ARGUMENT...: runs the script anew so, unless it already runs so; where
# the system refuses that, as a container may, the script goes on as it is and says so. Called before a script takes
# its stops, since a stop that it had noted would be lost with it.
without_address_randomisation() {
    local personality script=$1
    read -r personality </proc/self/personality
    (((0x$personality & 0x0040000) == 0)) || return 0
    # Tried in the background, since bash goes on after a SIGINT that comes while it waits for a program in the
    # foreground which does not end by it.
    setarch --addr-no-randomize true 2>/dev/null &
    if wait $!; then
        # Through bash, as the script may have been started without being executable, or by a name without a slash,
        # which would otherwise be looked for on the PATH.
        [[ $script == */* ]] || script=./$script
        exec setarch --addr-no-randomize "$BASH" -- "$script" "${@:2}"
    fi
    say "this system does not let a program turn off address randomisation (setarch --addr-no-randomize fails)," \
        "so Wine may now and then end at once with exit code 1"
}

fail() {
    say "$@"
    exit 1
}

# Runs a command and shows its output only when it fails. The output goes to a log in the cache, which is removed as
# soon as it is open and read through its descriptor. A log that a stop left in that moment is held by no shell, and
# the next call removes it; one that a shell holds, by a shared lock, is still in use. Named by the time too, since a
# shell in another PID namespace, as a fresh root's, may have the same process id and shares the cache.
quietly() {
    local logs=$cache/logs left name log status
    mkdir -p "$logs"
    for left in "$logs"/*.log; do
        [[ ! -e $left ]] || flock --nonblock --exclusive "$left" rm -f -- "$left" || true
    done
    name=$logs/$BASHPID.${EPOCHREALTIME/[.,]/}.log
    exec {log}>"$name"
    flock --shared "$log"
    rm -f -- "$name"
    # In the background, because a command that is tested with || runs with "set -e" switched off. A shell starts a
    # command there with Ctrl-C ignored, which would leave it running when the caller has ended.
    { trap - INT QUIT; "$@" {log}>&-; } >&"$log" 2>&1 &
    wait $! && status=0 || status=$?
    ((status == 0)) || tail -n 60 "/proc/$BASHPID/fd/$log" >&2
    exec {log}>&-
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

# A build folder's locks: "build" lets one build in at a time, so that the next one waits and then finds nothing to
# do, and "use" is held shared by whatever runs the folder's programs and exclusively by a build that rewrites them.
# PRESET LOCK: answers the lock file.
build_lock() {
    mkdir -p "$root/build/$1"
    printf '%s/build/%s/.%s.lock' "$root" "$1" "$2"
}

# DESCRIPTOR MODE WHY: takes a lock ("-s" shared, "-x" exclusive) on an open lock file, saying why it waits.
take_lock() {
    flock --nonblock "$2" "$1" && return
    say "waiting for $3"
    flock "$2" "$1"
}

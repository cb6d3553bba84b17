# Runs quellor-host.exe under Wine as a user's own program. Sourced, not run; needs desktops.sh.

# Under Wine, a file that the host writes gets the mode of a new file, and a Windows program can neither learn nor set
# the group's permissions apart from the owner's: Wine maps the owner's rights onto both. So the inode and mode of
# every file that an argument names, through its links, are noted before a run, and the mode goes back on each that
# has a new inode after it: the host replaces OUTPUT and the file of --record, and leaves what it reads as it was.
# That needs no knowledge of the host's options, and holds for a run that fails after replacing one file.
declare -A noted_files=()

# PATH: the file that Wine opens for it, if there is one. Wine takes ".." away before it follows a link, and finds a
# name that no file has exactly in any case.
file_under_wine() {
    local path folder=/ name entry found
    path=$(realpath --canonicalize-missing --no-symlinks -- "$1")
    local IFS=/
    for name in ${path#/}; do
        found=
        if [[ -e $folder$name || -L $folder$name ]]; then
            found=$name
        else
            for entry in "$folder"* "$folder".*; do
                entry=${entry##*/}
                if [[ ${entry,,} == "${name,,}" && -e $folder$entry ]]; then
                    found=$entry
                    break
                fi
            done
        fi
        [[ $found ]] || return 1
        folder=$folder$found/
    done
    realpath -e -- "${folder%/}" 2>/dev/null
}

note_files() {
    local argument real
    noted_files=()
    for argument; do
        for real in "$(realpath -e -- "$argument" 2>/dev/null)" "$(file_under_wine "$argument")"; do
            if [[ -f $real ]]; then noted_files[$real]=$(stat -c '%i %a' -- "$real"); fi
        done
    done
}

put_back_modes() {
    local real inode mode
    for real in "${!noted_files[@]}"; do
        read -r inode mode <<<"${noted_files[$real]}"
        if [[ -f $real && $(stat -c %i -- "$real") != "$inode" ]]; then chmod "$mode" -- "$real"; fi
    done
}

# Wine sees no file where a symbolic link names none, so the host would put a plain file in the link's place.
refuse_links_to_nothing() {
    local argument
    for argument; do
        if [[ -L $argument && ! -e $argument ]]; then
            say "$argument is a symbolic link to $(readlink -- "$argument"), which does not exist"
            return 1
        fi
    done
}

# A stop (Ctrl-C to the group, or SIGINT, SIGTERM or SIGHUP to the script alone) ends a run at any moment, and never
# as a success: the host is told to cancel, and the script exits 3 once it has, or else 128 + the signal. No step
# starts after a stop. A shell runs a trap only once the command in its foreground has ended, and at once when it is
# waiting for one in the background, so every step runs there.
stop_signal=
step=
step_kind=

# The step in the background and those it started, read from /proc, since on a fresh machine the first build comes
# before any tool that would list them.
step_processes() {
    local file stat process parent
    local -A children=()
    for file in /proc/[0-9]*/stat; do
        { stat=$(<"$file"); } 2>/dev/null || continue
        process=${stat%% *}
        # The name in parentheses may hold spaces and parentheses itself; the state and the parent follow it.
        stat=${stat##*) }
        parent=${stat#* }
        children[${parent%% *}]+=" $process"
    done
    local pending=("$1") found=()
    while ((${#pending[@]} > 0)); do
        process=${pending[-1]}
        unset 'pending[-1]'
        found+=("$process")
        pending+=(${children[$process]:-})
    done
    echo "${found[@]}"
}

end_step() {
    [[ $step ]] || return 0
    case $step_kind in
        # Wine makes a console Ctrl-C of SIGINT, on which the host cancels, removes its draft and exits 3. It drops a
        # SIGINT that comes before its console support is loaded, hence the repeats. Now and then a SIGINT in Wine's
        # first moments leaves the process hung before any of the host's code runs: killed, it leaves nothing either,
        # since the server removes its draft and scratch files.
        host)
            local tries=0
            while kill -0 "$step" 2>/dev/null && ((tries++ < 50)); do
                kill -INT "$step" 2>/dev/null
                sleep 0.2
            done
            if kill -0 "$step" 2>/dev/null; then
                say "the host did not end within 10 s of the stop, and is killed"
                kill -KILL "$step" 2>/dev/null
            fi
            ;;
        # Making a prefix or starting what it shares ends by itself within seconds; cut short, it would leave
        # processes that other runs of the prefix use.
        wine) ;;
        *) kill -TERM $(step_processes "$step") 2>/dev/null || true ;;
    esac
}

stop_run() {
    trap '' HUP INT TERM
    stop_signal=$1
    end_step
}

# Run by a script that runs the host, before it starts anything.
catch_stops() {
    trap 'stop_run 1' HUP
    trap 'stop_run 2' INT
    trap 'stop_run 15' TERM
}

# KIND COMMAND...: runs a step of the run, with Ctrl-C as it was where the shell would ignore it; KIND is host (a
# program, which is then the step's process itself), wine or other. Answers the command's status; a stop ends the
# script.
run_step() {
    [[ -z $stop_signal ]] || exit $((128 + stop_signal))
    step_kind=$1
    if [[ $step_kind == host ]]; then
        env --default-signal=INT "${@:2}" &
    else
        { trap - INT QUIT; "${@:2}"; } &
    fi
    step=$!
    # The signal may have come before the step was known.
    [[ -z $stop_signal ]] || end_step
    local status
    while wait "$step"; status=$?; kill -0 "$step" 2>/dev/null; do :; done
    wait "$step" && status=0 || status=$?
    step=
    [[ -z $stop_signal || $step_kind == host ]] || exit $((128 + stop_signal))
    return "$status"
}

# HOST ARGUMENT...: answers the host's exit code. The build folder's lock keeps a build from rewriting the host while
# it runs.
run_host() {
    local host=$1 status=0 lock
    shift
    refuse_links_to_nothing "$@" || return 1
    exec {lock}>"${host%/bin/*}/.use.lock"
    run_step other take_lock "$lock" -s "${host%/bin/*}, which a build is rewriting"
    note_files "$@"
    run_step host wine "$host" "$@" {lock}>&- || status=$?
    exec {lock}>&-
    put_back_modes
    if [[ $stop_signal ]]; then
        ((status == 3)) || status=$((128 + stop_signal))
        exit "$status"
    fi
    return "$status"
}

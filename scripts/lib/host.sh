# Runs quellor-host.exe under Wine as a user's own program. Sourced, not run; needs desktops.sh.

# Under Wine, a file that the host writes gets the mode of a new file and the runner's owner and group, and a Windows
# program can neither learn nor set the group's permissions apart from the owner's: Wine maps the owner's rights onto
# both. So the inode, mode, owner and group of every file that an argument names, through its links, are noted before
# a run, and go back on each that has a new inode after it, the owner where the runner may give it: as root always,
# else the group where the runner is one of it. The host replaces OUTPUT and the file of --record, and leaves what it
# reads as it was. That needs no knowledge of the host's options, and holds for a run that fails after replacing one
# file.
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

# An argument that names no file is noted as absent, so that its making counts as a file replaced.
note_files() {
    local argument real
    noted_files=()
    for argument; do
        for real in "$(realpath -e -- "$argument" 2>/dev/null)" "$(file_under_wine "$argument")"; do
            if [[ -f $real ]]; then noted_files[$real]=$(stat -c '%i %a %u %g' -- "$real"); fi
        done
        real=$(realpath -m -- "$argument" 2>/dev/null) || continue
        [[ -e $real || -L $real ]] || noted_files[$real]=absent
    done
}

# Puts back what was noted of each file that was replaced, and says "replaced" if there was one, else "kept".
put_back_files() {
    local real inode mode owner group groups outcome=kept
    groups=" $(id -G) "
    for real in "${!noted_files[@]}"; do
        if [[ ${noted_files[$real]} == absent ]]; then
            if [[ -f $real ]]; then outcome=replaced; fi
            continue
        fi
        read -r inode mode owner group <<<"${noted_files[$real]}"
        [[ -f $real && $(stat -c %i -- "$real") != "$inode" ]] || continue
        outcome=replaced
        if ((EUID == 0)); then
            chown -- "$owner:$group" "$real" || true
        elif [[ $groups == *" $group "* ]]; then
            chgrp -- "$group" "$real" || true
        fi
        # Where the group could not go back, the runner's own group, which the file now has, gets no more than
        # anyone else may, so that a file private to one group does not become readable by another.
        if [[ $(stat -c %g -- "$real") != "$group" ]]; then
            printf -v mode %o $(((8#$mode & ~8#2070) | (8#$mode & 8#7) << 3))
        fi
        chmod -- "$mode" "$real" || true
    done
    echo "$outcome"
}

# ARGUMENT...: on a process of its own, which no stop reaches, so that once the host has replaced a file, its mode
# and owner go back whatever arrives; and so that no command substitution runs in the shell that runs the host while
# a stop may come, since bash may then run the trap in the middle of reading one, and fail on it. Answers "noted"
# once it has noted the files and the run's desktop is kept, then reads the host's process, and puts the files back
# when that has ended, or at once when the run ends before it starts the host; then answers whether it found a file
# replaced. It ends by itself: a shell that waits for the host may wait for any of its children, as bash does when a
# trap has already taken the host's end.
# The prefix is shared with other runs, and Wine closes its desktop window a second after the desktop's last program
# has ended, and its server a few seconds after: a host that started later, as after a build, would start them
# itself, and they would hold the run's output open after it. So the run keeps the desktop with a program of its
# own, started apart from the run's descriptors before the host and ended after it, whatever ends the run; where it
# does not start, the answer is "no desktop", and the host does not start.
keep_files() {
    # Nor does the end of the answers' pipe end it, as where the run itself was killed.
    trap '' HUP INT PIPE TERM
    note_files "$@"
    local desktop answer host_process outcome hold
    desktop=$(mktemp -d -t quellor-run.XXXXXX)
    # Held by this process alone, so that even a kill that no trap sees, of the whole run, ends the desktop's program.
    mkfifo "$desktop/keeper"
    exec {hold}<>"$desktop/keeper"
    if ! keep_desktop "$desktop" held; then
        [[ ! -s $desktop/keeper.process ]] || release_desktop "$desktop"
        rm -rf "$desktop"
        echo 'no desktop' 2>/dev/null
        return
    fi
    if start_shared_processes; then answer=noted; else answer='no desktop'; fi
    echo "$answer" 2>/dev/null || true
    if read -r host_process; then
        while kill -0 "$host_process" 2>/dev/null; do sleep 0.02; done
    fi
    outcome=$(put_back_files)
    release_desktop "$desktop"
    rm -rf "$desktop"
    echo "$outcome" 2>/dev/null
}

# Wine starts a program in the Windows folder when it cannot reach the working folder, as where a name in its path
# ends in a dot or a space, which Windows takes away: a relative path would then read or write there.
refuse_unreachable_folder() {
    local argument part parts
    CDPATH='' cd -P -- . 2>/dev/null || return 0
    IFS=/ read -r -a parts <<<"$PWD"
    for part in "${parts[@]}"; do
        if [[ $part == *[.\ ] ]]; then
            for argument; do
                if [[ $argument != [/-]* ]]; then
                    say "cannot run in $PWD: Windows reserves names that end in a dot or a space, so Wine would" \
                        "look for $argument elsewhere; give whole paths, or run it in another folder"
                    return 1
                fi
            done
        fi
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
# A script may note a stop before this is sourced, as scripts/run does.
stop_signal=${stop_signal:-}
step=
step_kind=

end_step() {
    [[ $step ]] || return 0
    case $step_kind in
        # Wine makes a console Ctrl-C of SIGINT, on which the host cancels, removes its draft and exits 3. It drops a
        # SIGINT that comes before its console support is loaded, hence the repeats. Now and then a SIGINT in Wine's
        # first moments leaves the process hung before any of the host's code runs: killed, it leaves nothing either,
        # since the server removes its draft and scratch files.
        host)
            # It may end between any two of these commands, and a failed kill must not end the script.
            local tries=0
            while kill -0 "$step" 2>/dev/null && ((tries++ < 50)); do
                kill -INT "$step" 2>/dev/null || true
                sleep 0.2
            done
            if kill -0 "$step" 2>/dev/null; then
                say "the host did not end within 10 s of the stop, and is killed"
                kill -KILL "$step" 2>/dev/null || true
            fi
            ;;
        # Making a prefix ends by itself within seconds; cut short, it would leave processes that other runs of the
        # prefix use.
        wine) ;;
        # Any other step runs in a process group of its own, so one signal reaches whatever it has started, even a
        # process forked as the signal goes out.
        *) kill -TERM -- "-$step" 2>/dev/null || true ;;
    esac
}

stop_run() {
    trap '' HUP INT TERM
    stop_signal=$1
    end_step
}

# Run by a script that runs the host, before it starts anything. Until then, such a script notes a stop with
#     trap 'stop_signal=${stop_signal:-1}' HUP; trap 'stop_signal=${stop_signal:-2}' INT; ...
# from its first line, or from the first after without_address_randomisation, and runs no program before: bash drops
# a Ctrl-C that comes while it waits for a command substitution whose program has ended.
catch_stops() {
    trap 'stop_run 1' HUP
    trap 'stop_run 2' INT
    trap 'stop_run 15' TERM
    if [[ $stop_signal ]]; then trap '' HUP INT TERM; fi
}

# KIND COMMAND...: runs a step of the run, with Ctrl-C as it was where the shell would ignore it; KIND is host (a
# program, which is then the step's process itself, and is told to the descriptor $host_watcher), wine or other.
# Answers the command's status; a stop ends the script, but one that comes before the host keeps it from starting and
# is answered as 128 + the signal.
run_step() {
    # The caller ends the run as after the host's end, once the keeper of its files has ended.
    if [[ $stop_signal && $1 == host ]]; then return $((128 + stop_signal)); fi
    [[ -z $stop_signal ]] || exit $((128 + stop_signal))
    step_kind=$1
    if [[ $step_kind == host ]]; then
        env --default-signal=INT "${@:2}" {host_watcher}>&- &
        echo "$!" >&"$host_watcher"
    else
        # In a group of its own (job control only for this one command): a Ctrl-C from the terminal then reaches
        # this shell alone, whose trap ends the whole group.
        set -m
        { trap - INT QUIT; "${@:2}"; } &
        set +m
    fi
    step=$!
    # The signal may have come before the step was known.
    [[ -z $stop_signal ]] || end_step
    local status
    # Without bash's own line for a step that a signal ended: the caller says what happened.
    while wait "$step" 2>/dev/null; status=$?; kill -0 "$step" 2>/dev/null; do :; done
    # When the step ends as a stop interrupts the wait, bash may lose its end and then wait for another child: the
    # keeper of the files, which waits for the host in turn, so the run would hang. After a stop only the host's code
    # counts, and the keeper ends with the host.
    [[ -z $stop_signal || $step_kind == host ]] || exit $((128 + stop_signal))
    wait "$step" 2>/dev/null && status=0 || status=$?
    step=
    return "$status"
}

# HOST ARGUMENT...: answers the host's exit code, which tells what happened to OUTPUT. After a stop it is 0 when the
# host had passed its last check and replaced the file, 3 when it cancelled, and else 128 + the signal. The host
# replaces a file only after its last check, so that is told by the files: a SIGINT that reaches Wine while the
# process ends may end it with another code. The build folder's lock keeps a build from rewriting the host while it
# runs.
run_host() {
    local host=$1 status=0 lock answer= outcome= keeper to_keeper from_keeper
    shift
    refuse_unreachable_folder "$@" && refuse_links_to_nothing "$@" || return 1
    exec {lock}>"${host%/bin/*}/.use.lock"
    run_step other take_lock "$lock" -s "${host%/bin/*}, which a build is rewriting"
    coproc KEEPER { keep_files "$@"; }
    # A Ctrl-C that comes before the keeper ignores it ends the keeper, and bash may then have taken its variables
    # and descriptors away already: this shell has the stop too, and the host does not start.
    keeper=${KEEPER_PID-} from_keeper=${KEEPER[0]-} to_keeper=${KEEPER[1]-}
    # A stop that comes meanwhile interrupts the read, and the host does not start.
    until read -r -u "$from_keeper" answer 2>/dev/null; do (($? > 128)) || break; done
    if [[ $answer != noted && -z $stop_signal ]]; then
        # Where the desktop did not start, the keeper has said why, and ends by itself.
        [[ $answer == 'no desktop' ]] || say "the modes of the files could not be noted"
        exit 1
    fi
    # A stop ended the keeper before it ignored stops, and it started nothing.
    [[ $to_keeper ]] || exit $((128 + stop_signal))
    local host_watcher=$to_keeper
    run_step host wine "$host" "$@" {lock}>&- {from_keeper}<&- || status=$?
    exec {lock}>&- {to_keeper}>&-
    # A keeper that did not start the desktop may have ended, and bash then closes its descriptors.
    until read -r -u "$from_keeper" outcome 2>/dev/null; do (($? > 128)) || break; done
    exec {from_keeper}<&-
    while wait "$keeper" 2>/dev/null; kill -0 "$keeper" 2>/dev/null; do :; done
    if [[ $stop_signal ]]; then
        if ((status == 0 || status > 128)); then
            [[ $outcome == replaced ]] && status=0 || status=$((128 + stop_signal))
        elif ((status != 3)); then
            status=$((128 + stop_signal))
        fi
        exit "$status"
    fi
    if ((status == 128 + 9)); then
        say "the host was killed"
    elif ((status > 128 && status <= 128 + 64)); then
        say "the host was ended by signal $((status - 128))"
    fi
    return "$status"
}

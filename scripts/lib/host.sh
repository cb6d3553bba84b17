# Runs quellor-host.exe under Wine as a user's own program. Sourced, not run; needs desktops.sh.
#
# How a run ends. A script that runs the host notes a stop (Ctrl-C to the group, or SIGINT, SIGTERM or SIGHUP to the
# script alone) from its first line with traps that only set stop_signal, the first stop's number. Every program of the
# run then runs as a step (run_step): in the background, so that this shell takes a stop at once and no stop to the
# group reaches the step's own commands, and waited for in one loop, which acts on a stop as the step's kind says. No
# step starts after a stop. Once the host has ended, stops are ignored: the run puts back what it noted and ends, and
# its exit code follows OUTPUT.

# Under Wine, a file that the host writes gets the mode of a new file and the runner's owner and group, and a Windows
# program can neither learn nor set the group's permissions apart from the owner's: Wine maps the owner's rights onto
# both. So the inode, mode, owner and group of each file that the host writes, through its links, are noted before it
# starts, and go back on each that has a new inode after it, the owner where the runner may give it: as root always,
# else the group where the runner is one of it. Wine's server makes the files, with its own umask, and serves every
# run of the prefix: it is started private to the runner, so that no file is more open before it is put back than
# the one that it replaces.
readonly private_umask=077

# Descriptors of the run that the host must not keep: it may outlive the script, as when that alone is killed.
private_descriptors=()
# Whether OUTPUT is a new file after the run, as finish_run finds.
output_replaced=false

# ARGUMENT...: sets output_file (OUTPUT, if the arguments name one) and written_files (OUTPUT and the file of
# --record), as the host reads its options: one that takes a value takes the next argument, whatever it looks like,
# and "--" ends them. Without arguments, the host writes the sample's two files.
read_host_arguments() {
    local operands=() ended=false
    output_file= written_files=()
    if (($# == 0)); then
        output_file=${host%/bin/*}/sample/deblurred.png
        written_files=("${host%/bin/*}/sample/shaken.png" "$output_file")
        return
    fi
    while (($# > 0)); do
        if $ended || [[ $1 != -* ]]; then
            operands+=("$1")
        else
            case $1 in
                --) ended=true ;;
                --help) return ;;
                --record)
                    (($# > 1)) || return 0
                    written_files+=("$2")
                    shift
                    ;;
                --play | --mode | --select | --memory | --brightness)
                    (($# > 1)) || return 0
                    shift
                    ;;
            esac
        fi
        shift
    done
    if ((${#operands[@]} == 2)); then
        output_file=${operands[1]}
        written_files+=("$output_file")
    fi
}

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

# FILE: the paths that the host may write for it, one a line: the file that it names through its links, the one that
# Wine would find, or where it does not exist yet, its place.
places_of() {
    local real
    {
        realpath -e -- "$1" 2>/dev/null || realpath -m -- "$1" 2>/dev/null || true
        file_under_wine "$1" || true
    } | sort -u | while IFS= read -r real; do [[ -z $real ]] || echo "$real"; done
}

# The notes of a run, in one file: a line for each place that the host may write, "ROLE INODE MODE OWNER GROUP PATH",
# ROLE being "output" for OUTPUT's, and "absent" in place of the other four where no file was there.
# NOTES OUTPUT FILE...: notes them all.
note_files() {
    local notes=$1 output=$2 file real role
    shift 2
    : >"$notes"
    for file; do
        role=other
        [[ $file != "$output" ]] || role=output
        while IFS= read -r real; do
            if [[ -f $real ]]; then
                echo "$role $(stat -c '%i %a %u %g' -- "$real") $real"
            else
                echo "$role absent absent absent absent $real"
            fi
        done < <(places_of "$file")
    done >>"$notes"
}

# NOTES: puts back what was noted of each file that was replaced, and a new file gets the mode of any new file. Sets
# output_replaced when OUTPUT is a file that the run made.
put_back_files() {
    local role inode mode owner group real groups
    groups=" $(id -G) "
    output_replaced=false
    while read -r role inode mode owner group real; do
        [[ -f $real ]] || continue
        if [[ $inode == absent ]]; then
            [[ $role != output ]] || output_replaced=true
            printf -v mode %o $((8#666 & ~8#$(umask)))
            chmod -- "$mode" "$real" || true
            continue
        fi
        [[ $(stat -c %i -- "$real") != "$inode" ]] || continue
        [[ $role != output ]] || output_replaced=true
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
    done <"$1"
}

# NOTES [WAIT]: removes the drafts that hosts left beside the noted files, as one killed between writing its draft and
# renaming it does: the runner's own of the host's form (standin/Files.cpp), that no process holds open, which tells
# them from the drafts of hosts that still run. Wine's server closes a killed host's files a moment after its end, so
# with WAIT, a draft that is held yet is looked at again for up to 2 s.
remove_left_drafts() {
    local folders=() folder draft until=$((${EPOCHREALTIME/[.,]/} + 2000000))
    mapfile -t folders < <(while read -r _ _ _ _ _ real; do echo "${real%/*}"; done <"$1" | sort -u)
    for folder in "${folders[@]}"; do
        for draft in "$folder"/quellor-draft-*.tmp; do
            [[ -f $draft && ! -L $draft && -O $draft && ${draft##*/} =~ ^quellor-draft-[0-9]+(-[0-9]+)?\.tmp$ ]] ||
                continue
            while held_open "$draft"; do
                [[ ${2-} ]] && ((${EPOCHREALTIME/[.,]/} < until)) || continue 2
                sleep 0.02
            done
            rm -f -- "$draft"
        done
    done
}

# FILE: whether a process has it open. Each one that the runner may see is looked at.
held_open() {
    local descriptor
    for descriptor in /proc/[0-9]*/fd/*; do
        [[ ! $descriptor -ef $1 ]] || return 0
    done 2>/dev/null
    return 1
}

# FILE: the lock that runs which write it take their turns by. Named for its path; one lock stands for several paths
# now and then, which lets their runs wait for one another.
lock_of() {
    local hash
    hash=$(printf '%s' "$1" | sha256sum)
    printf '%s/wine/file-locks/%s' "$cache" "${hash:0:4}"
}

# FOLDER NOTES FILE...: makes the run's folder, with the pipe that keeps its desktop, and lists there the locks of
# the files, in one order for every run, so that two runs never wait for each other's.
prepare_run() {
    local folder=$1 file real
    mkdir -m 700 -- "$folder" && mkfifo "$folder/keeper" && mkdir -p "$cache/wine/file-locks" || return
    for file in "${@:2}"; do
        while IFS= read -r real; do lock_of "$real" && echo; done < <(places_of "$file")
    done | sort -u >"$folder/locks"
}

# USE LOCK...: takes the shared lock on the build folder, so that no build rewrites the host meanwhile, and the
# runner's turn on the files (descriptors of open lock files).
take_turns() {
    local lock
    take_lock "$1" -s "${host%/bin/*}, which a build is rewriting"
    for lock in "${@:2}"; do take_lock "$lock" -x "another run that writes ${output_file:-the same file}"; done
}

# FOLDER FILE...: notes the files, removes drafts that hosts left beside them, and starts the run's desktop.
# The prefix is shared with other runs, and Wine closes its desktop window a second after the desktop's last program
# has ended, and its server a few seconds after: a host that started later, as after a build, would start them
# itself, and they would hold the run's output open after it. So the run keeps the desktop with a program of its own,
# started apart from the run's descriptors before the host and ended after it, whatever ends the run. The pipe that
# it reads is held by the run's script, and so by no process once the whole run has been killed, which ends it too.
start_run() {
    local folder=$1
    # Run where a failure is tested, so with "set -e" switched off.
    note_files "$folder/notes" "$output_file" "${@:2}" && remove_left_drafts "$folder/notes" &&
        umask "$private_umask" && keep_desktop "$folder" held && start_shared_processes
}

# FOLDER HOST_STATUS: with stops ignored, puts back the files and lets the desktop go.
finish_run() {
    local folder=$1
    output_replaced=false
    [[ -d $folder ]] || return 0
    if [[ -f $folder/notes ]]; then
        put_back_files "$folder/notes"
        # A host that ended by itself has removed its drafts.
        (($2 <= 128)) || remove_left_drafts "$folder/notes" wait
    fi
    [[ ! -s $folder/keeper.process ]] || release_desktop "$folder"
    rm -rf -- "$folder"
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

stop_signal=${stop_signal:-}

# KIND COMMAND...: runs a step of the run and waits for it. On a stop, the loop below acts by KIND:
#   host   The host, in this shell's process group, with Ctrl-C as a terminal's shell would give it. It is told to
#          cancel, which Wine makes a console Ctrl-C of: the host cancels, removes its draft and exits 3. Wine drops a
#          SIGINT that comes before its console support is loaded, hence the repeats; now and then one in Wine's first
#          moments leaves the process hung before any of the host's code runs, so after 10 s it is killed, and the
#          server removes its draft and scratch files.
#   group  Any other program, in a process group of its own, so that one signal reaches whatever it has started,
#          even a process forked as the signal goes out.
#   whole  A step that must not be cut short, in a group of its own, which is let end.
# Answers the step's exit status, or after a stop 128 + the signal, but for the host, whose status counts. A stop that
# comes before a step keeps it from starting. Once the host has ended, this shell ignores stops: the host has had its
# last look, and what the run does now must not be cut short.
run_step() {
    local kind=$1 step stat fields start told=0 stopped_at= now status
    shift
    [[ -z $stop_signal ]] || return $((128 + stop_signal))
    # A pipe that nobody writes: reading it with a time limit is a pause that needs no program, which a stop to the
    # group would end with a line of its own.
    if [[ -z ${nap-} || ! -e /dev/fd/$nap ]]; then
        exec {nap}<> <(:)
        private_descriptors+=("$nap")
    fi
    if [[ $kind == host ]]; then
        {
            local descriptor
            for descriptor in "${private_descriptors[@]}"; do exec {descriptor}>&-; done
            # Where the host is the first program of its prefix, it starts Wine's server itself.
            umask "$private_umask"
            exec env --default-signal=INT "$@"
        } &
    else
        set -m
        { trap - INT QUIT; "$@"; } &
        set +m
    fi
    step=$!
    # Its start tells the step from a later process that is given its id once this shell has taken its end.
    { read -r stat <"/proc/$step/stat"; } 2>/dev/null || stat=
    read -r -a fields <<<"${stat##*) }"
    start=${fields[19]-}
    while running "$step" "$start"; do
        if [[ $stop_signal && $kind != whole ]]; then
            now=${EPOCHREALTIME/[.,]/}
            stopped_at=${stopped_at:-$now}
            if [[ $kind == group ]]; then
                ((told++ > 0)) || kill -TERM -- "-$step" 2>/dev/null || true
            elif ((now - stopped_at < 10000000)); then
                ((now - told < 200000)) || { kill -INT "$step" 2>/dev/null || true; told=$now; }
            elif ((told > 0)); then
                say "the host did not end within 10 s of the stop, and is killed"
                kill -KILL "$step" 2>/dev/null || true
                told=-1
            fi
        fi
        read -r -t 0.02 -u "$nap" || true
    done
    if [[ $kind == host ]]; then
        trap '' HUP INT TERM
        wait "$step" 2>/dev/null && status=0 || status=$?
        return "$status"
    fi
    # A stop during the wait cuts it short, and then the step's status does not count.
    [[ -z $stop_signal ]] && wait "$step" 2>/dev/null && status=0 || status=$?
    [[ -z $stop_signal ]] || status=$((128 + stop_signal))
    return "$status"
}

# HOST ARGUMENT...: runs the host and answers what became of OUTPUT: 0 when it is a new file, which after a stop
# means that the host had passed its last check; after a stop 3 when the host cancelled, else 128 + the signal; and
# otherwise the host's exit code. The stop signals are ignored afterwards.
run_host() {
    local host=$1 status=0 folder use name lock locks=() hold
    shift
    refuse_unreachable_folder "$@" && refuse_links_to_nothing "$@" || return 1
    read_host_arguments "$@"
    folder=${TMPDIR:-/tmp}/quellor-run.$BASHPID.${EPOCHREALTIME/[.,]/}
    exec {use}>"${host%/bin/*}/.use.lock"
    if run_step whole prepare_run "$folder" "${written_files[@]}"; then
        while IFS= read -r name; do
            exec {lock}>"$name"
            locks+=("$lock")
        done <"$folder/locks"
        exec {hold}<>"$folder/keeper"
        private_descriptors+=("$use" "${locks[@]}" "$hold")
        run_step group take_turns "$use" "${locks[@]}" &&
            run_step whole start_run "$folder" "${written_files[@]}" &&
            run_step host wine "$host" "$@" || status=$?
    else
        status=$?
    fi
    trap '' HUP INT TERM
    finish_run "$folder" "$status"
    for lock in "$use" "${locks[@]}" ${hold:+"$hold"}; do exec {lock}>&-; done
    private_descriptors=("$nap")
    if $output_replaced; then
        if ((status == 128 + 9)); then
            say "the host was killed after it had written $output_file"
        elif ((status > 128 && status <= 128 + 64)); then
            say "the host was ended by signal $((status - 128)) after it had written $output_file"
        fi
        return 0
    fi
    if [[ $stop_signal ]]; then
        ((status == 3)) || status=$((128 + stop_signal))
    elif ((status == 128 + 9)); then
        say "the host was killed"
    elif ((status > 128 && status <= 128 + 64)); then
        say "the host was ended by signal $((status - 128))"
    fi
    return "$status"
}

# Private desktops: an X display with a window manager and a Wine prefix, both thrown away afterwards.
# Sourced, not run.

export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe=' WINEARCH=win64
# Wine takes the encoding of file names and arguments from the locale, which is UTF-8 where bash counts this as one
# character. Told without running a program, which a stop to the group would end in a script that runs the host (see
# scripts/lib/host.sh).
utf8_probe=$'\u4e00'
((${#utf8_probe} == 1)) || export LC_ALL=C.UTF-8

# The prefix that every other is copied from belongs to one version of Wine. Asked only when needed: on a fresh
# machine this file is sourced before Wine is installed.
pristine_prefix() {
    local version
    version=$(dpkg-query -W -f '${Version}' wine) || return
    printf '%s/wine/pristine-%s' "$cache" "${version//[^[:alnum:]]/_}"
}

# In a subshell, which keeps the caller's WINEPREFIX.
make_pristine_prefix() (
    local pristine_prefix
    pristine_prefix=$(pristine_prefix)
    [[ -d $pristine_prefix ]] && return
    say "making a Wine prefix"
    export WINEPREFIX=$pristine_prefix.partial
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    # An empty home keeps Wine from linking the user's own folders into the prefix.
    local home
    home=$(mktemp -d)
    HOME=$home DISPLAY='' quietly wineboot --init
    # A crash ends the program instead of waiting in a dialog.
    HOME=$home DISPLAY='' quietly wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
    wineserver --wait
    rm -rf "$home"
    mv "$WINEPREFIX" "$pristine_prefix"
)

# Makes a fresh prefix in no time: its 700 MB of system files are hard links to the pristine prefix's.
copy_prefix() {
    local pristine_prefix
    pristine_prefix=$(pristine_prefix)
    [[ -d $pristine_prefix ]] || with_cache_lock make_pristine_prefix
    cp -al "$pristine_prefix" "$1"
    cp --remove-destination "$pristine_prefix"/*.reg "$1"
    # Desktop, Documents and the like link to a home that is gone, and without them no file dialog can browse.
    find "$1/drive_c/users" -maxdepth 2 -type l -delete -exec mkdir {} \;
}

# Closes every descriptor of this shell above 2 (bash's own, which no command inherits, stays). What a shell started by
# a test runner has open includes the runner's pipes and log, and a program left behind, or a process that Wine starts
# for one, would keep the runner waiting on them.
close_other_descriptors() {
    local descriptor
    for descriptor in /proc/self/fd/*; do
        descriptor=${descriptor##*/}
        ((descriptor < 3 || descriptor == 255)) || eval "exec $descriptor>&-" 2>/dev/null || true
    done
}

# Wine's server and the processes that every program of a prefix shares (services, devices, the desktop window) start
# with the first program that needs them, inherit its descriptors and its session, and live while any program uses
# the prefix. Started here, apart from the caller's descriptors, they keep no caller waiting for the output of
# another's program, nor a test runner for a pipe; in a session of their own, a Ctrl-C to one run's group does not
# end what other runs share. The desktop window belongs to the first program that makes a window, hence the call into
# user32. Their output goes to a file, shown only if the call fails.
start_shared_processes() (
    close_other_descriptors
    local log status=0
    log=$(mktemp)
    setsid --wait wine rundll32.exe user32.dll,GetDesktopWindow </dev/null >"$log" 2>&1 || status=$?
    ((status == 0)) || say "Wine did not start the processes that its prefix shares (exit code $status): $(<"$log")"
    rm -f "$log"
    return "$status"
)

# The program that presses the keys and buttons of a desktop in its X server (scripts/lib/desktop-input.cpp), built
# once for each version of its source.
desktop_input_program() {
    local source=$root/scripts/lib/desktop-input.cpp
    printf '%s/desktop-input/%s' "$cache" "$(sha256sum <"$source" | cut -c1-16)"
}

# In a subshell, under the cache lock.
build_desktop_input() (
    local program
    program=$(desktop_input_program)
    [[ -x $program ]] && return
    mkdir -p "${program%/*}"
    quietly c++ -std=c++20 -O2 -Wall -o "$program.partial" "$root/scripts/lib/desktop-input.cpp" -lXtst -lX11
    mv "$program.partial" "$program"
)

# FOLDER PROCESS: notes the process among those of the desktop in FOLDER, with its start (see process_start).
note_desktop_process() {
    echo "$2 $(process_start "$2")" >>"$1/processes"
}

# Starts a desktop whose state lies in the given folder. QUELLOR_SCREEN sets the size of its screen. Keys do not repeat
# on it: a key held by a test for as long as a busy machine makes it wait would be pressed more than once.
start_desktop() {
    local folder=$1
    mkdir "$folder"
    copy_prefix "$folder/prefix"
    mkfifo "$folder/display"
    Xvfb -displayfd 3 -screen 0 "${QUELLOR_SCREEN:-1920x1200}x24" -nolisten tcp -noreset -r \
        3>"$folder/display" >/dev/null 2>&1 &
    note_desktop_process "$folder" $!
    local number
    read -r number <"$folder/display" || fail "the X server did not start"
    echo "export DISPLAY=:$number WINEPREFIX=${folder@Q}/prefix" >"$folder/environment"
    (
        source "$folder/environment"
        # Its pipes are where a Windows program finds them, as C:\desktop-input\requests and replies.
        local input=$WINEPREFIX/drive_c/desktop-input
        mkdir -m 700 "$input"
        mkfifo -m 600 "$input/requests" "$input/replies"
        "$(desktop_input_program)" "$input/requests" "$input/replies" &
        local keyboard=$!
        note_desktop_process "$folder" "$keyboard"
        # Openbox splits its start-up command as a shell would.
        openbox --config-file "$root/scripts/lib/openbox.xml" --startup "touch ${folder@Q}/managed" >/dev/null 2>&1 &
        note_desktop_process "$folder" $!
        until [[ -e $folder/managed ]]; do
            kill -0 $! || fail "the window manager did not start"
            sleep 0.02
        done
        kill -0 "$keyboard" || fail "the desktop's keyboard and mouse did not start"
        wineserver --persistent
        keep_desktop "$folder"
        start_shared_processes
    ) </dev/null >/dev/null 2>"$folder/log" || fail "the desktop did not start: $(cat "$folder/log")"
}

# Wine closes a desktop's window a second after the last program of the desktop has ended, and the next program to
# need one starts it anew, with that program's descriptors: a test runner's pipe would stay open in it for as long as
# the desktop is kept busy. So each desktop has a program of its own for its whole life, which waits for a key on a
# pipe that only release_desktop writes; it is started apart from the caller's descriptors, and ends with the
# prefix's server or with release_desktop. It has joined the desktop once it has said so.
# FOLDER [held]: with "held", the caller has made the pipe and holds it open for writing, and the program ends too
# once no process holds it so, as when the caller is killed.
keep_desktop() (
    close_other_descriptors
    local keeper input
    if [[ ${2-} == held ]]; then
        exec {input}<"$1/keeper"
    else
        mkfifo "$1/keeper"
        exec {input}<>"$1/keeper"
    fi
    setsid wine C:/windows/system32/cmd.exe /c 'echo started& pause' <&"$input" {input}<&- >"$1/keeper.log" 2>&1 &
    keeper=$!
    echo "$keeper $(process_start "$keeper")" >"$1/keeper.process"
    # Asked of /proc, since ps takes every signal, even one that its caller ignores, and would end on a Ctrl-C.
    until [[ -s $1/keeper.log ]]; do
        running "$keeper" || fail "the program that keeps the desktop did not start: $(<"$1/keeper.log")"
        sleep 0.02
    done
)

# FOLDER: ends the program that keep_desktop started there, where others share the prefix's server, and waits until it
# has ended: a key for its pause, and after 10 s a kill.
release_desktop() {
    local keeper start tries=0 pipe
    read -r keeper start <"$1/keeper.process"
    # Opened for writing and reading, which does not wait for a reader that may be gone.
    exec {pipe}<>"$1/keeper"
    echo >&"$pipe"
    exec {pipe}>&-
    # The same process, not a later one that got its id after it had ended by itself.
    while running "$keeper" "$start"; do
        ((++tries != 500)) || kill -KILL "$keeper" 2>/dev/null || true
        sleep 0.02
    done
}

# PROCESS: answers when it started, in clock ticks since the machine did, which tells it apart from a later process
# that gets its id.
process_start() {
    local stat fields
    { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
    read -r -a fields <<<"${stat##*) }"
    echo "${fields[19]-}"
}

# PROCESS [START]: whether it runs, and with START (of process_start) whether it is still the process that started
# then; one that has ended is left for a parent that may reap it late. Read by read: under set -e, a $(<FILE) of a
# process that is gone would end the shell. Without a subshell, since release_desktop asks 50 times a second.
running() {
    local stat fields
    { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
    read -r -a fields <<<"${stat##*) }"
    [[ ${fields[0]} != Z && ($# == 1 || ${fields[19]-} == "$2") ]]
}

# PREFIX: once its server has ended, ends every process that still names the prefix, and waits until none is left, for
# 500 looks 20 ms apart (some 10 s, more on a machine with many processes). A program of the prefix ends by itself when
# it next asks the server something, but one whose first request was under way when the server ended waits for the
# answer for ever, since it still holds the pipe that the answer comes on; and one started meanwhile from outside would
# start a server anew. A process that is just starting a program shows no environment for that moment, and is not seen.
end_processes_of_prefix() {
    local left file processes tries=0
    while true; do
        # Not a bare command, which the substitution's shell would run as itself, listed among those grep reads, and
        # with the caller's environment: scripts/desktop exports WINEPREFIX, and grep would find itself each time.
        left=$(grep -lsxzF "WINEPREFIX=$1" /proc/[0-9]*/environ || true)
        [[ $left ]] || return 0
        processes=()
        for file in $left; do
            file=${file#/proc/}
            processes+=("${file%/environ}")
        done
        kill -KILL "${processes[@]}" 2>/dev/null || true
        ((++tries < 500)) || return 0
        sleep 0.02
    done
}

# Ends every program of the desktops, the servers of their prefixes and the programs that keep them among them, all
# desktops at once. A desktop that is still starting, as after a Ctrl-C, is let end first. A stop meanwhile is let
# wait, since it would leave the desktops' folders, or their servers, behind.
stop_desktops() {
    trap '' HUP INT TERM
    # Not a bare wait, which would wait for every other child of the script too.
    ((${#starting_desktops[@]} == 0)) || wait "${starting_desktops[@]}" 2>/dev/null || true
    local folder ending=()
    for folder in "$QUELLOR_DESKTOPS"/*/; do
        [[ -f $folder/processes ]] || continue
        (
            WINEPREFIX=${folder}prefix wineserver --kill 2>/dev/null || true
            # Each only while it is still the process that started then, not a later one that got its id.
            local process start
            while read -r process start; do
                ! running "$process" "$start" || kill "$process" 2>/dev/null || true
            done <"$folder/processes"
            while read -r process start; do
                while running "$process" "$start"; do sleep 0.02; done
            done <"$folder/processes"
            end_processes_of_prefix "${folder}prefix"
            # Looked for once more without the folder, where a process that was not seen, just starting a program,
            # can start nothing: Wine finds no prefix and cannot make one.
            rm -rf "$folder" || true
            end_processes_of_prefix "${folder}prefix"
        ) &
        ending+=($!)
    done
    ((${#ending[@]} == 0)) || wait "${ending[@]}" || true
    rm -rf "$QUELLOR_DESKTOPS"
}

# STATUS: ends the script, and with it the desktops, with stops ignored from here on. Bash would end at once on a stop
# that came as its EXIT trap began, before stop_desktops ignores stops, and leave the desktops' folders behind.
exit_ending_desktops() {
    trap '' HUP INT TERM
    exit "$1"
}

# Starts that many desktops at once, as $QUELLOR_DESKTOPS/1 and so on, for as long as the calling script runs. Each
# says why if it does not start, and none after a stop, which ends it with 128 + the signal: without a trap, bash lets
# a Ctrl-C go when the program that it waits for ends by itself, as the window manager does once its display has
# gone. What the desktops run gets none of the caller's descriptors above 2.
starting_desktops=()
start_desktops() {
    mkdir -p "$cache/wine"
    with_cache_lock build_desktop_input
    # A stop is noted, and taken once the folder is made, named and its end set up: made by a process that ignores
    # stops, so that one in that moment leaves no folder. Then, until the desktops have started, a stop ends the script
    # by exit, which this shell takes between commands, rather than by the signal in the midst of starting one.
    local stopped=0
    # Run by this shell alone, once the folder is there. A stop that comes just as it starts a command reaches the new
    # process before it has let go of this trap, and there it would stop the desktops too, and say "wait_for: No record
    # of process" of the job before, since bash makes that process's first simple command wait for it; the test, a
    # [[ ]], waits for none. Set before the stops are trapped: a stop that the script no longer traps, once the desktops
    # have started, ends it through this trap only if the trap was set while that stop was not trapped, as bash sets
    # then its own handler for the stop, and puts it back when the stop's trap is taken away.
    desktops_shell=$BASHPID desktops_made=false
    trap '[[ $BASHPID != "$desktops_shell" ]] || ! $desktops_made || stop_desktops' EXIT
    trap 'stopped=129' HUP
    trap 'stopped=130' INT
    trap 'stopped=143' TERM
    QUELLOR_DESKTOPS=$(trap '' HUP INT TERM && mktemp -d "$cache/wine/desktops.XXXXXX")
    export QUELLOR_DESKTOPS
    desktops_made=true
    trap 'exit 129' HUP
    trap 'exit 130' INT
    trap 'exit 143' TERM
    ((stopped == 0)) || exit "$stopped"
    local number started=true
    for ((number = 1; number <= $1; ++number)); do
        {
            trap - QUIT
            trap 'exit 130' INT
            close_other_descriptors
            start_desktop "$QUELLOR_DESKTOPS/$number"
        } &
        starting_desktops+=($!)
    done
    for number in "${!starting_desktops[@]}"; do wait "${starting_desktops[number]}" || started=false; done
    starting_desktops=()
    trap - HUP INT TERM
    $started || exit 1
}

#!/usr/bin/env bash
# The host as scripts/run starts it, in a prefix of its own with no server running yet.
#
#     host-under-wine.sh TEST HOST_PROGRAM
#
# TEST is side-by-side, late-start, replaced-files, stops-interrupt, stops-terminate, stops-hang-up, stops-late,
# stops-killed, two-runs, builds-at-once, interrupted or killed.

# As scripts/run does it, for a run as its own script (as-script below).
source "${BASH_SOURCE[0]%/*}/../../scripts/lib/common.sh"
without_address_randomisation "$0" "$@"
trap 'stop_signal=${stop_signal:-1}' HUP
trap 'stop_signal=${stop_signal:-2}' INT
trap 'stop_signal=${stop_signal:-15}' TERM
source "$root/scripts/lib/desktops.sh"
source "$root/scripts/lib/host.sh"
close_other_descriptors

test=$1
host=$2

# A run as its own script, which a test can stop as a terminal or a calling program would.
if [[ $test == as-script ]]; then
    run_host "$host" "${@:3}"
    exit
fi

# In a subshell, since the run ignores stops once its host has ended.
run() {
    (run_host "$host" "$@")
}
trap - HUP INT TERM
picture=$(dirname "$host")/../sample/sharp.png

mkdir -p "$cache/wine"
work=$(mktemp -d "$cache/wine/host-under-wine.XXXXXX")
finish() {
    WINEPREFIX=$work/prefix wineserver --kill 2>/dev/null || true
    rm -rf "$work"
}
# Run by the script alone: a Ctrl+C that comes as it starts a host reaches the new process before that has let go of
# this trap, and there it would end the server and remove the files of a test that goes on. The test, a [[ ]], is no
# simple command, which bash would make wait for the job before and say "wait_for: No record of process".
trap '[[ $BASHPID != "$$" ]] || finish' EXIT
export WINEPREFIX=$work/prefix
unset DISPLAY
copy_prefix "$WINEPREFIX"
printf '\n[Software\\\\Wine\\\\Drivers]\n"Graphics"="null"\n' >>"$WINEPREFIX/user.reg"
mkdir "$work/files"
cd "$work/files"

# Milliseconds since the start of the epoch.
now() {
    local microseconds=${EPOCHREALTIME/[.,]/}
    echo $((microseconds / 1000))
}

seconds() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }

# A short run beside three that go on for longer, all with their output captured, returns within twice its time
# alone and 3 s. Each starts while no server runs, so that the short one starts what the prefix shares.
side_by_side() {
    local begun alone output
    begun=$(now)
    output=$(run --auto "$picture" alone.png 2>&1) || fail "the run alone failed: $output"
    alone=$(($(now) - begun))
    wineserver --wait

    local limit=$((2 * alone + 3000))
    local batch_ends=$(($(now) + limit + 10000))
    begun=$(now)
    (
        output=$(run --auto "$picture" short.png 2>&1) || fail "the short run failed: $output"
        echo $(($(now) - begun)) >short.taken
    ) &
    local short=$!
    sleep 0.3
    local turn
    for turn in 1 2 3; do
        (
            while (($(now) < batch_ends)); do
                output=$(run --auto "$picture" "long-$turn.png" 2>&1) || fail "a long run failed: $output"
            done
        ) &
    done
    wait "$short"
    wait
    local taken
    taken=$(<short.taken)
    say "alone $(seconds "$alone") s, beside the batch $(seconds "$taken") s, the batch $(seconds $(($(now) - begun))) s"
    ((taken <= limit)) || fail "the short run took $(seconds "$taken") s beside the others, over $(seconds "$limit") s"
}

# The programs that keep this prefix's desktop for a run.
keepers() {
    local process words
    for process in /proc/[0-9]*; do
        { mapfile -d '' words <"$process/cmdline"; } 2>/dev/null || continue
        if [[ ${words[*]} == *'echo started& pause'* ]] &&
            tr '\0' '\n' 2>/dev/null <"$process/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
            echo "${process#/proc/}"
        fi
    done
}

# MOMENT: that the run left no program that kept its desktop.
expect_no_keeper() {
    [[ -z $(keepers) ]] || fail "$1, the program that kept the run's desktop went on: $(keepers)"
}

# A run whose host starts seconds after the run began, as one that waited for a build does, here through a wine that
# waits before it starts the host: its output, read through a pipe, ends with the run, and not a second or more later
# with a desktop window or a server that its host would have started.
late_start() {
    mkdir late
    printf '#!/bin/sh\ncase $1 in *quellor-host*) sleep 1.5 ;; esac\nexec %q "$@"\n' "$(command -v wine)" >late/wine
    chmod +x late/wine
    mkfifo output
    { cat >late.txt && now >output.ended; } <output &
    local reader=$!
    (PATH=$PWD/late:$PATH && run --auto "$picture" late.png >output 2>&1) || fail "the run failed: $(<late.txt)"
    local ended
    ended=$(now)
    expect_no_keeper "after the run"
    wait "$reader"
    local after=$(($(<output.ended) - ended))
    ((after < 500)) || fail "the run's output ended $(seconds "$after") s after the run"
}

# As a runner who is no root, and is one of the group "users" but not of "root", that a replaced file's group goes
# back where the runner is one of it, and that elsewhere the runner's group gets no more than anyone else may.
groups_put_back() {
    local folder
    folder=$(mktemp -d)
    chmod 777 "$folder"
    printf 'old\n' >"$folder/shared.png"
    printf 'old\n' >"$folder/private.png"
    chown root:users "$folder/shared.png"
    chmod 660 "$folder/shared.png"
    chmod 2640 "$folder/private.png"
    # The scripts are copied where that runner may read them.
    cp "$root/scripts/lib/common.sh" "$root/scripts/lib/host.sh" "$folder"
    setpriv --reuid=nobody --regid=nogroup --groups=nogroup,users \
        bash -c 'cd "$1"; source ./common.sh; source ./host.sh; note_files notes "" shared.png private.png
                 for name in shared.png private.png; do echo new >new; mv -f new "$name"; done; put_back_files notes' \
        - "$folder" >/dev/null
    [[ $(stat -c %a:%G "$folder/shared.png") == 660:users && $(stat -c %a:%G "$folder/private.png") == 600:nogroup ]] ||
        fail "as a runner of another group, $(stat -c %a:%G "$folder/shared.png" "$folder/private.png" | tr '\n' ' ')" \
            "instead of 660:users and 600:nogroup"
    rm -rf "$folder"
}

# A replaced file keeps its mode, and its owner and group where the runner may give them, and writing over a
# symbolic link replaces the file that it names. A new file has
# the mode of any other, and a link that names no file is refused and stays, as is a file whose name differs from
# OUTPUT only in case. A recording through a link to INPUT is refused, and INPUT stays.
replaced_files() {
    local output
    mkdir 'a folder'
    cp "$picture" 'a folder/old.png'
    cp "$picture" kernel.txt
    chmod 640 'a folder/old.png'
    chmod 604 kernel.txt
    local owners='nobody:nogroup'
    if ((EUID == 0)); then chown "$owners" 'a folder/old.png' kernel.txt; else owners=$(stat -c %U:%G kernel.txt); fi
    ln -s 'a folder/old.png' link.png
    output=$(run --auto --record kernel.txt "$picture" link.png 2>&1) || fail "the run failed: $output"
    [[ -L link.png && $(readlink link.png) == 'a folder/old.png' ]] || fail "the link was replaced"
    ! cmp -s "$picture" 'a folder/old.png' || fail "the file that the link names was not written"
    [[ $(stat -c %a 'a folder/old.png') == 640 && $(stat -c %a kernel.txt) == 604 ]] ||
        fail "modes $(stat -c %a 'a folder/old.png') and $(stat -c %a kernel.txt) instead of 640 and 604"
    [[ $(stat -c %U:%G 'a folder/old.png') == "$owners" && $(stat -c %U:%G kernel.txt) == "$owners" ]] ||
        fail "owners $(stat -c %U:%G 'a folder/old.png') and $(stat -c %U:%G kernel.txt) instead of $owners"
    [[ $(head -c 4 kernel.txt) == actV ]] || fail "the recording was not written"
    if ((EUID == 0)); then groups_put_back; fi

    output=$(run --auto "$picture" new.png 2>&1) || fail "the run failed: $output"
    [[ $(stat -c %a new.png) == $(touch newer && stat -c %a newer) ]] || fail "a new file has mode $(stat -c %a new.png)"

    cp "$picture" in.png
    ln -s in.png notes.txt
    ! output=$(run --auto --record notes.txt in.png out.png 2>&1) || fail "a recording over INPUT was allowed"
    cmp -s "$picture" in.png && [[ -L notes.txt && $output == *"a file of its own"* ]] ||
        fail "a recording through a link to INPUT was not refused as such: $output"

    ln -s nowhere.png dangling.png
    ! output=$(run --auto "$picture" dangling.png 2>&1) || fail "a link to nothing was written over"
    [[ -L dangling.png && ! -e nowhere.png && $output == *"does not exist"* ]] ||
        fail "a link to nothing was not refused as such: $output"

    # Wine takes ".." away before it follows a link, so this names ./old.png, not "a folder/old.png".
    cp "$picture" old.png
    chmod 600 old.png
    mkdir 'a folder/deeper'
    ln -s 'a folder/deeper' deeper
    output=$(run --auto "$picture" deeper/../old.png 2>&1) || fail "the run through .. failed: $output"
    ! cmp -s "$picture" old.png || fail "the file that Wine names was not written"
    [[ $(stat -c %a old.png) == 600 && $(stat -c %a 'a folder/old.png') == 640 ]] ||
        fail "modes $(stat -c %a old.png) and $(stat -c %a 'a folder/old.png') instead of 600 and 640 after a run through .."

    # Wine would find sharp.PNG for sharp.png.
    cp "$picture" sharp.PNG
    chmod 600 sharp.PNG
    ! output=$(run --auto "$picture" sharp.png 2>&1) || fail "a file whose name differs only in case was written over"
    [[ ! -e sharp.png && $(stat -c %a sharp.PNG) == 600 && $output == *"sharp.PNG"* ]] && cmp -s "$picture" sharp.PNG ||
        fail "the file whose name differs only in case changed, or was not named: $output"

    # Wine cannot enter a folder whose name ends in a dot, and would start the host in its Windows folder, where a
    # relative OUTPUT would go.
    mkdir Trip.
    cp "$picture" Trip./in.png
    ! output=$(cd Trip. && run --auto in.png out.png 2>&1) || fail "a run in a folder Wine cannot enter succeeded"
    [[ $output == *"Windows reserves names that end in a dot"* && -z $(find "$WINEPREFIX/drive_c" -name out.png) ]] ||
        fail "a run in a folder Wine cannot enter was not refused as such, or wrote elsewhere: $output"

    [[ -z $(find . -name '*.tmp') ]] || fail "a draft stayed: $(find . -name '*.tmp')"
}

# SCRIPT: the processes of the run as its own script that SCRIPT started, as a session of its own, but for those that
# have ended.
session_processes() {
    ps -s "$1" -o pid=,stat=,args= | awk '$2 !~ /^Z/'
}

# SCRIPT: that nothing of the run goes on to write later, once the script has ended: what it started ends with it.
expect_run_ended() {
    local tries left
    for ((tries = 0; tries < 500; tries++)); do
        left=$(session_processes "$1")
        [[ $left ]] || return 0
        sleep 0.02
    done
    fail "processes of the run went on: $left"
}

# A run as its own script, in a session of its own, writing over old.png; $! is the script.
run_as_script() {
    setsid env --default-signal=INT bash "$0" as-script "$host" "$@" >stopped.log 2>&1 &
}

# SCRIPT: waits until the run's host has started, and answers its process; fails where the run has ended before.
host_of() {
    local process
    # By the name of the process itself, which Wine gives it from the program.
    until process=$(pgrep -s "$1" "^quellor-host"); do
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.01
    done
    echo "$process"
}

# SCRIPT: waits until the host has made its draft of old.png, as it does once it has read the picture and before it
# filters; fails where the run has ended before.
wait_for_draft() {
    until compgen -G 'quellor-draft-*.tmp' >/dev/null; do
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.005
    done
}

# SIGNAL WHO MOMENT: stops a run as its own script that writes over old.png, WHO being "group" (as a terminal's
# Ctrl-C) or "script" (as a calling program), at the MOMENT "start", "host" (the host has started) or "draft" (it
# filters). Answers the run's exit code. A machine can be so busy that the run has passed the moment, or ended, before
# the stop comes: nothing was tried then, and it is tried again, up to 5 times.
stopped_run() {
    local signal=$1 who=$2 moment=$3 script try status
    for ((try = 1; try <= 5; try++)); do
        cp "$picture" old.png
        chmod 640 old.png
        cp -p old.png old.kept
        run_as_script --auto large.png old.png
        script=$!
        case $moment in
            start) sleep 0.1 ;;
            host) host_of "$script" >/dev/null ;;
            draft) wait_for_draft "$script" ;;
        esac && if [[ $who == group ]]; then kill "-$signal" -- "-$script"; else kill "-$signal" "$script"; fi 2>/dev/null
        status=0
        wait "$script" || status=$?
        expect_no_keeper "when the run stopped by SIG$signal to the $who at the $moment had ended"
        expect_run_ended "$script"
        ((status == 0)) && ! cmp -s old.png old.kept && continue
        cmp -s old.png old.kept && [[ $(stat -c %a old.png) == 640 ]] ||
            fail "SIG$signal to the $who at the $moment changed the old file; the run said: $(<stopped.log)"
        [[ -z $(find . -name '*.tmp') ]] || fail "a draft stayed: $(find . -name '*.tmp')"
        echo "$status"
        return
    done
    fail "each of 5 runs had ended before SIG$signal to the $who at the $moment"
}

# SIGNAL...: a stop at any moment, Ctrl-C to the group or a signal to the script alone, ends the run as no success
# and leaves the old file as it was: while the prefix's shared processes start, while the host starts, and while it
# filters. A test for each signal, so that each fits the time limit on a busy machine.
stops_at_every_moment() {
    local signal who moment status
    if [[ $1 == INT ]]; then
        # Its server may have ended by itself since the run before.
        wineserver --kill 2>/dev/null || true
        status=$(stopped_run INT group start)
        ((status != 0)) || fail "Ctrl-C at the start ended the run with 0"
    fi
    for signal; do
        for who in group script; do
            [[ $signal != HUP || $who == script ]] || continue
            for moment in host draft; do
                status=$(stopped_run "$signal" "$who" "$moment")
                ((status == 3 || status == 128 + $(kill -l "$signal"))) ||
                    fail "SIG$signal to the $who at the $moment ended the run with $status; it said: $(<stopped.log)"
            done
        done
    done
}

# The picture that a stop meets while the host filters, and a run of the host to start with.
make_large_picture() {
    run --auto "$picture" warm.png >/dev/null 2>&1 || fail "the run to start with failed"
    rsvg-convert -w 2000 -h 1500 -o large.png <<<'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 3">
        <rect width="4" height="3" fill="#468"/><circle cx="1.2" cy="1" r="0.7" fill="#eb4"/></svg>'
}

# Ctrl-C to the group the moment the host has replaced old.png, as the run ends: the file is written, which the exit
# code says, and its mode goes back. Where the run has ended before the Ctrl-C, nothing was tried, and it is tried
# again, up to 10 times.
late_stop() {
    local script status try
    for ((try = 1; try <= 10; try++)); do
        cp "$picture" old.png
        chmod 640 old.png
        ln -f old.png old.before
        run_as_script --auto "$picture" old.png
        script=$!
        while [[ old.png -ef old.before ]] && kill -0 "$script" 2>/dev/null; do sleep 0.001; done
        if kill -INT -- "-$script" 2>/dev/null; then
            status=0 && wait "$script" || status=$?
            ((status == 0)) || fail "a Ctrl-C after old.png was replaced ended the run with $status: $(<stopped.log)"
            expect_no_keeper "when the run stopped late had ended"
            ! cmp -s old.png old.before && [[ $(stat -c %a old.png) == 640 ]] ||
                fail "after a late Ctrl-C, old.png is the old one or has mode $(stat -c %a old.png)"
            rm old.before
            return
        fi
        wait "$script" || fail "the run that ended before its late Ctrl-C failed: $(<stopped.log)"
    done
    fail "each of 10 runs had ended before its late Ctrl-C"
}

# BODY: a wine through which the host is this shell script instead, in the run's working folder with the host's
# arguments; what else the run starts is Wine's own.
fake_host() {
    mkdir -p fake
    printf '#!/bin/sh\ncase $1 in *quellor-host*) shift\n%s\nexit ;; esac\nexec %q "$@"\n' "$1" "$(command -v wine)" \
        >fake/wine
    chmod +x fake/wine
}

# The exit code follows OUTPUT alone. A host stopped after it has replaced the recording and before OUTPUT, and then
# killed, ends the run as no success; one killed right after it has replaced OUTPUT ends it with 0, saying so. A
# draft that a killed host leaves, and one of a host that ran before, go; one that a live process holds stays.
outcomes_at_the_renames() {
    local script status
    printf 'old\n' >kernel.txt
    cp "$picture" old.png
    chmod 640 old.png
    ln -f old.png old.before
    fake_host 'trap "" INT; echo new >kernel.txt.new; mv kernel.txt.new kernel.txt; touch recorded; sleep 1
               kill -KILL $$'
    PATH=$PWD/fake:$PATH run_as_script --auto --record kernel.txt "$picture" old.png
    script=$!
    until [[ -e recorded ]]; do sleep 0.01; done
    kill -INT -- "-$script"
    status=0 && wait "$script" || status=$?
    ((status == 130)) && [[ old.png -ef old.before && $(<kernel.txt) == new ]] ||
        fail "a host stopped between its renames and killed ended the run with $status: $(<stopped.log)"

    fake_host 'cp old.png new.png; mv new.png old.png; kill -KILL $$'
    status=0 && PATH=$PWD/fake:$PATH run --auto "$picture" old.png >stopped.log 2>&1 || status=$?
    ((status == 0)) && [[ ! old.png -ef old.before && $(stat -c %a old.png) == 640 ]] &&
        [[ $(<stopped.log) == "quellor: the host was killed after it had written old.png" ]] ||
        fail "a host killed after its rename ended the run with $status, and old.png has mode" \
            "$(stat -c %a old.png): $(<stopped.log)"

    # The one that another process holds open, as a live host's server does.
    printf 'earlier\n' >quellor-draft-5.tmp
    printf 'held\n' >quellor-draft-6.tmp
    sleep 60 <quellor-draft-6.tmp &
    local holder=$!
    fake_host 'printf draft >quellor-draft-7.tmp; kill -KILL $$'
    status=0 && PATH=$PWD/fake:$PATH run --auto "$picture" old.png >stopped.log 2>&1 || status=$?
    kill "$holder"
    ((status == 137)) && [[ $(ls quellor-draft-*) == quellor-draft-6.tmp ]] ||
        fail "a host killed before its rename ended the run with $status and left $(ls quellor-draft-*)"
    rm -r fake quellor-draft-6.tmp old.before kernel.txt
}

# Two runs on one OUTPUT, by two names, take turns: both write it, and at no moment is it more open than it was, nor
# has it another mode or owner after them.
two_runs_on_one_output() {
    local first second owners=nobody:users status
    cp "$picture" old.png
    chmod 640 old.png
    if ((EUID == 0)); then chown "$owners" old.png; else owners=$(stat -c %U:%G old.png); fi
    touch polled
    (
        while [[ -e polled ]]; do stat -c %a old.png 2>/dev/null; done | sort -u >modes
    ) &
    local poller=$!
    (run --auto "$picture" old.png >first.log 2>&1) &
    first=$!
    # By another name, through a link.
    ln -sf old.png link.png
    (run --auto "$picture" ./link.png >second.log 2>&1) &
    second=$!
    wait "$first" || fail "the first of two runs on one OUTPUT failed: $(<first.log)"
    wait "$second" || fail "the second of two runs on one OUTPUT failed: $(<second.log)"
    rm polled
    wait "$poller"
    [[ -L link.png ]] || fail "a run through a link to OUTPUT put a file in the link's place"
    rm link.png
    grep -q "waiting for another run" first.log second.log || fail "two runs on one OUTPUT by two names took no turns"
    local mode
    while read -r mode; do
        ((8#$mode & ~8#640)) && fail "two runs on one OUTPUT made it $mode for a moment"
    done <modes
    [[ $(stat -c %a:%U:%G old.png) == "640:$owners" ]] || fail "two runs on one OUTPUT left it $(stat -c %a:%U:%G old.png)"
}

# SIGKILL to the host alone: the run says so in one line, and leaves the old file. SIGKILL to the run, alone or with
# its host, leaves no program that keeps its desktop.
killed_host() {
    local script host_process
    cp "$picture" old.png
    cp old.png old.kept
    run_as_script --auto large.png old.png
    script=$!
    host_process=$(host_of "$script") && wait_for_draft "$script" ||
        fail "the run ended before its host was killed: $(<stopped.log)"
    kill -KILL $host_process
    local status=0
    wait "$script" || status=$?
    ((status == 128 + 9)) && [[ $(<stopped.log) == 'quellor: the host was killed' ]] ||
        fail "a killed host ended the run with $status, saying: $(<stopped.log)"
    expect_no_keeper "when the run of a killed host had ended"
    cmp -s old.png old.kept && [[ -z $(find . -name '*.tmp') ]] ||
        fail "the killed host left old.png changed or a draft"

    # SIGKILL to the script alone: its host goes on, and the desktop's keeper ends soon after it. SIGKILL to the whole
    # run, which no trap sees: the keeper ends too. The run may have ended by then. The large picture keeps the host
    # running for seconds, where the sample's lasts half of one, which the polling of a loaded machine can miss.
    local who tries folder process
    for who in script group; do
        run_as_script --auto large.png old.png
        script=$!
        host_process=$(host_of "$script") || fail "the run ended before it was killed: $(<stopped.log)"
        if [[ $who == script ]]; then
            kill -KILL "$script" 2>/dev/null || true
        else
            # Its folder is left, and goes here.
            folder=$(for process in $(pgrep -s "$script"); do readlink "/proc/$process/fd/"*; done 2>/dev/null |
                grep -m 1 -o '^/.*/quellor-run\.[^/]*') || true
            kill -KILL -- "-$script" 2>/dev/null || true
            [[ -z $folder ]] || rm -rf "$folder"
        fi
        { wait "$script"; } 2>/dev/null || true
        while kill -0 $host_process 2>/dev/null; do sleep 0.02; done
        for ((tries = 0; tries < 500; tries++)); do
            [[ -n $(keepers) ]] || break
            sleep 0.02
        done
        expect_no_keeper "10 s after the host of a run whose $who was killed had ended"
    done
}

# A command whose output is shown only when it fails, as scripts/run's build: a stop that ends its shell while it
# runs leaves no log of that output behind.
quiet_log() {
    local output status=0 shell
    mkdir quiet
    output=$(TMPDIR=$PWD/quiet quietly sh -c 'echo said; exit 4' 2>&1) || status=$?
    [[ $status == 4 && $output == said ]] || fail "a quiet command that failed ended with $status and showed: $output"
    mkfifo quiet.started
    TMPDIR=$PWD/quiet setsid bash -c 'source "$1"; quietly sh -c "echo >quiet.started; exec sleep 30"' - \
        "$root/scripts/lib/common.sh" &
    shell=$!
    read -r <quiet.started
    kill -TERM -- "-$shell"
    wait "$shell" || true
    [[ -z $(ls -A quiet) ]] || fail "a stop during a quiet command left $(ls -A quiet)"
}

# Two builds at once of the folder under test: both find nothing to do and rewrite nothing, and neither waits for the
# programs that run from the folder meanwhile, as the tests do under the lock that scripts/test holds. One that would
# wait for them would wait for this test too, so it fails the test at once.
builds_at_once() {
    local folder=${host%/bin/*} before build builds=()
    before=$(stat -c %Y.%i "$host")
    for build in first second; do
        timeout 30 "$root/scripts/build" "${folder##*/}" quellor-host >"$build.log" 2>&1 &
        builds+=($!)
    done
    while kill -0 "${builds[0]}" 2>/dev/null || kill -0 "${builds[1]}" 2>/dev/null; do
        if grep -q 'waiting for the programs' first.log second.log; then
            kill "${builds[@]}" 2>/dev/null
            fail "a build would rewrite ${folder##*/}, which has changed since it was built: $(cat first.log second.log)"
        fi
        sleep 0.1
    done
    wait "${builds[0]}" || fail "the first build failed or waited: $(<first.log)"
    wait "${builds[1]}" || fail "the second build failed or waited: $(<second.log)"
    [[ $(stat -c %Y.%i "$host") == "$before" ]] || fail "a build with nothing to do rewrote the host"
}

# Starts the host in the background, as the one process that a signal to it reaches; $! is its process. SIGINT is not
# set aside for it, as a shell does for its background jobs, so that it meets the host as a terminal's Ctrl+C does.
start() {
    start_shared_processes
    cp "$picture" out.png
    env --default-signal=INT wine "$host" "$@" >/dev/null 2>host.errors &
}

# Waits up to 20 s for a file beside the output that the pattern matches.
wait_for() {
    local tries
    for ((tries = 0; tries < 2000; tries++)); do
        compgen -G "$1" >/dev/null && return
        sleep 0.01
    done
    fail "no $1 appeared"
}

scratch_files() {
    find "$WINEPREFIX/drive_c" -name '*_WVM_*.tmp'
}

# After a stop, the old OUTPUT is there byte for byte, and neither a draft nor a scratch file is left. The server
# removes what the process held a moment after it ends.
expect_nothing_left() {
    local moment=$1 tries
    cmp -s "$picture" out.png || fail "$moment: the old output was replaced"
    for ((tries = 0; tries < 200; tries++)); do
        [[ -z $(find . -name '*.tmp') && -z $(scratch_files) ]] && return
        sleep 0.01
    done
    fail "$moment: left $(find . -name '*.tmp') $(scratch_files)"
}

# Ctrl+C reaches the host from Wine as a console event whenever the process is sent SIGINT: in the filter, and in a
# dialog that holds the program's thread, it cancels the run with code 3. In the first hundredths of a second, before
# Wine takes the signal, the signal itself ends the process; after that, while Wine loads the host and before its
# code runs, the host takes it as well.
interrupted() {
    local status moment delay kills=0
    for delay in 0.01 0.015 0.02 0.025 0.03 0.04 0.05 0.06 0.08 0.1; do
        # With Wine's own errors, which tell why it ended where the host did not.
        WINEDEBUG=-all,err+all start --auto "$picture" out.png
        local process=$!
        sleep "$delay"
        kill -INT "$process"
        # Then as scripts/run goes on: it tells the host again each 0.2 s, and kills one that a SIGINT in Wine's first
        # moments left hung after 10 s.
        local tries start
        start=$(process_start "$process") || start=
        for ((tries = 0; tries < 50; tries++)); do
            running "$process" "$start" || break
            kill -INT "$process" 2>/dev/null || true
            sleep 0.2
        done
        ! running "$process" "$start" || kill -KILL "$process"
        status=0 && wait "$process" || status=$?
        ((status == 3 || status == 128 + 2 || status == 128 + 9)) ||
            fail "Ctrl+C $delay s after the start ended the run with $status, saying: $(<host.errors)"
        ((status != 128 + 9)) || ((++kills))
        expect_nothing_left "Ctrl+C $delay s after the start"
    done
    # That hang comes in about one early stop in a hundred, so two in one round come about once in 160 rounds, three
    # once in 5,000 and four once in 240,000; a host that needed the kill four times did not take its Ctrl-C.
    ((kills < 4)) || fail "Ctrl+C left the host running $kills times in 10"

    for moment in filter dialog; do
        if [[ $moment == filter ]]; then
            start --auto --memory 1 --record kernel.txt "$picture" out.png
        else
            start "$picture" out.png
        fi
        local process=$!
        wait_for 'quellor-draft-*.tmp'
        [[ $moment == filter ]] || sleep 1
        kill -INT "$process"
        status=0 && wait "$process" || status=$?
        ((status == 3)) || fail "$moment: Ctrl+C ended the run with $status: $(<host.errors)"
        [[ $(<host.errors) == *"cancelled; nothing was written"* ]] || fail "$moment: the host said $(<host.errors)"
        [[ ! -e kernel.txt ]] || fail "$moment: the recording was written"
        expect_nothing_left "Ctrl+C in the $moment"
    done
}

# A signal that Wine does not hand on kills the process outright; what the host would leave behind goes with it.
# Scratch files that an earlier run left, and that no live run holds, go at the next start.
killed() {
    local status moment
    for moment in start reading filter dialog; do
        [[ $moment == dialog ]] && start "$picture" out.png || start --auto --memory 1 "$picture" out.png
        local process=$!
        case $moment in
            start) sleep 0.05 ;;
            # The draft is marked for deletion by a call after the one that makes it, and Wine 8 has no way to make
            # it marked and take the mark back for the rename; a kill in between, which a loaded machine can stretch
            # to milliseconds, leaves it. This stop comes a moment later.
            reading) wait_for 'quellor-draft-*.tmp' && sleep 0.05 ;;
            filter) until [[ -n $(scratch_files) ]] || ! kill -0 "$process" 2>/dev/null; do sleep 0.005; done ;;
            dialog) wait_for 'quellor-draft-*.tmp' && sleep 1 ;;
        esac
        kill -TERM "$process"
        status=0 && wait "$process" || status=$?
        ((status != 0)) || fail "$moment: the run ended with 0 after SIGTERM"
        expect_nothing_left "SIGTERM at the $moment"
    done

    local temporary
    temporary=$(find "$WINEPREFIX/drive_c/users" -maxdepth 2 -name Temp | head -1)
    touch "$temporary/4242_100_WVM_0.tmp" "$temporary/other.tmp"
    run --auto "$picture" new.png >/dev/null 2>&1 || fail "a run after the stale scratch file failed"
    [[ ! -e $temporary/4242_100_WVM_0.tmp && -e $temporary/other.tmp ]] ||
        fail "the stale scratch file stayed, or another file went: $(ls "$temporary")"
}

case $test in
    side-by-side) side_by_side ;;
    late-start) late_start ;;
    replaced-files) replaced_files ;;
    stops-interrupt) make_large_picture && stops_at_every_moment INT ;;
    stops-terminate) make_large_picture && stops_at_every_moment TERM ;;
    stops-hang-up) make_large_picture && stops_at_every_moment HUP ;;
    stops-late) late_stop && outcomes_at_the_renames ;;
    stops-killed) make_large_picture && killed_host && quiet_log ;;
    two-runs) two_runs_on_one_output ;;
    builds-at-once) builds_at_once ;;
    interrupted) interrupted ;;
    killed) killed ;;
    *) fail "there is no test $test" ;;
esac

#!/usr/bin/env bash
# Windows test programs as ctest runs them, on a private desktop of this test's own.
#
#     private-desktop.sh TEST TEST_PROGRAM
#
# TEST is after-idle, time-limit, address-space, descriptors, stops or callback-fault. TEST_PROGRAM is a Windows test
# program, and for callback-fault the program whose callbacks end in exceptions.
source "$(dirname "$0")/../../scripts/lib/common.sh"
without_address_randomisation "$0" "$@"
source "$root/scripts/lib/desktops.sh"
close_other_descriptors

test=$1
program=$2
wrapper=$root/scripts/lib/wine-on-free-desktop

if [[ $test != descriptors && $test != stops ]]; then
    start_desktops 1
    cd "$QUELLOR_DESKTOPS"
fi

# Milliseconds since the start of the epoch.
now() {
    local microseconds=${EPOCHREALTIME/[.,]/}
    echo $((microseconds / 1000))
}

# PATTERN: the processes of the desktop's prefix whose command line matches it.
processes_of_desktop() {
    local process
    for process in $(pgrep -f "$1"); do
        if tr '\0' '\n' <"/proc/$process/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$QUELLOR_DESKTOPS/1/prefix"; then
            echo "$process"
        fi
    done
}

# A program fails, and the wrapper or the program says why, after an exception leaves one of its callbacks, which
# Wine would go past; one that throws and catches inside its window procedure passes.
callback_fault() {
    local fault output status
    # The exit code, and what the output holds.
    local -A expected=([trap]='3 The program faulted: exception C000001D at '
        [access]='3 The program faulted: exception C0000005 at ' [timer]='3 The program faulted: exception C0000005 at '
        [throw]='1 callback_fault.exe went on after an exception inside a callback' [caught]='0 The window was made.')
    for fault in "${!expected[@]}"; do
        status=0
        output=$("$wrapper" "$program" "$fault") || status=$?
        [[ $status == "${expected[$fault]%% *}" && $output == *"${expected[$fault]#* }"* ]] ||
            fail "after a $fault in a callback the wrapper ended with $status: $output"
    done
}

# After two idle seconds, in which Wine would have closed the desktop's window, a program runs and then another at
# once. The first one's output ends when its program does, and not only once the desktop is idle again, and neither
# program starts a window of its own for the desktop.
after_idle() {
    local windows
    windows=$(processes_of_desktop "explorer.exe /desktop")
    [[ $windows ]] || fail "the desktop has no window"
    sleep 2
    mkfifo output
    "$wrapper" "$program" --gtest_list_tests >output 2>&1 &
    local first=$!
    { cat >first.txt && now >first.ended; } <output &
    local reader=$!
    wait "$first" || fail "the first program failed: $(<first.txt)"
    "$wrapper" "$program" --gtest_list_tests >second.txt 2>&1 || fail "the second program failed: $(<second.txt)"
    local second_ended
    second_ended=$(now)
    wait "$reader"
    (($(<first.ended) < second_ended)) ||
        fail "the first program's output ended $(($(<first.ended) - second_ended)) ms after the second program"
    [[ $(<first.txt) == *.* ]] || fail "the first program said: $(<first.txt)"
    local now_windows
    now_windows=$(processes_of_desktop "explorer.exe /desktop")
    [[ $now_windows == "$windows" ]] || fail "the desktop's window was started anew: $windows, then $now_windows"
}

# A program that runs past its time limit is photographed and ended, and the wrapper says so.
time_limit() {
    local notepad=$QUELLOR_DESKTOPS/1/prefix/drive_c/windows/notepad.exe output status=0
    output=$(QUELLOR_TIME_LIMIT=1 "$wrapper" "$notepad") || status=$?
    ((status == 1)) || fail "the wrapper ended with $status: $output"
    [[ $output =~ 'The test hung, and was ended after 1 s. Its screen: '(.*)$ ]] ||
        fail "the wrapper did not say that the program hung: $output"
    [[ -s ${BASH_REMATCH[1]} ]] || fail "there is no screenshot ${BASH_REMATCH[1]}"
    [[ -z $(processes_of_desktop notepad.exe) ]] || fail "the program went on"
}

# scripts/desktop runs anew in an address space laid out without randomisation, with the arguments and the input that
# it was given, also when bash starts it by a name without a slash; where the system refuses that, it goes on as it
# is, and says so.
address_space() {
    local setarch machine output
    setarch=$(command -v setarch)
    machine=$(uname -m)
    cd "$root/scripts"
    # With randomisation, as a script is started from a shell.
    output=$("$setarch" "$machine" bash desktop bash -c 'cat /proc/self/personality; printf "[%s]" "$@"; cat' - \
        'a  b' '' <<<input 2>&1) || fail "scripts/desktop failed: $output"
    [[ $output == $'00040000\n[a  b][]input' ]] || fail "scripts/desktop, started as \"bash desktop\", gave: $output"
    mkdir "$QUELLOR_DESKTOPS/refusing"
    printf '#!/bin/sh\necho "setarch: failed to set personality: Operation not permitted" >&2\nexit 1\n' \
        >"$QUELLOR_DESKTOPS/refusing/setarch"
    chmod +x "$QUELLOR_DESKTOPS/refusing/setarch"
    output=$(PATH=$QUELLOR_DESKTOPS/refusing:$PATH "$setarch" "$machine" bash desktop cat /proc/self/personality 2>&1) ||
        fail "scripts/desktop failed where randomisation cannot be turned off: $output"
    [[ $output == $'quellor: this system does not let a program turn off address randomisation'*$'\n00000000' ]] ||
        fail "where randomisation cannot be turned off, scripts/desktop gave: $output"
}

# PATH: the processes that hold it open, with their names.
holders() {
    local descriptor process
    for descriptor in $(find /proc/[0-9]*/fd -lname "$1" 2>/dev/null); do
        process=${descriptor#/proc/}
        process=${process%%/*}
        echo "$process $(cat "/proc/$process/comm" 2>/dev/null)"
    done
}

# A pipe that the caller holds as its output and as another descriptor while the desktops start ends as soon as the
# caller closes it, and not only with the desktops, which the X server, the window manager or the prefix's server
# would otherwise hold it for. And the end of the desktops waits for them alone: a script that leaves a program of
# its own in the background ends at once.
descriptors() {
    local folder reader
    folder=$(mktemp -d)
    mkfifo "$folder/pipe"
    cat "$folder/pipe" >/dev/null &
    reader=$!
    start_desktops 1 >"$folder/pipe" 2>&1 7>&1
    local tries=0
    while running "$reader" && ((tries++ < 100)); do sleep 0.01; done
    ! running "$reader" || fail "the desktop holds the caller's pipe: $(holders "$folder/pipe" | tr '\n' ' ')"

    # shellcheck disable=SC2016
    bash -c '
        source "$1/scripts/lib/common.sh"
        source "$root/scripts/lib/desktops.sh"
        start_desktops 1
        sleep 30 >/dev/null 2>&1 &
        echo $! >"$2/left"
        echo "${EPOCHREALTIME/[.,]/}" >"$2/ending"' - "$root" "$folder"
    local taken=$(($(now) - $(<"$folder/ending") / 1000)) left
    read -r left <"$folder/left"
    kill "$left" 2>/dev/null || true
    ((taken < 10000)) || fail "a script's end waited $((taken / 1000)) s for a program that it left running"
    rm -rf "$folder"
}

# A stop ends scripts/desktop with 128 + the signal and says nothing, in the moment that it runs itself anew without
# address randomisation and while its desktop starts; one that comes while the desktop is ended lets that end. Either
# way no process of the desktop goes on and no folder of it stays, nor does one of its prefix that outlives the server
# in a session of its own, as a Windows program does that was starting as the server ended. In a cache of its own,
# which only needs the prefix that desktops are copied from.
stops() {
    local own pristine
    own=$(mktemp -d "$cache/wine/stops.XXXXXX")
    trap "rm -rf ${own@Q}" EXIT
    pristine=$(pristine_prefix)
    [[ -d $pristine ]] || with_cache_lock make_pristine_prefix
    mkdir "$own/wine"
    cp -al "$pristine" "$own/wine/"
    local signal delay script status
    for signal in INT TERM; do
        for delay in 0 0.01 0.02 0.3 1 ended; do
            rm -f "$own/ran"
            QUELLOR_CACHE=$own setsid env --default-signal=INT setarch "$(uname -m)" \
                "$root/scripts/desktop" touch "$own/ran" >"$own/said" 2>&1 &
            script=$!
            if [[ $delay == ended ]]; then
                until [[ -e $own/ran ]] || ! kill -0 "$script" 2>/dev/null; do sleep 0.005; done
            else
                sleep "$delay"
            fi
            kill "-$signal" -- "-$script" 2>/dev/null || true
            status=0 && wait "$script" || status=$?
            [[ $status == $((128 + $(kill -l "$signal"))) || ($status == 0 && -e $own/ran) ]] && [[ ! -s $own/said ]] ||
                fail "SIG$signal to the group at $delay ended scripts/desktop with $status, saying: $(<"$own/said")"
            [[ -z $(compgen -G "$own/wine/desktops.*") ]] || fail "SIG$signal to the group at $delay left a folder"
            left_after "SIG$signal to the group at $delay"
        done
    done
    QUELLOR_CACHE=$own "$root/scripts/desktop" setsid --fork sleep 60 >"$own/said" 2>&1 ||
        fail "scripts/desktop failed: $(<"$own/said")"
    left_after "a program of the prefix in a session of its own"
}

# WHAT: fails if a process of the stops' cache is still there after a moment, in which a process that the end of the
# desktop has ended may still be ending.
left_after() {
    local tries=0 left
    while left=$(grep -lsz -F "$own/wine" /proc/[0-9]*/environ) && ((tries++ < 200)); do sleep 0.01; done
    [[ -z $left ]] || fail "$1 left processes: $left"
}

case $test in
    callback-fault) callback_fault ;;
    after-idle) after_idle ;;
    time-limit) time_limit ;;
    address-space) address_space ;;
    descriptors) descriptors ;;
    stops) stops ;;
    *) fail "there is no test $test" ;;
esac

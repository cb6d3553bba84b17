#!/usr/bin/env bash
# The host as scripts/run starts it, in a prefix of its own with no server running yet.
#
#     host-under-wine.sh TEST HOST_PROGRAM
#
# TEST is side-by-side or replaced-files.
source "$(dirname "$0")/../../scripts/lib/common.sh"
source "$root/scripts/lib/desktops.sh"
source "$root/scripts/lib/host.sh"

test=$1
host=$2
picture=$(dirname "$host")/../sample/sharp.png

mkdir -p "$cache/wine"
work=$(mktemp -d "$cache/wine/host-under-wine.XXXXXX")
finish() {
    WINEPREFIX=$work/prefix wineserver --kill 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
export WINEPREFIX=$work/prefix
unset DISPLAY
copy_prefix "$WINEPREFIX"
printf '\n[Software\\\\Wine\\\\Drivers]\n"Graphics"="null"\n' >>"$WINEPREFIX/user.reg"
mkdir "$work/files"
cd "$work/files"

# As scripts/run does it.
run() {
    start_shared_processes
    run_host "$host" "$@"
}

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

# A replaced file keeps its mode, and writing over a symbolic link replaces the file that it names. A new file has
# the mode of any other.
replaced_files() {
    local output
    mkdir folder
    cp "$picture" folder/old.png
    cp "$picture" kernel.txt
    chmod 640 folder/old.png
    chmod 604 kernel.txt
    ln -s folder/old.png link.png
    output=$(run --auto --record kernel.txt "$picture" link.png 2>&1) || fail "the run failed: $output"
    [[ -L link.png && $(readlink link.png) == folder/old.png ]] || fail "the link was replaced"
    ! cmp -s "$picture" folder/old.png || fail "the file that the link names was not written"
    [[ $(stat -c %a folder/old.png) == 640 && $(stat -c %a kernel.txt) == 604 ]] ||
        fail "modes $(stat -c %a folder/old.png) and $(stat -c %a kernel.txt) instead of 640 and 604"
    [[ $(head -c 4 kernel.txt) == actV ]] || fail "the recording was not written"

    output=$(run --auto "$picture" new.png 2>&1) || fail "the run failed: $output"
    [[ $(stat -c %a new.png) == $(touch newer && stat -c %a newer) ]] || fail "a new file has mode $(stat -c %a new.png)"

    [[ -z $(find . -name '*.tmp') ]] || fail "a draft stayed: $(find . -name '*.tmp')"
}

case $test in
    side-by-side) side_by_side ;;
    replaced-files) replaced_files ;;
    *) fail "there is no test $test" ;;
esac

# Runs quellor-host.exe under Wine as a user's own program. Sourced, not run; needs desktops.sh.

# Under Wine, a file that the host writes gets the mode of a new file, and a Windows program can neither learn nor set
# the group's permissions apart from the owner's: Wine maps the owner's rights onto both. So the inode and mode of
# every file that an argument names, through its links, are noted before a run, and the mode goes back on each that
# has a new inode after it: the host replaces OUTPUT and the file of --record, and leaves what it reads as it was.
# That needs no knowledge of the host's options, and holds for a run that fails after replacing one file.
declare -A noted_files=()

note_files() {
    local argument real
    noted_files=()
    for argument; do
        if real=$(realpath -e -- "$argument" 2>/dev/null) && [[ -f $real ]]; then
            noted_files[$real]=$(stat -c '%i %a' -- "$real")
        fi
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

# HOST ARGUMENT...: answers the host's exit code.
run_host() {
    local host=$1 status=0
    shift
    refuse_links_to_nothing "$@" || return 1
    note_files "$@"
    wine "$host" "$@" || status=$?
    put_back_modes
    return "$status"
}

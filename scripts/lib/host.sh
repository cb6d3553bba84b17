# Runs quellor-host.exe under Wine as a user's own program. Sourced, not run; needs desktops.sh.

# Under Wine, a file that the host writes gets the mode of a new file, and a Windows program can neither learn nor set
# the group's permissions apart from the owner's: Wine maps the owner's rights onto both. So the modes of the files
# that a run replaces are noted before it, and put back after it, on the files that links name.
declare -A replaced_modes=()

note_mode() {
    local real
    if real=$(realpath -e -- "$1" 2>/dev/null) && [[ -f $real ]]; then
        replaced_modes[$real]=$(stat -c %a -- "$real")
    fi
}

# OUTPUT, and the file of --record.
note_modes_of_outputs() {
    local files=()
    while (($# > 0)); do
        case $1 in
            --record) if (($# > 1)); then note_mode "$2" && shift; fi ;;
            --play | --mode | --select | --memory | --brightness) if (($# > 1)); then shift; fi ;;
            -*) ;;
            *) files+=("$1") ;;
        esac
        shift
    done
    if ((${#files[@]} == 2)); then note_mode "${files[1]}"; fi
}

# HOST ARGUMENT...: answers the host's exit code.
run_host() {
    local host=$1 status=0 real
    shift
    replaced_modes=()
    note_modes_of_outputs "$@"
    wine "$host" "$@" || status=$?
    if ((status == 0)); then
        for real in "${!replaced_modes[@]}"; do
            if [[ -f $real ]]; then chmod "${replaced_modes[$real]}" -- "$real"; fi
        done
    fi
    return "$status"
}

# Installing, downloading and unpacking Debian's packages. Sourced, not run.

packages=(
    build-essential ccache cmake dpkg-dev git nasm ninja-build pkgconf python3
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev librsvg2-bin
    googletest libgmock-dev libfftw3-dev libpng-dev libtbb-dev
    clang-format clang-tidy
    wine wine64 xvfb xdotool x11-apps openbox libxtst-dev fonts-dejavu-core fonts-liberation fonts-wine
)

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

missing_packages() {
    comm -23 <(printf '%s\n' "$@" | sort) \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' "$@" 2>/dev/null |
            sed -n 's/^installed //p' | sort -u)
}

# install_packages PACKAGE...: installs those of them that are missing.
install_packages() {
    local missing
    mapfile -t missing < <(missing_packages "$@")
    ((${#missing[@]})) || return 0
    say "installing ${missing[*]}"
    ((EUID == 0)) || sudo -v
    quietly as_root apt-get update || say "some package lists could not be updated; trying with the others"
    # Another install on the machine holds dpkg's lock meanwhile: wait for it rather than fail.
    quietly as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
        -o DPkg::Lock::Timeout=900 "${missing[@]}"
}

# Runs apt-get or apt-cache on our own package lists, which leaves the system's lists alone.
private_apt() {
    "$1" -o Dir::Etc::sourcelist="$cache/apt/sources.list" -o Dir::Etc::sourceparts="$cache/apt/sources.list.d" \
        -o Dir::State::lists="$cache/apt/lists" -o Dir::Cache="$cache/apt/cache" -o APT::Sandbox::User=root "${@:2}"
}

# Derives lists of binary and source packages from the machine's own sources.
update_private_lists() {
    [[ ${private_lists_updated:-} ]] && return
    say "reading the lists of source packages"
    rm -rf "$cache/apt/sources.list.d"
    mkdir -p "$cache"/apt/{sources.list.d,lists/partial,cache}
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f $file ]] && sed 's/^Types:.*/Types: deb deb-src/' "$file" >"$cache/apt/sources.list.d/${file##*/}"
    done
    { cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true; } |
        sed -n 's/^deb \(.*\)/&\ndeb-src \1/p' >"$cache/apt/sources.list"
    # Foreign repositories often have no sources; what matters shows when a package is fetched.
    private_apt apt-get update >/dev/null 2>&1 || true
    private_lists_updated=1
}

# fetch_newest VERB LISTING PACKAGE: "apt-get VERB" into the current folder. A listed version may no longer be
# served, so the versions that "apt-cache LISTING" names are tried newest first.
fetch_newest() {
    local version
    for version in $(private_apt apt-cache "$2" "$3" | sed -n 's/^Version: //p' | sort -ruV); do
        private_apt apt-get "$1" "$3=$version" >/dev/null 2>&1 && return
    done
    fail "could not download $3"
}

# Unpacks a source package as $cache/sources/PACKAGE.
fetch_source() {
    local target=$cache/sources/$1
    [[ -d $target ]] && return
    update_private_lists
    say "downloading the source of $1"
    rm -rf "$target.partial"
    mkdir -p "$target.partial"
    (cd "$target.partial" && fetch_newest source showsrc "$1")
    mv "$target.partial"/*/ "$target"
    rm -rf "$target.partial"
}

# The three photographs, free of copyright, that tests, benchmarks and the sample run shake and deblur.
fetch_photographs() {
    local target=$cache/photographs
    [[ -d $target ]] && return
    update_private_lists
    say "downloading the test photographs"
    rm -rf "$target.partial"
    mkdir -p "$target.partial/photographs"
    (
        cd "$target.partial"
        fetch_newest download show python3-skimage
        dpkg-deb -x ./*.deb package
        cp package/usr/lib/python3/dist-packages/skimage/data/{camera,astronaut,coffee}.png photographs
    )
    mv "$target.partial/photographs" "$target"
    rm -rf "$target.partial"
}

# Recipes for the libraries that Debian does not ship in the form we link. Sourced, not run.
#
# Each library is installed once into a folder of the cache whose name holds a digest of its recipe, its source
# version and the compiler, and is linked into build/dependencies, where CMake looks for it.

cmake_install() {
    local source=$1 prefix=$2
    cmake -S "$source" -B . -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_INSTALL_LIBDIR=lib "${@:3}"
    cmake --build . --target install
}

cross_install() {
    cmake_install "$@" --toolchain "$root/cmake/mingw-w64.cmake" -DBUILD_SHARED_LIBS=OFF
}

# The configure script picks the instruction set at run time; FFTW's CMake build would demand AVX2 everywhere.
recipe_fftw() {
    "$1/configure" --prefix="$2" --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
        --enable-float --enable-sse2 --enable-avx --enable-avx2 --enable-threads --with-combined-threads \
        --with-our-malloc --disable-fortran --disable-doc --disable-maintainer-mode
    make -j"$(nproc)"
    make install
}

recipe_tbb() {
    cross_install "$@" -DTBB_TEST=OFF -DTBB_STRICT=OFF -DTBBMALLOC_BUILD=OFF -DTBB_ENABLE_IPO=OFF \
        -DTBB_DISABLE_HWLOC_AUTOMATIC_SEARCH=ON
    # Its export directives would become exports of the module.
    x86_64-w64-mingw32-objcopy --remove-section=.drectve "$2"/lib/libtbb*.a
}

# ThreadSanitizer reports false races unless it sees the scheduler's own synchronisation.
recipe_tbb_tsan() {
    cmake_install "$@" -DTBB_TEST=OFF -DTBB_STRICT=OFF -DTBBMALLOC_BUILD=OFF -DTBB_SANITIZE=thread \
        -DTBB_DISABLE_HWLOC_AUTOMATIC_SEARCH=ON
}

recipe_png() {
    cross_install "$@" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
}

# Only what the host reads and writes: zlib's Deflate, the built-in LZW and PackBits, and JPEG through the libjpeg
# that the host links, without tools or documents.
recipe_tiff() {
    local jpeg=$root/build/dependencies/jpeg
    cross_install "$@" -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF -Dcxx=OFF -Dzlib=ON \
        -Djpeg=ON -DJPEG_INCLUDE_DIR="$jpeg/include" -DJPEG_LIBRARY="$jpeg/lib/libjpeg.a" -Dold-jpeg=OFF \
        -Dlibdeflate=OFF -Djbig=OFF -Dlerc=OFF -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF -Dpixarlog=OFF -Dccitt=OFF \
        -Dthunder=OFF -Dnext=OFF -Dlogluv=OFF -Dmdi=OFF -Dsphinx=OFF
}

# The SIMD routines are written for nasm; without them reading takes twice as long and writing three times. Without
# arithmetic coding, which few readers take, the bits of a file bound the pixels that it can code. Its own
# install rules would take a relative library folder as one in the build tree.
recipe_jpeg() {
    cross_install "$@" -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_ARITH_DEC=OFF -DWITH_ARITH_ENC=OFF \
        -DWITH_SIMD=ON -DREQUIRE_SIMD=ON -DCMAKE_ASM_NASM_COMPILER=nasm -DCMAKE_INSTALL_LIBDIR="$2/lib"
}

recipe_googletest() {
    cross_install "$@"
}

recipe_benchmark() {
    cross_install "$@" -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_WERROR=OFF -DHAVE_STD_REGEX=ON \
        -DHAVE_STEADY_CLOCK=ON -DGENERIC_LIB_VERSION=1 -DGENERIC_LIB_SOVERSION=1  # Debian leaves these to the caller.
}

build_library() {
    local name=$1 source=$2 prefix=$3
    [[ -f $prefix/complete ]] && return
    say "building $name"
    rm -rf "$prefix"
    mkdir -p "$prefix/build"
    cd "$prefix/build"
    quietly "recipe_$name" "$source" "$prefix"
    cd "$root"
    rm -rf "$prefix/build"
    touch "$prefix/complete"
}

# provide_library NAME SOURCE_FOLDER VERSION
provide_library() {
    local digest
    digest=$({
        declare -f "recipe_$1" cmake_install cross_install
        echo "$3"
        x86_64-w64-mingw32-g++-posix --version
    } | sha256sum | cut -c1-12)
    local prefix=$cache/libraries/$1-$digest
    [[ -f $prefix/complete ]] || with_cache_lock build_library "$1" "$2" "$prefix"
    ln -sfn "$prefix" "$root/build/dependencies/$1"
}

# provide_from_source NAME SOURCE_PACKAGE
provide_from_source() {
    provide_library "$1" "$cache/sources/$2" "$(head -n 1 "$cache/sources/$2/debian/changelog")"
}

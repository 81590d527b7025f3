# Shared by the project's commands, which set Root to the project's folder first.

# What it takes to build the program, show it, and run the example.
RunPackages=(g++ cmake ninja-build qt6-base-dev qt6-qpa-plugins fonts-liberation
    timgm6mb-soundfont fluid-soundfont-gs)
TestPackages=("${RunPackages[@]}" clang-format libgtest-dev libgmock-dev libfluidsynth-dev
    fluid-soundfont-gm xvfb xauth)

# Installs those of the named Debian packages that are missing.
install_missing() {
    local Missing=() Package
    for Package; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$Package" 2>/dev/null) == installed ]] ||
            Missing+=("$Package")
    done
    ((${#Missing[@]} > 0)) || return 0

    echo "Installing ${Missing[*]}"
    local Apt=(env DEBIAN_FRONTEND=noninteractive apt-get -qq)
    ((EUID == 0)) || Apt=(sudo "${Apt[@]}")
    "${Apt[@]}" update
    "${Apt[@]}" install -y --no-install-recommends "${Missing[@]}"
}

# build FOLDER TARGET [CMAKE_OPTION...]
build() {
    cmake -S "$Root" -B "$Root/$1" -G Ninja --log-level=WARNING "${@:3}" >/dev/null
    cmake --build "$Root/$1" --target "$2"
}

# setup.sh --- shared by ./run and ./test: installs the Debian packages that are
# missing, then configures and builds into build/. Safe to run again; quick when
# nothing changed. Sourced, not run.

KAVREL_PACKAGES=(
  cmake ninja-build g++ pkg-config
  lld # links kavrrun with the functions a run executes side by side
  qt6-base-dev qt6-base-dev-tools libqt6network6 libqt6printsupport6
  libpugixml-dev libgif-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  locales # the locale sources the engine tests make a Dutch locale from
  fonts-dejavu-core fonts-liberation2 qt6-translations-l10n
)

kavrel_install_packages() {
  local missing=()
  local p
  for p in "${KAVREL_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" || return 1
}

kavrel_build() {
  local root="$1"
  local build="$root/build"
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo || return 1
  fi
  cmake --build "$build" --parallel "${KAVREL_JOBS:-$(nproc)}" || return 1
}

# The file named on the command line as a full path, a relative name taken from the folder the
# command was started in (./run changes into the program folder before it starts Kavrel). The
# file need not exist: Kavrel says so itself.
kavrel_file_argument() {
  if [ -n "$1" ]; then
    realpath -m -- "$1"
  fi
}

# The Debian (or Ubuntu) packages that playing and testing need, and how
# they are installed: only those missing, named before apt-get installs
# them, with sudo when not root. Sourced by ./play, ./run-tests and .ci/run.

# Building and playing the game. Without libedit-dev it still builds, with
# plain line reading.
play_packages=(cmake g++ make pkg-config libedit-dev)

# Every test, on every edition.
test_packages=(
  "${play_packages[@]}"
  libgtest-dev googletest  # unit tests (googletest: its sources, for Windows)
  python3 python3-pexpect python3-pyte  # pseudo-terminal tests
  locales               # their run in a locale made with localedef
  man-db groff-base     # the manual page check
  dpkg-dev file lintian  # the Debian package and its check
  debhelper build-essential  # the Debian source package's build (dpkg-buildpackage
                        # refuses to start without build-essential)
  git zip diffoscope-minimal  # the release, and why two releases differ
  valgrind strace time  # memcheck sessions; the benchmark
  clang                 # sanitizers and libFuzzer
  emscripten terser nodejs chromium  # the web edition and its browser tests
  firefox-esr webkit2gtk-driver xvfb python3-gi gir1.2-webkit2-4.1  # the other engines
  g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64  # the Windows edition
  wine64-preloader      # without it Wine now and then fails to start
  librsvg2-bin icoutils  # its icon (and the desktops' icons), the check of its resources
  nsis                  # its installer
  desktop-file-utils appstream  # the checks of the desktop entry and the metainfo
)

missing_packages() { # PACKAGE...: those not installed
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' ||
      echo "$package"
  done
}

# install_packages PACKAGE...: installs those that are missing. The package
# lists are fetched first where there are none, where they are a day old, or
# where a package is not in them. A package the archive does not have at all
# is named and left out when it is libedit-dev (the game then reads plain
# lines); any other stops.
install_packages() {
  local missing as_root=() package
  command -v dpkg-query >/dev/null && command -v apt-get >/dev/null || {
    echo "Not a Debian or Ubuntu system: install these (or your system's" \
      "equivalents) yourself: $*" >&2
    return 0
  }
  mapfile -t missing < <(missing_packages "$@")
  ((${#missing[@]})) || return 0
  if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || {
      echo "To install ${missing[*]}, run this as root or install sudo." >&2
      return 1
    }
    as_root=(sudo)
  fi
  echo "Installing with apt-get: ${missing[*]}"
  local apt_get=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
  local update=
  [[ -n $(find /var/lib/apt/lists -maxdepth 1 -name '*_Packages*' -mtime -1 \
    2>/dev/null | head -n 1) ]] || update=yes
  for package in "${missing[@]}"; do
    apt-cache show "$package" >/dev/null 2>&1 || update=yes
  done
  if [[ -n $update && -z ${packages_updated:-} ]]; then
    "${apt_get[@]}" update -q </dev/null || return 1
    packages_updated=yes
  fi
  local available=()
  for package in "${missing[@]}"; do
    if apt-cache show "$package" >/dev/null 2>&1; then
      available+=("$package")
    elif [[ $package == libedit-dev ]]; then
      echo "libedit-dev is not to be had here: the game reads plain lines."
    else
      echo "The package $package is not to be had here." >&2
      return 1
    fi
  done
  ((${#available[@]})) || return 0
  "${apt_get[@]}" install -y -q --no-install-recommends "${available[@]}" </dev/null
}

# All that the tests need: the packages, the sanitizers' runtime of the
# clang that is installed, and npm for the browser tests' drivers (the
# nodejs package may or may not bring it).
install_test_packages() {
  install_packages "${test_packages[@]}" || return 1
  local clang_major
  clang_major=$(clang -dumpversion | cut -d. -f1)
  install_packages "libclang-rt-$clang_major-dev" || return 1
  command -v npm >/dev/null || install_packages npm
}

#!/usr/bin/env bash
# The project on a fresh Debian 12, as a newcomer and a Debian maintainer
# meet it. From this machine's own apt sources, mmdebstrap makes a Debian 12
# root with nothing but its important packages (kept as a tarball in
# WORK-DIR and made again only when it is gone); each step below unpacks
# a fresh copy of it:
#
# 1. The README's play command, as root in a copy of the sources: it must
#    install what it needs, build and start the game, which answers `quit`.
# 2. The Debian source package (tests/debian/debian/) built with only its
#    Build-Depends installed (mk-build-deps, as sbuild installs them; no
#    Python there), tests included (dpkg-buildpackage -us -uc -b), then
#    lintian, which must find no error and no warning.
# 3. The README's test command, as root in a clone of the current commit
#    made with the root's own git (installed first, as a newcomer does): it
#    must install what it needs and pass every test, none skipped.
#
# Needs root (chroot, mounts), mmdebstrap, devscripts and equivs; the first
# two steps take about 10 minutes on a quiet 2-core machine, the third about
# 12 on 15 cores (longer on fewer). Not run by CI: by hand before a release
# (doc/releasing.md). The whole log is WORK-DIR/fresh-machine.log.
#
#   tools/fresh-machine.sh [WORK-DIR [STEP...]]
#
# WORK-DIR is build-fresh by default; the STEPs (play, package, tests) are
# all three by default.
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
work=$(mkdir -p "${1:-$source/build-fresh}" && cd "${1:-$source/build-fresh}" && pwd)
steps=" ${*:2} "
[[ $steps != "  " ]] || steps=" play package tests "
log=$work/fresh-machine.log
: >"$log"

fail() { echo "fresh machine: $*" >&2; exit 1; }
say() { echo "fresh machine: $*" | tee -a "$log"; }
[[ $(id -u) -eq 0 ]] || fail "run as root: it makes chroots"
missing=()
command -v mmdebstrap >/dev/null || missing+=(mmdebstrap)
command -v mk-build-deps >/dev/null || missing+=(devscripts)
command -v equivs-build >/dev/null || missing+=(equivs)
((${#missing[@]} == 0)) || fail "install the Debian packages: ${missing[*]}"
sources=/etc/apt/sources.list.d/debian.sources
[[ -f $sources ]] || sources=/etc/apt/sources.list

version=$(sed -n 's/^project(kings-dungeon VERSION \([0-9.]*\).*/\1/p' \
  "$source/CMakeLists.txt")

tarball=$work/debian-12.tar
if [[ ! -f $tarball ]]; then
  say "making a Debian 12 root with mmdebstrap (a few minutes)"
  # (mmdebstrap makes a tarball of a name that ends in .tar)
  mmdebstrap --variant=important bookworm "$work/part.tar" "$sources" >>"$log" 2>&1 ||
    fail "mmdebstrap failed (log: $log)"
  mv "$work/part.tar" "$tarball"
fi

# A fresh root in WORK-DIR/NAME, with the kernel's file systems, the
# machine's name servers, and the sources (as in the working tree, without
# build folders) in /src/kings-dungeon-VERSION, unless the step clones them.
mounted=()
clean_up() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${mounted[i]}" 2>/dev/null || true
  done
  mounted=()
}
trap clean_up EXIT
fresh_root() { # NAME [no-sources]: sets root
  local fs
  root=$work/$1
  clean_up
  rm -rf "$root"
  mkdir -p "$root"
  tar -xf "$tarball" -C "$root"
  for fs in proc sys dev dev/pts dev/shm; do
    mount --bind "/$fs" "$root/$fs"
    mounted+=("$root/$fs")
  done
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  tree=$root/src/kings-dungeon-$version
  mkdir -p "$root/src"
  [[ ${2:-} != no-sources ]] || return 0
  mkdir -p "$tree"
  (cd "$source" && git ls-files -z --cached --others --exclude-standard |
    tar --null --ignore-failed-read -T - -c) | tar -x -C "$tree"
}
in_root() { # ROOT COMMAND [VARIABLE=VALUE...]: a login's bare environment, in the sources
  chroot "$1" env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "${@:3}" \
    bash -c "cd /src/kings-dungeon-$version && $2"
}

# 1. The play command, copied from the README.
if [[ $steps == *" play "* ]]; then
play=$(grep -m1 -x '\./play' "$source/README.md") || fail "the README shows no ./play"
fresh_root play
say "running the README's play command: $play"
start=$SECONDS
in_root "$root" "printf 'quit\n' | $play" >"$work/play.out" 2>&1 || {
  tail -n 40 "$work/play.out"
  fail "the play command failed (output: $work/play.out)"
}
cat "$work/play.out" >>"$log"
grep -q '^Installing with apt-get: ' "$work/play.out" ||
  fail "the play command did not say what it installs"
grep -qx 'Welcome Adventurer!! ' "$work/play.out" ||
  fail "the game did not start (output: $work/play.out)"
say "the play command installed, built and played in $((SECONDS - start)) s:" \
  "$(grep '^Installing with apt-get: ' "$work/play.out")"
fi

# 2. The Debian source package with only its Build-Depends.
if [[ $steps == *" package "* ]]; then
fresh_root package
cp -R "$source/tests/debian/debian" "$tree/debian"
(cd "$root/src" && mk-build-deps "$tree/debian/control") >>"$log" 2>&1 ||
  fail "mk-build-deps failed (log: $log)"
say "installing only the Build-Depends: $(dpkg-deb -f "$root"/src/kings-dungeon-build-deps_*.deb Depends)"
start=$SECONDS
in_root "$root" "apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
  --no-install-recommends ../kings-dungeon-build-deps_*_all.deb" >>"$log" 2>&1 ||
  fail "the Build-Depends did not install (log: $log)"
in_root "$root" "! command -v python3" >/dev/null ||
  fail "Python came with the Build-Depends: the build would not show that it needs none"
say "building the package with its tests: dpkg-buildpackage -us -uc -b"
in_root "$root" "DEB_BUILD_OPTIONS=parallel=2 dpkg-buildpackage -us -uc -b" \
  >"$work/package.out" 2>&1 || {
  tail -n 60 "$work/package.out"
  fail "dpkg-buildpackage failed (output: $work/package.out)"
}
cat "$work/package.out" >>"$log"
passed=$(grep -E '^100% tests passed, 0 tests failed out of [1-9]' "$work/package.out") ||
  fail "the package's build ran no tests, or not all passed (output: $work/package.out)"
say "built in $((SECONDS - start)) s, tests included: $passed"
in_root "$root" "DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
  --no-install-recommends lintian" >>"$log" 2>&1 || fail "lintian did not install"
if ! in_root "$root" "lintian --fail-on error,warning ../kings-dungeon_*.changes" \
  >"$work/lintian.out" 2>&1; then
  cat "$work/lintian.out"
  fail "lintian objects"
fi
cat "$work/lintian.out" >>"$log"
say "lintian finds no error and no warning"
fi

# 3. The test command, copied from the README, in a clone of the commit.
if [[ $steps == *" tests "* ]]; then
test_command=$(grep -m1 -x '\./run-tests' "$source/README.md") ||
  fail "the README shows no ./run-tests"
fresh_root tests no-sources
# The machine's own certificate authorities, as a newcomer's machine has
# its network's: the root's ca-certificates takes them in when it is
# installed, and npm (Node's own list aside) is told of the result.
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
fi
say "installing git, and cloning the commit $(git -C "$source" rev-parse --short HEAD)"
chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin bash -c \
  "apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q git" \
  >>"$log" 2>&1 </dev/null || fail "git did not install (log: $log)"
# The commit, and its branch if it has one: the clone checks out HEAD.
branch=$(git -C "$source" symbolic-ref -q --short HEAD) || branch=
git -C "$source" bundle create "$root/src/kings-dungeon.bundle" HEAD $branch >>"$log" 2>&1 ||
  fail "git bundle failed (log: $log)"
chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin bash -c \
  "cd /src && git clone -q kings-dungeon.bundle kings-dungeon-$version" >>"$log" 2>&1 ||
  fail "git clone failed (log: $log)"
[[ -f $tree/README.md ]] || fail "the clone checked nothing out (log: $log)"
say "running the README's test command: $test_command"
start=$SECONDS
status=0
in_root "$root" "$test_command" NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt \
  </dev/null >"$work/tests.out" 2>&1 || status=$?
cat "$work/tests.out" >>"$log"
passed=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$work/tests.out") || true
# A test skipped for want of a package is one the test packages lack.
skipped=$(sed -n '/^The following tests did not run:/,/^$/p' "$work/tests.out" | grep -c '(Skipped)') || true
if [[ $status -ne 0 || $passed != "100% tests passed, 0 tests failed out of "* || $skipped -ne 0 ]]; then
  sed -n '/^The following tests did not run:/,/^$/p' "$work/tests.out"
  sed -n '/^The following tests FAILED:/,$p' "$work/tests.out" | head -n 40
  tail -n 20 "$work/tests.out"
  fail "the test command failed (status $status) after $((SECONDS - start)) s:" \
    "${passed:-no test ran}, $skipped skipped (output: $work/tests.out)"
fi
installed=$(grep -m1 '^Installing with apt-get: ' "$work/tests.out" | wc -w) || true
say "the test command installed $((installed > 3 ? installed - 3 : 0)) packages, built and" \
  "passed in $((SECONDS - start)) s: $passed, none skipped"
fi
say "all done (log: $log)"

# What the tests written in bash share: a work folder of their own, removed
# when the test ends, and checks that each say what failed and are counted;
# `passed` ends the test with its verdict. A test sources it:
#
#   source "$(dirname "$0")/checks.sh"      (from tests/; ../checks.sh below)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# fail WHAT: says that WHAT failed, and counts it.
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# passed VERDICT: ends the test, with status 1 and the count where a check
# failed, else saying VERDICT.
passed() {
  if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "$*"
}

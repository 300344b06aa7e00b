#!/usr/bin/env bash
# scripts/test-steps' helpers as a normal user without sudo: nothing is said to be installing,
# and the lines to run as root bring apt's package lists up to date first.
set -uo pipefail
cd "$(dirname "$0")/../.."
. scripts/common.sh
kv_is_root() { return 1; }
out="$(PATH=/nonexistent kv_apt_install kalvento-missing-package 2>&1)"
code=$?
fail=0
[ "$code" -ne 0 ] || { echo "kv_apt_install went on without root or sudo"; fail=1; }
if grep -q "^Installing" <<<"$out"; then echo "says it installs though it cannot:"; fail=1; fi
grep -q "apt-get update && apt-get install -y --no-install-recommends kalvento-missing-package" <<<"$out" ||
  { echo "the line to run as root lacks apt-get update:"; fail=1; }
[ "$fail" = 0 ] || { echo "$out"; exit 1; }

# The layout check as in an unpacked source archive on a machine without git: it lists the
# sources itself, names a file that is not laid out, and says when it cannot check instead of
# naming a fault.
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts" "$tree/src/words" "$tree/tests/browser/node_modules/x" "$tree/nogit"
cp scripts/format-check .clang-format "$tree/"
mv "$tree/format-check" "$tree/scripts/"
printf '#!/bin/sh\necho "git: command not found" >&2\nexit 127\n' >"$tree/nogit/git"
chmod +x "$tree/nogit/git"
printf 'int one() { return 1; }\n' >"$tree/src/words/laid_out.cpp"
printf 'int   badly (  ){return 2 ;}\n' >"$tree/tests/browser/node_modules/x/theirs.h"
check() { PATH="$tree/nogit:$PATH" bash "$tree/scripts/format-check" 2>&1; }
if command -v clang-format-14 >/dev/null 2>&1; then
  out="$(check)" || { echo "a laid-out tree without git fails the layout check:"; echo "$out"; exit 1; }
  printf 'int   badly (  ){return 2 ;}\n' >"$tree/src/words/not_laid_out.h"
  out="$(check)"
  code=$?
  [ "$code" = 1 ] && grep -q "src/words/not_laid_out.h" <<<"$out" ||
    { echo "a file not laid out is not named (exit $code):"; echo "$out"; exit 1; }
else
  echo "clang-format-14 is not installed: only the check's missing-formatter message is tested"
fi
out="$(KV_CLANG_FORMAT=kalvento-missing-formatter check)"
code=$?
[ "$code" = 2 ] && grep -q "NOT checked: kalvento-missing-formatter is not installed" <<<"$out" &&
  ! grep -q "not laid out" <<<"$out" ||
  { echo "a missing formatter is not said as such (exit $code):"; echo "$out"; exit 1; }
# No step of the README's commands calls git.
if grep -nE '(^|[;&|(`]|\s)git\s' scripts/* | grep -vE '^[^:]+:[0-9]+:\s*#'; then
  echo "the scripts above call git, which a source archive's machine may lack"; exit 1
fi

# The sanitizers' options as the test steps set them, from a checkout whose path holds a blank,
# an umlaut and a plus (a sanitized program refuses an option string it cannot read, and aborts
# before its first line). KV_PROGRAM is the program of this build; only a sanitized one reads
# the options.
if [ "${KV_SANITIZED:-0}" = 1 ] && [ -x "${KV_PROGRAM:-}" ]; then
  checkout="$tree/Meine Ablage ü+/kalvento"
  mkdir -p "$checkout/scripts"
  cp scripts/lsan.supp "$checkout/scripts/"
  options="$(grep -E '^export (ASAN|LSAN|UBSAN)_OPTIONS=' scripts/test-steps)"
  out="$(cd "$checkout" && eval "$options" && "$KV_PROGRAM" --version 2>&1)" ||
    { echo "the sanitizers' options of scripts/test-steps fail in \"$checkout\":"; echo "$out"; exit 1; }
fi

# npm failing to fetch playwright-core (a network that inspects TLS) leaves the set-up going on
# with the browser test skipped: it says so and how to go on, leaves no half-installed modules
# behind (which the browser test would take for installed), and bounds npm's retries.
browser="$tree/Meine Ablage ü+/browser"
mkdir -p "$browser/node_modules/half" "$tree/fakenpm"
cat >"$tree/fakenpm/npm" <<'NPM'
#!/bin/sh
printf '%s\n' "$@" >"$NPM_ARGS"
echo "npm ERR! code SELF_SIGNED_CERT_IN_CHAIN" >&2
exit 1
NPM
chmod +x "$tree/fakenpm/npm"
out="$(NPM_ARGS="$tree/npm-args" PATH="$tree/fakenpm:$PATH" kv_install_browser_modules "$browser" 2>&1)"
code=$?
[ "$code" = 0 ] && grep -q "browser test of" <<<"$out" && grep -q "will be skipped" <<<"$out" &&
  grep -q "npm config set cafile" <<<"$out" && grep -q "scripts/setup --tests' again" <<<"$out" ||
  { echo "a failed npm ci is not said with how to go on, or stops the set-up (exit $code):"; echo "$out"; exit 1; }
[ ! -e "$browser/node_modules" ] || { echo "a failed npm ci leaves node_modules behind"; exit 1; }
grep -qx -- "--fetch-retries=1" "$tree/npm-args" && grep -qx -- "--fetch-timeout=30000" "$tree/npm-args" ||
  { echo "npm ci is not bounded in time:"; cat "$tree/npm-args"; exit 1; }

# The display harness without Xvfb: it runs nothing and ends with 77, which ctest counts as
# skipped; under CI it fails, saying why.
xsession() { PATH=/nonexistent "$BASH" tests/support/xsession.sh /usr/bin/touch "$tree/ran" 2>&1; }
out="$(CI= xsession)"
code=$?
[ "$code" = 77 ] && grep -q "Xvfb is not installed" <<<"$out" && grep -q "skipped" <<<"$out" ||
  { echo "without Xvfb the display harness does not skip (exit $code):"; echo "$out"; exit 1; }
for ci in true 1; do
  out="$(CI=$ci xsession)"
  code=$?
  [ "$code" = 1 ] && grep -q "Xvfb is not installed" <<<"$out" && grep -q "CI must run the display tests" <<<"$out" ||
    { echo "under CI=$ci a missing Xvfb does not fail the display tests (exit $code):"; echo "$out"; exit 1; }
done
out="$(CI=false xsession)"
[ $? = 77 ] || { echo "CI=false does not skip the display tests:"; echo "$out"; exit 1; }
[ ! -e "$tree/ran" ] || { echo "the display harness ran its command without a display"; exit 1; }

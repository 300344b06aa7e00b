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

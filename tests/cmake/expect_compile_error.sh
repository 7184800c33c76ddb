#!/usr/bin/env bash
# Passes when the compile fails and its output holds the expected message; a compile that
# only warns passes neither.
#   expect_compile_error.sh <message> <compiler> <argument>...
set -uo pipefail
message=$1
shift
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
if ((status == 0)); then
    echo "FAIL: the compile succeeded; it must stop with: $message"
    exit 1
fi
if ! grep -qF -- "$message" <<<"$output"; then
    echo "FAIL: the compile failed (status $status) without: $message"
    exit 1
fi
echo "the compile stopped with: $message"

#!/usr/bin/env bash
# Usage: exitcode.sh EXPECTED COMMAND... — passes when COMMAND ends with exit code EXPECTED.
# Run under a CTest TIMEOUT, so that a hang fails instead of waiting for ever.
expected=$1
shift
"$@"
code=$?
if ((code != expected)); then
    ((code > 128)) && echo "ended by signal $((code - 128)), not with exit code $expected" >&2 ||
        echo "exit code $code, expected $expected" >&2
    exit 1
fi

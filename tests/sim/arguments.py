#!/usr/bin/env python3
"""Checks how trinka-sim answers its command line: every wrong call gets exit code 2 and one line
on stderr naming the option and the reason; --help prints the usage and succeeds."""

import subprocess
import sys

MAX = "1000000000"

# Arguments, expected exit code, a part of stderr (errors) or of stdout (successful calls).
CASES = (
    (["--help"], 0, "usage: trinka-sim"),
    (["-h"], 0, "usage: trinka-sim"),
    (["--games", "1", "--players", "7", "--seed", "0"], 0, "games/s"),
    (["--games", "1", "--infinite-rounds", "--rounds", "3"], 0, "games/s"),
    (["--rounds", "3", "--infinite-rounds", "--games", "1"], 0, "games/s"),
    (["--games", "40", "--jobs", "2"], 0, "cores 2"),
    (["--games", "1", "--jobs", "8"], 0, "cores 1"),
    (["--games", "20", "--stats"], 0, "R8"),
    (["--kernel", "list"], 0, "generic"),
    (["--games", "1", "--kernel", "generic"], 0, "games/s"),
    (["--games", "abc"], 2, '--games: "abc" is not a whole number'),
    (["--games", "12x"], 2, '--games: "12x" is not a whole number'),
    (["--games", " 5"], 2, '--games: " 5" is not a whole number'),
    (["--games", ""], 2, '--games: "" is not a whole number'),
    (["--games", "0"], 2, f"--games: 0 is out of range 1..{MAX}"),
    (["--games", "1000000001"], 2, f"--games: 1000000001 is out of range 1..{MAX}"),
    (["--games", "99999999999999999999999"], 2, f"--games: 99999999999999999999999 is out of range 1..{MAX}"),
    (["--games"], 2, "--games: missing value"),
    (["--players", "1"], 2, "--players: 1 is out of range 2..7"),
    (["--players", "8"], 2, "--players: 8 is out of range 2..7"),
    (["--players"], 2, "--players: missing value"),
    (["--seed", "-1"], 2, "--seed: -1 is out of range 0..2147483647"),
    (["--seed", "2147483648"], 2, "--seed: 2147483648 is out of range 0..2147483647"),
    (["--rounds", "5"], 2, "--rounds needs --infinite-rounds"),
    (["--infinite-rounds", "--rounds", "0"], 2, f"--rounds: 0 is out of range 1..{MAX}"),
    (["--three-of-a-kind", "maybe"], 2, '--three-of-a-kind: "maybe" is neither on nor off'),
    (["--dead-mans-coin"], 2, "--dead-mans-coin: missing value"),
    (["--jobs", "0"], 2, "--jobs: 0 is out of range 1..256"),
    (["--jobs"], 2, "--jobs: missing value"),
    (["--stats", "--transcript"], 2, "--stats and --transcript exclude each other"),
    (["--kernel", "sse9"], 2, '--kernel: "sse9" is not a shuffle this processor runs'),
    (["--kernel"], 2, "--kernel: missing value"),
    (["--foo"], 2, "unknown option --foo"),
    (["--games", "1", "--help=yes"], 2, "unknown option --help=yes"),
    (["games"], 2, "unexpected argument games"),
)


def check(sim, args, code, wanted):
    """Returns the problems of one call, none when it behaves."""
    run = subprocess.run([sim, *args], capture_output=True, text=True, timeout=60)
    problems = []
    if run.returncode != code:
        problems.append(f"exit code {run.returncode}, expected {code}")
    if code == 0:
        if run.stderr:
            problems.append(f"stderr not empty: {run.stderr!r}")
        if wanted not in run.stdout:
            problems.append(f"stdout lacks {wanted!r}: {run.stdout!r}")
    else:
        lines = run.stderr.splitlines()
        if lines != [f"trinka-sim: {wanted}"]:
            problems.append(f"stderr {run.stderr!r}, expected the one line 'trinka-sim: {wanted}'")
        if run.stdout:
            problems.append(f"stdout not empty: {run.stdout!r}")
    return problems


def main(argv):
    if len(argv) != 1:
        print("usage: arguments.py PATH-OF-TRINKA-SIM", file=sys.stderr)
        return 2
    failed = 0
    for args, code, wanted in CASES:
        problems = check(argv[0], args, code, wanted)
        print(f"{'FAIL' if problems else 'PASS'} {' '.join(repr(a) for a in args)}")
        for problem in problems:
            print(f"    {problem}")
        failed += bool(problems)
    print(f"{len(CASES) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

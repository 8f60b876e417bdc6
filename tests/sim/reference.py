#!/usr/bin/env python3
"""Keeps the simulator's games exactly as they were: reference transcripts, compared byte for byte.

    reference.py SIM_BINARY            # compare; exit 1 at any difference
    reference.py SIM_BINARY --write    # store the transcripts of this build as the new reference

The cases are seeds 1..50 for every rule option and every player count 2..7, three games each.
Whole transcripts would fill megabytes (every deck is printed), so the tree keeps them in two forms:
`reference/full.txt.xz`, the complete transcripts of seeds 1 and 2 (compared byte for byte, the
first different line shown), and `reference/hashes.txt`, the SHA-256 of every case's transcript,
cut to 12 hex digits, one line per rule option and player count. A changed hash names the case
and the command that prints it, so it can be compared with the build before the change.

Last, a few runs check that the transcript does not depend on the number of threads, and that the
games played without a transcript, which work out only the cards dealt where the processor lets
them, are those of every shuffle version, the portable one among them, which works out every deck
whole.
"""

import concurrent.futures
import hashlib
import lzma
import os
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent / "reference"
HASHES = HERE / "hashes.txt"
FULL = HERE / "full.txt.xz"
SEEDS = range(1, 51)
FULL_SEEDS = (1, 2)
PLAYERS = range(2, 8)
GAMES = 3
HASH_DIGITS = 12

RULES = {
    "default": [],
    "draw-pile": ["--draw-pile"],
    "open-cards": ["--open-cards"],
    "three-off": ["--three-of-a-kind", "off"],
    "trinka-score": ["--trinka-score"],
    "dead-coin-off": ["--dead-mans-coin", "off"],
    "continue": ["--continue-when-human-out"],
    "infinite": ["--infinite-rounds", "--rounds", "20"],
    "all": ["--draw-pile", "--open-cards", "--three-of-a-kind", "off", "--dead-mans-coin", "off",
            "--trinka-score", "--continue-when-human-out"],
}

# Enough games for several blocks of them, so that every thread plays some.
JOB_CHECKS = (("default", 4), ("all", 7), ("infinite", 2))
JOB_CHECK_GAMES = 100
# Games played for statistics, with each shuffle version: player counts that deal 16 cards and fewer
# and those that deal more.
KERNEL_CHECKS = (("default", 2), ("default", 4), ("infinite", 4), ("default", 5), ("trinka-score", 7))
KERNEL_CHECK_GAMES = 300


def command(sim, rule, players, seed, games=GAMES, jobs=1):
    return [sim, "--transcript", "--games", str(games), "--seed", str(seed), "--players", str(players),
            "--jobs", str(jobs), *RULES[rule]]


def transcript(args):
    run = subprocess.run(args, capture_output=True, timeout=300)
    if run.returncode != 0:
        raise RuntimeError(f"{' '.join(args)} exited with {run.returncode}: {run.stderr.decode().strip()}")
    return run.stdout


def digest(data):
    return hashlib.sha256(data).hexdigest()[:HASH_DIGITS]


def header(rule, players, seed):
    return f"case {rule} players {players} seed {seed}\n".encode()


def run_cases(sim):
    cases = [(rule, players, seed) for rule in RULES for players in PLAYERS for seed in SEEDS]
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        outputs = pool.map(lambda c: transcript(command(sim, *c)), cases)
        return dict(zip(cases, outputs))


def read_full():
    """The stored full transcripts by case."""
    full = {}
    key = None
    for line in lzma.decompress(FULL.read_bytes()).splitlines(keepends=True):
        if line.startswith(b"case "):
            words = line.split()
            key = (words[1].decode(), int(words[3]), int(words[5]))
            full[key] = b""
        else:
            full[key] += line
    return full


def read_hashes():
    hashes = {}
    for line in HASHES.read_text(encoding="ascii").splitlines():
        rule, players, *digests = line.split()
        for seed, d in zip(SEEDS, digests):
            hashes[(rule, int(players), seed)] = d
    return hashes


def write(outputs):
    HERE.mkdir(exist_ok=True)
    lines = []
    for rule in RULES:
        for players in PLAYERS:
            lines.append(" ".join([rule, str(players)] + [digest(outputs[(rule, players, s)]) for s in SEEDS]))
    HASHES.write_text("\n".join(lines) + "\n", encoding="ascii")
    full = b"".join(header(*c) + outputs[c] for c in outputs if c[2] in FULL_SEEDS)
    FULL.write_bytes(lzma.compress(full, preset=9 | lzma.PRESET_EXTREME))
    print(f"wrote {len(outputs)} cases: {HASHES} ({HASHES.stat().st_size} bytes), "
          f"{FULL} ({FULL.stat().st_size} bytes)")
    return 0


def first_difference(expected, got):
    want, have = expected.splitlines(), got.splitlines()
    for n, (a, b) in enumerate(zip(want, have), 1):
        if a != b:
            return f"line {n}: expected {a.decode()!r}, got {b.decode()!r}"
    return f"{len(want)} lines expected, {len(have)} printed"


def compare(sim, outputs):
    problems = []
    full, hashes = read_full(), read_hashes()
    if set(hashes) != set(outputs):
        problems.append("the stored cases are not the cases of this script; run it with --write")
    for case, got in outputs.items():
        rule, players, seed = case
        if case in full and full[case] != got:
            problems.append(f"{' '.join(command(sim, *case))}: {first_difference(full[case], got)}")
        elif case in hashes and hashes[case] != digest(got):
            problems.append(f"{' '.join(command(sim, *case))}: transcript hash {digest(got)}, "
                            f"expected {hashes[case]}")
    for rule, players in JOB_CHECKS:
        one, many = (transcript(command(sim, rule, players, 1, JOB_CHECK_GAMES, jobs)) for jobs in (1, 3))
        if one != many:
            problems.append(f"--jobs 3 changes the transcript of {rule} with {players} players: "
                            f"{first_difference(one, many)}")
    kernels = subprocess.run([sim, "--kernel", "list"], capture_output=True, check=True).stdout.split()
    for rule, players in KERNEL_CHECKS:
        tables = {}
        for kernel in kernels:
            args = [sim, "--stats", "--games", str(KERNEL_CHECK_GAMES), "--seed", "3", "--players", str(players),
                    "--kernel", kernel.decode(), *RULES[rule]]
            tables[kernel.decode()] = transcript(args).split(b"\n", 1)[1]  # the speed line differs
        if len(set(tables.values())) != 1:
            problems.append(f"the statistics of {rule} with {players} players differ between the shuffle "
                            f"versions {', '.join(tables)}")
    for p in problems[:20]:
        print(p)
    compared = sum(1 for c in outputs if c in full)
    print(f"{len(outputs)} cases, {compared} compared byte for byte, {len(outputs) - compared} by hash, "
          f"{len(JOB_CHECKS)} thread checks, {len(KERNEL_CHECKS)} shuffle version checks: "
          f"{len(problems)} differences")
    return 1 if problems else 0


def main(argv):
    if len(argv) not in (1, 2) or (len(argv) == 2 and argv[1] != "--write"):
        print("usage: reference.py PATH-OF-TRINKA-SIM [--write]", file=sys.stderr)
        return 2
    outputs = run_cases(argv[0])
    return write(outputs) if len(argv) == 2 else compare(argv[0], outputs)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""Independent replay checker for trinka-sim transcripts.

Runs the simulator over a matrix of rule options, replays every round from the
printed deck with its own copy of the rules and compares every transcript line
with the line the rules call for. Prints `N passed, M failed` (option sets) last.

    replay.py SIM_BINARY [--only NAME ...] [--jobs N]
    replay.py --check TRANSCRIPT -- SIM_OPTIONS...
"""

import argparse
import collections
import concurrent.futures
import dataclasses
import os
import re
import subprocess
import sys
import time

SEAT_ORDER = (0, 3, 1, 5, 2, 6, 4)
RANK_POINTS = (110, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100, 100, 100)
TRINKA = 310
THREE_OF_A_KIND = 305
LOWEST_START = 320
COINS = 3
LOST_COUNTER_MAX = 998
MAX_TURN_CYCLES = 60
THRESHOLD_BASE = 240
THRESHOLD_SPAN = 40
DECK_SIZE = 52
SIM_TIMEOUT_S = 120

# Index 0 is unused so that a card number indexes these directly.
SUIT = (0,) + tuple((c - 1) // 13 + 1 for c in range(1, 53))
RANK = (0,) + tuple((c - 1) % 13 + 1 for c in range(1, 53))
POINTS = (0,) + tuple(RANK_POINTS[(c - 1) % 13] for c in range(1, 53))


def hand_value(a, b, c, three_of_a_kind):
    pa, pb, pc = POINTS[a], POINTS[b], POINTS[c]
    sa, sb, sc = SUIT[a], SUIT[b], SUIT[c]
    if sa == sb and sa == sc:
        return pa + pb + pc
    if three_of_a_kind and RANK[a] == RANK[b] and RANK[a] == RANK[c]:
        return THREE_OF_A_KIND
    best = max(pa, pb, pc)
    if sa == sb:
        best = max(best, pa + pb)
    if sa == sc:
        best = max(best, pa + pc)
    if sb == sc:
        best = max(best, pb + pc)
    return best


@dataclasses.dataclass(frozen=True)
class Rules:
    players: int = 4
    draw_pile: bool = False
    open_cards: bool = False
    three_of_a_kind: bool = True
    trinka_score: bool = False
    dead_mans_coin: bool = True
    continue_when_human_out: bool = False
    infinite_rounds: bool = False
    rounds: int = 100

    def sim_args(self):
        args = ["--players", str(self.players),
                "--three-of-a-kind", "on" if self.three_of_a_kind else "off",
                "--dead-mans-coin", "on" if self.dead_mans_coin else "off"]
        if self.draw_pile:
            args.append("--draw-pile")
        if self.open_cards:
            args.append("--open-cards")
        if self.trinka_score:
            args.append("--trinka-score")
        if self.continue_when_human_out:
            args.append("--continue-when-human-out")
        if self.infinite_rounds:
            args += ["--infinite-rounds", "--rounds", str(self.rounds)]
        return args


def parse_sim_args(argv):
    p = argparse.ArgumentParser(prog="replay.py --check", add_help=False)
    p.add_argument("--players", type=int, default=4)
    p.add_argument("--games", type=int, default=1000)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--draw-pile", action="store_true")
    p.add_argument("--open-cards", action="store_true")
    p.add_argument("--three-of-a-kind", choices=("on", "off"), default="on")
    p.add_argument("--trinka-score", action="store_true")
    p.add_argument("--dead-mans-coin", choices=("on", "off"), default="on")
    p.add_argument("--continue-when-human-out", action="store_true")
    p.add_argument("--infinite-rounds", action="store_true")
    p.add_argument("--rounds", type=int, default=100)
    p.add_argument("--transcript", action="store_true")
    a = p.parse_args(argv)
    rules = Rules(a.players, a.draw_pile, a.open_cards, a.three_of_a_kind == "on", a.trinka_score,
                  a.dead_mans_coin == "on", a.continue_when_human_out, a.infinite_rounds, a.rounds)
    return rules, a.games


class Mismatch(Exception):
    def __init__(self, expected, got, why=""):
        super().__init__(expected)
        self.expected, self.got, self.why = expected, got, why


class Lines:
    """The transcript as a cursor; every read goes through `expect` or `take`."""

    def __init__(self, lines):
        self.lines = lines
        self.pos = 0
        self.game = 0
        self.round = 0

    def peek(self):
        return self.lines[self.pos] if self.pos < len(self.lines) else None

    def take(self):
        line = self.peek()
        self.pos += 1
        return line

    def expect(self, wanted, why=""):
        got = self.take()
        if got != wanted:
            raise Mismatch(wanted, got, why)


ROUND_LINE = re.compile(r"round (\d+) dealer (\d+) threshold (\d+)")


class Game:
    def __init__(self, rules, lines, stats):
        self.r = rules
        self.lines = lines
        self.stats = stats
        self.active = [False] * 7
        for player in range(rules.players):
            self.active[SEAT_ORDER[player]] = True
        self.coins_lost = [0] * 7
        self.dead_coin_gone = not rules.dead_mans_coin
        self.human_out = False
        self.dealer = 6
        self.round_no = 0
        self.hand = [0] * 21
        self.table = [0] * 3

    def value(self, seat):
        h = self.hand
        return hand_value(h[3 * seat], h[3 * seat + 1], h[3 * seat + 2], self.r.three_of_a_kind)

    def next_active(self, seat):
        seat = (seat + 1) % 7
        while not self.active[seat]:
            seat = (seat + 1) % 7
        return seat

    def play(self):
        while True:
            self.play_round()
            if self.settle():
                return
            if self.r.infinite_rounds and self.round_no >= self.r.rounds:
                return

    def read_deal(self):
        self.round_no += 1
        self.lines.round = self.round_no
        self.dealer = self.next_active(self.dealer)
        top = THRESHOLD_BASE + THRESHOLD_SPAN - 1
        wanted = f"round {self.round_no} dealer {self.dealer} threshold {THRESHOLD_BASE}..{top}"
        got = self.lines.take()
        m = ROUND_LINE.fullmatch(got or "")
        if not m or int(m[1]) != self.round_no or int(m[2]) != self.dealer:
            raise Mismatch(wanted, got, "round number and dealer")
        self.threshold = int(m[3])
        if not THRESHOLD_BASE <= self.threshold < THRESHOLD_BASE + THRESHOLD_SPAN:
            raise Mismatch(wanted, got, "threshold is 240 + whole part of 40 x f, f in [0, 1)")
        got = self.lines.take()
        words = (got or "").split()
        try:
            cards = [int(w) for w in words[1:]]
        except ValueError:
            cards = []
        if words[:1] != ["deck"] or sorted(cards) != list(range(1, DECK_SIZE + 1)):
            raise Mismatch("deck with each card 1..52 once", got, "shuffled deck")
        self.deck = [0] + cards

    def deal(self):
        self.deck_pos = 0
        for k in range(3):
            for seat in range(7):
                if self.active[seat]:
                    self.deck_pos += 1
                    self.hand[3 * seat + k] = self.deck[self.deck_pos]
            self.deck_pos += 1
            self.table[k] = self.deck[self.deck_pos]

    def play_round(self):
        self.read_deal()
        self.deal()
        self.knock_seat = -1
        self.current = self.dealer
        self.round_over = False
        self.first_turn = True
        self.turn_cycle = 0
        for seat in range(7):
            if self.active[seat] and self.value(seat) == TRINKA:
                self.lines.expect(f"trinka {seat}", "first seat with 31 after the deal")
                self.stats["trinka after deal"] += 1
                self.round_over = True
                self.current = seat
                break
        while not self.round_over:
            seat = (self.current + 1) % 7
            if seat == 0:
                self.turn_cycle += 1
            while not self.active[seat]:
                seat = (seat + 1) % 7
                if seat == 0:
                    self.turn_cycle += 1
            self.current = seat
            if seat == self.knock_seat:
                break
            self.computer_turn(seat)
            if self.human_out:
                self.stats["turns after human out"] += 1

    def draw_pile_available(self):
        return self.r.draw_pile and self.deck_pos < DECK_SIZE

    def swap_all(self, seat):
        for k in range(3):
            self.hand[3 * seat + k], self.table[k] = self.table[k], self.hand[3 * seat + k]

    def computer_turn(self, seat):
        base = 3 * seat
        h = self.hand
        if self.first_turn:
            cards = h[base:base + 3]
            ranks = [RANK[c] for c in cards]
            has_pair = ranks[0] == ranks[1] or ranks[0] == ranks[2] or ranks[1] == ranks[2]
            if (not has_pair or not self.r.three_of_a_kind) and 1 not in ranks and self.value(seat) < 100:
                self.lines.expect(f"turn {seat} blind", f"first turn, no Ace, value {self.value(seat)} < 100")
                self.stats["blind swap"] += 1
                self.swap_all(seat)
                if self.value(seat) == TRINKA:
                    self.stats["blind swap to 31"] += 1
                    self.round_over = True
                    return
            self.first_turn = False

        v0 = self.value(seat)
        vb = bi = bj = 0
        for i in range(3):
            for j in range(3):
                h[base + i], self.table[j] = self.table[j], h[base + i]
                v = self.value(seat)
                h[base + i], self.table[j] = self.table[j], h[base + i]
                if v > vb or (v == vb and RANK[self.table[j]] == 1):
                    vb, bi, bj = v, i, j
        self.swap_all(seat)
        vs = self.value(seat)
        self.swap_all(seat)

        pile = self.draw_pile_available()
        knocked = self.knock_seat >= 0
        if self.turn_cycle > MAX_TURN_CYCLES:
            rule, action = "R1", "knock"
        elif vb <= v0 and vs > v0:
            rule, action = "R2", "draw" if pile and vs < 210 else "swap"
        elif vb <= v0 and vs <= v0 and (v0 > 200 or knocked):
            rule, action = "R3", "draw" if pile and v0 < 230 else "knock"
        elif vb <= v0:
            rule, action = "R4", "draw" if pile else "forced"
        elif vs > 260 and vs > v0 and vs > vb:
            rule, action = "R5", "swap"
        elif vb < 140 and vs > 220:
            rule, action = "R6", "swap"
        elif knocked and vs > v0 and vs > vb:
            rule, action = "R7", "draw" if vs < 150 and pile else "swap"
        else:
            rule, action = "R8", "knock" if self.threshold < v0 else "exchange"
        self.stats[rule] += 1
        if self.r.draw_pile and not pile:
            self.stats["decision with the pile used up"] += 1

        if action == "forced":
            self.stats["forced exchange"] += 1
            bj = max(range(3), key=lambda j: (self.table[j], -j))
            bi = min(range(3), key=lambda i: (h[base + i], i))
            action = "exchange"
        why = (f"{rule}: hand {h[base:base + 3]} table {self.table} V0 {v0} VB {vb} at ({bi},{bj}) "
               f"VS {vs} knock seat {self.knock_seat} cycle {self.turn_cycle} pile "
               f"{'available' if pile else 'not available'} T {self.threshold}")
        if action == "exchange":
            self.lines.expect(f"turn {seat} exchange {bi} {bj}", why)
            h[base + bi], self.table[bj] = self.table[bj], h[base + bi]
        elif action == "draw":
            self.lines.expect(f"turn {seat} draw {bi}", why)
            self.deck_pos += 1
            h[base + bi] = self.deck[self.deck_pos]
        elif action == "swap":
            self.lines.expect(f"turn {seat} swap", why)
            self.swap_all(seat)
            if self.knock_seat < 0:
                self.knock_seat = seat
        else:
            self.lines.expect(f"turn {seat} knock", why)
            if self.knock_seat < 0:
                self.knock_seat = seat
        self.stats[action] += 1
        if self.value(seat) == TRINKA:
            self.stats["31 on a turn"] += 1
            self.round_over = True

    def settle(self):
        """Checks the settlement lines; True when the game ends with this round."""
        values = [self.value(s) if self.active[s] else None for s in range(7)]
        self.lines.expect("settle " + " ".join("-" if v is None else str(v) for v in values),
                          "HandValue of each active seat")
        seats = [s for s in range(7) if self.active[s]]
        if self.r.trinka_score and values[self.current] == TRINKA:
            self.stats["Trinka score"] += 1
            losers = [s for s in seats if values[s] < TRINKA]
            if losers:
                self.lines.expect("lost " + " ".join(map(str, losers)),
                                  "Trinka score: every hand below 31 loses")
            elif self.lines.peek() == "lost":
                self.lines.take()
        else:
            lowest = min(values[s] for s in seats)
            losers = [s for s in seats if values[s] == lowest]
            if len(losers) == len(seats):
                self.lines.expect("tie", "all active seats equal")
                self.stats["tie"] += 1
                losers = []
            else:
                self.lines.expect("lost " + " ".join(map(str, losers)), f"lowest hand {lowest} loses")
                if len(losers) > 1:
                    self.stats["shared lowest hand"] += 1
        for s in losers:
            self.coins_lost[s] += 1

        if not self.r.infinite_rounds:
            out = []
            for s in range(7):
                if self.active[s] and self.coins_lost[s] == COINS + 1:
                    if not self.dead_coin_gone:
                        self.dead_coin_gone = True
                        self.lines.expect(f"deadcoin {s}",
                                          "first seat without coins takes the dead man's coin")
                        self.stats["dead man's coin"] += 1
                        self.coins_lost[s] = COINS
                    else:
                        out.append(s)
                        self.active[s] = False
            if out:
                self.lines.expect("out " + " ".join(map(str, out)), "seats that lost with no coin left")
                self.stats["out"] += 1
                if len(out) > 1:
                    self.stats["several out at once"] += 1

        seats = [s for s in range(7) if self.active[s]]
        if not seats:
            self.lines.expect("nowinner", "no active seat left")
            self.stats["no winner"] += 1
            return True
        if len(seats) == 1:
            self.lines.expect(f"winner {seats[0]}", "one active seat left")
            self.stats["winner"] += 1
            return True
        if any(c > LOST_COUNTER_MAX for c in self.coins_lost):
            self.lines.expect("reset", "a lost counter passed 998")
            self.stats["lost counters reset"] += 1
            self.coins_lost = [0] * 7
        if not self.active[0]:
            if not self.r.continue_when_human_out:
                self.lines.expect("stopped", "seat 0 is out and the game stops")
                self.stats["stopped"] += 1
                return True
            self.human_out = True
        return False


def replay(lines, rules, games, stats):
    """Replays a whole transcript; raises Mismatch at the first line that breaks the rules."""
    cursor = Lines(lines)
    try:
        for number in range(1, games + 1):
            cursor.game, cursor.round = number, 0
            cursor.expect(f"game {number} players {rules.players}", "next game")
            Game(rules, cursor, stats).play()
            stats["games"] += 1
        cursor.game, cursor.round = games, 0
        cursor.expect(None, "end of the transcript")
    except Mismatch as m:
        m.where = (cursor.game, cursor.round, cursor.pos)
        raise


def describe(m):
    game, rnd, line = m.where
    text = f"game {game} round {rnd} line {line}: expected {m.expected!r}, got {m.got!r}"
    return text + (f" ({m.why})" if m.why else "")


# Planted errors: each must make the replay fail, or the checker is too weak to trust.
def mutations(lines):
    def first(pattern):
        rx = re.compile(pattern)
        return next((i for i, line in enumerate(lines) if rx.fullmatch(line)), None)

    def edit(pattern, change, label):
        i = first(pattern)
        if i is not None:
            new = change(lines[i])
            yield label, lines[:i] + ([] if new is None else new.split("\n")) + lines[i + 1:]

    def bump(line, index):
        words = line.split()
        words[index] = str((int(words[index]) + 1) % 3)
        return " ".join(words)

    yield from edit(r"turn \d exchange \d \d", lambda l: bump(l, 3), "exchange of another hand card")
    yield from edit(r"turn \d exchange \d \d", lambda l: bump(l, 4), "exchange with another table card")
    yield from edit(r"turn \d exchange \d \d", lambda l: l + "\n" + l, "a seat plays twice in a row")
    yield from edit(r"turn \d draw \d", lambda l: bump(l, 3), "draw into another hand position")
    yield from edit(r"turn \d knock", lambda l: l.replace("knock", "swap"), "swap instead of knock")
    yield from edit(r"turn \d swap", lambda l: l.replace("swap", "knock"), "knock instead of swap")
    yield from edit(r"turn \d blind", lambda l: None, "missing blind swap")
    yield from edit(r"trinka \d", lambda l: None, "missing 31 after the deal")
    yield from edit(r"settle .*", lambda l: l.replace(" -", " 0", 1) if " -" in l else l + "0",
                    "wrong hand value")
    yield from edit(r"lost .*", lambda l: "tie", "tie instead of a loser")
    yield from edit(r"tie", lambda l: None, "missing tie")
    yield from edit(r"deadcoin \d", lambda l: None, "missing dead man's coin")
    yield from edit(r"out .*", lambda l: None, "missing out")
    yield from edit(r"winner \d", lambda l: "nowinner", "no winner instead of a winner")
    yield from edit(r"reset", lambda l: None, "missing reset")
    yield from edit(r"stopped", lambda l: None, "missing stop")
    yield from edit(r"round \d+ dealer \d threshold \d+", lambda l: l.rsplit(" ", 1)[0] + " 280",
                    "threshold out of range")
    yield from edit(r"round \d+ dealer \d threshold \d+", lambda l: l.replace("dealer 0", "dealer 6"),
                    "wrong dealer")


@dataclasses.dataclass(frozen=True)
class OptionSet:
    name: str
    rules: Rules
    seed: int
    games: int
    must_see: tuple


MATRIX = (
    OptionSet("plain-4", Rules(players=4, three_of_a_kind=False, dead_mans_coin=False), 1, 150,
              ("blind swap", "forced exchange", "tie", "out", "stopped", "winner", "R2", "R3", "R5", "R6",
               "R7", "R8", "R1", "shared lowest hand", "several out at once")),
    OptionSet("pile-2", Rules(players=2, draw_pile=True), 2, 150,
              ("draw", "dead man's coin", "winner", "tie", "blind swap", "trinka after deal")),
    OptionSet("pile-7-open", Rules(players=7, draw_pile=True, open_cards=True, three_of_a_kind=False), 26, 30,
              ("draw", "decision with the pile used up", "dead man's coin", "several out at once",
               "stopped")),
    OptionSet("score-7", Rules(players=7, trinka_score=True, dead_mans_coin=False), 4, 60,
              ("Trinka score", "31 on a turn", "out", "stopped")),
    OptionSet("score-pile-4", Rules(players=4, trinka_score=True, draw_pile=True), 1, 150,
              ("Trinka score", "draw", "dead man's coin", "blind swap to 31")),
    OptionSet("continue-4", Rules(players=4, continue_when_human_out=True, dead_mans_coin=False), 6, 150,
              ("turns after human out", "winner", "out")),
    OptionSet("continue-7", Rules(players=7, continue_when_human_out=True, draw_pile=True, trinka_score=True),
              7, 40, ("turns after human out", "winner", "Trinka score", "draw")),
    OptionSet("infinite-2-reset", Rules(players=2, infinite_rounds=True, rounds=2100), 8, 1,
              ("lost counters reset",)),
    OptionSet("infinite-7", Rules(players=7, infinite_rounds=True, rounds=300, draw_pile=True), 9, 2,
              ("draw", "shared lowest hand")),
)


def check_set(sim, option_set):
    """Runs one option set; returns (name, ok, messages, stats)."""
    args = [sim, "--transcript", "--games", str(option_set.games), "--seed", str(option_set.seed)]
    args += option_set.rules.sim_args()
    try:
        run = subprocess.run(args, capture_output=True, text=True, timeout=SIM_TIMEOUT_S)
    except subprocess.TimeoutExpired:
        # An empty Counter, not {}: the summary reads its counts whatever happened.
        return (option_set.name, False, [f"simulator still running after {SIM_TIMEOUT_S} s"],
                collections.Counter())
    if run.returncode != 0:
        return (option_set.name, False, [f"simulator exited with {run.returncode}: {run.stderr.strip()}"],
                collections.Counter())
    lines = run.stdout.splitlines()
    stats = collections.Counter()
    try:
        replay(lines, option_set.rules, option_set.games, stats)
    except Mismatch as m:
        return option_set.name, False, [describe(m)], stats
    problems = [f"never saw: {feature}" for feature in option_set.must_see if not stats[feature]]
    for label, changed in mutations(lines):
        try:
            replay(changed, option_set.rules, option_set.games, collections.Counter())
            problems.append(f"planted error not caught: {label}")
        except Mismatch:
            pass
    return option_set.name, not problems, problems, stats


def run_matrix(sim, only, jobs):
    chosen = [s for s in MATRIX if not only or s.name in only]
    started = time.monotonic()
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
        results = list(pool.map(check_set, [sim] * len(chosen), chosen))
    passed = failed = 0
    for (name, ok, problems, stats), option_set in zip(results, chosen):
        flags = " ".join(option_set.rules.sim_args())
        decisions = sum(stats[k] for k in ("R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8"))
        verdict = "PASS" if ok else "FAIL"
        print(f"{verdict} {name}: --seed {option_set.seed} --games {option_set.games} {flags}"
              f" ({stats['games']} games, {decisions} decisions)")
        for problem in problems:
            print(f"    {problem}")
        passed, failed = passed + ok, failed + (not ok)
    print(f"time {time.monotonic() - started:.1f} s")
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


def check_file(path, sim_options):
    rules, games = parse_sim_args(sim_options)
    with open(path, encoding="ascii") as f:
        lines = f.read().splitlines()
    stats = collections.Counter()
    try:
        replay(lines, rules, games, stats)
    except Mismatch as m:
        print(describe(m))
        print("0 passed, 1 failed")
        return 1
    print(", ".join(f"{k} {v}" for k, v in sorted(stats.items())))
    print("1 passed, 0 failed")
    return 0


def main(argv):
    if "--check" in argv:
        split = argv.index("--") if "--" in argv else len(argv)
        p = argparse.ArgumentParser(description="replay one transcript file")
        p.add_argument("--check", metavar="TRANSCRIPT", required=True)
        a = p.parse_args(argv[:split])
        return check_file(a.check, argv[split + 1:])
    p = argparse.ArgumentParser(description="run trinka-sim over a matrix of options and replay every game")
    p.add_argument("sim", help="path of the trinka-sim binary")
    p.add_argument("--only", action="append", help="run only the named option set (repeatable)")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    a = p.parse_args(argv)
    if not os.access(a.sim, os.X_OK):
        print(f"not an executable: {a.sim}", file=sys.stderr)
        print("0 passed, 1 failed")
        return 1
    return run_matrix(a.sim, a.only, a.jobs)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/python3
"""Balancing report: seeded autoplayed runs in parallel, summarised in one HTML page.

Each run is `splatfall --headless --autoplay --skill S --seed N --seconds T --stats FILE` on a
fresh save file of its own; the stats file holds one JSON line per won level, lost run and the
level left open when the time ran out. The page and its plots go to --out (docs/balance/).
"""

import argparse
import base64
import concurrent.futures
import datetime
import html
import io
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

SKILLS = ["novice", "casual", "expert"]
SKILL_COLOURS = {"novice": "#d95f02", "casual": "#1b9e77", "expert": "#7570b3"}
GUNS = [("pistol", 300), ("water gun", 1500), ("candy gun", 2000), ("gold gun", 2500), ("sci-fi gun", 3000)]
# Unlock stage (creater2.difficulty) -> the fruit it adds to the spawn pool.
FRUITS = [(3, "grapes"), (4, "pineapple"), (5, "guava"), (6, "papaya"), (7, "the last fruit (all)")]
STAR = "\u2605"  # marks the special level


def parse_args():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--binary", default="build/splatfall", help="the splatfall executable")
    p.add_argument("--skills", default=",".join(SKILLS), help="comma-separated autoplay skills")
    p.add_argument("--seeds", type=int, default=16, help="runs per skill (seeds first-seed, first-seed+1, ...)")
    p.add_argument("--first-seed", type=int, default=1)
    p.add_argument("--seconds", type=float, default=1800, help="game time per run")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="runs at once")
    p.add_argument("--out", default="docs/balance", help="folder for index.html and the plots")
    p.add_argument("--raw", action="store_true", help="also write every record to OUT/stats.jsonl")
    args = p.parse_args()
    args.skills = [s for s in args.skills.split(",") if s]
    for s in args.skills:
        if s not in SKILLS:
            p.error(f"unknown skill '{s}' (novice, casual, expert)")
    if args.seeds < 1 or args.seconds <= 0 or args.jobs < 1:
        p.error("--seeds, --seconds and --jobs must be positive")
    return args


def run_one(binary, skill, seed, seconds):
    with tempfile.TemporaryDirectory(prefix="splatfall-balance-") as tmp:
        stats = Path(tmp) / "stats.jsonl"
        cmd = [binary, "--headless", "--autoplay", "--skill", skill, "--seed", str(seed), "--seconds",
               str(seconds), "--save", str(Path(tmp) / "save.db"), "--stats", str(stats)]
        done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            raise RuntimeError(f"{' '.join(cmd)} exited {done.returncode}: {done.stderr.strip()[-300:]}")
        records = [json.loads(line) for line in stats.read_text().splitlines() if line.strip()]
    for r in records:
        r["skill"], r["seed"] = skill, seed
    return records


def run_all(args):
    jobs = [(s, args.first_seed + i) for s in args.skills for i in range(args.seeds)]
    runs = {}
    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(run_one, args.binary, s, n, args.seconds): (s, n) for s, n in jobs}
        for i, f in enumerate(concurrent.futures.as_completed(futures), 1):
            runs[futures[f]] = f.result()
            if sys.stderr.isatty():
                print(f"\r{i}/{len(jobs)} runs", end="", file=sys.stderr, flush=True)
    if sys.stderr.isatty():
        print(file=sys.stderr)
    return runs, time.monotonic() - started


# Levels in the order they are played: 1, 2, 3 special, 3, 4, 5 special, 5, ...
def level_key(r):
    return (r["level"], 0 if r["special"] else 1)


def level_label(key):
    return f"{key[0]}{STAR}" if key[1] == 0 else str(key[0])


def median(xs):
    return statistics.median(xs) if xs else None


def quantile(xs, q):
    xs = sorted(xs)
    if not xs:
        return None
    at = q * (len(xs) - 1)
    lo = int(at)
    hi = min(lo + 1, len(xs) - 1)
    return xs[lo] + (xs[hi] - xs[lo]) * (at - lo)


def fmt(x, digits=0):
    return "–" if x is None else f"{x:.{digits}f}"


def png(fig, out, name):
    path = out / f"{name}.png"
    fig.savefig(path, dpi=100)
    buf = io.BytesIO()
    fig.savefig(buf, format="png", dpi=100)
    return base64.b64encode(buf.getvalue()).decode("ascii")


class Report:
    def __init__(self, args, runs, wall):
        import matplotlib

        matplotlib.use("Agg")
        import matplotlib.pyplot as plt

        self.plt = plt
        self.args, self.runs, self.wall = args, runs, wall
        self.records = [r for recs in runs.values() for r in recs]
        self.keys = sorted({level_key(r) for r in self.records})
        self.out = Path(args.out)
        self.out.mkdir(parents=True, exist_ok=True)
        self.sections = []
        self.findings = []
        plt.rcParams.update({"font.size": 10, "axes.grid": True, "grid.alpha": 0.3, "axes.axisbelow": True})

    def of(self, skill, event=None, key=None):
        return [r for r in self.records if r["skill"] == skill and (event is None or r["event"] == event)
                and (key is None or level_key(r) == key)]

    def keys_with(self, min_runs):
        """Levels that at least `min_runs` runs of some skill reached (the tail is noise)."""
        return [k for k in self.keys if any(len({r["seed"] for r in self.of(s, key=k)}) >= min_runs
                                            for s in self.args.skills)]

    def level_axis(self, ax, keys, labels=24):
        ax.set_xticks(range(len(keys)))
        step = max(1, -(-len(keys) // labels))
        ax.set_xticklabels([level_label(k) if i % step == 0 else "" for i, k in enumerate(keys)])
        ax.set_xlim(-0.6, len(keys) - 0.4)
        ax.set_xlabel(f"level, in the order played ({STAR} = special level \u201cRaining Money\u201d)")

    def section(self, name, title, image, text):
        self.sections.append((name, title, image, text))

    # Time each level takes.
    def level_times(self):
        plt = self.plt
        keys = self.keys_with(max(2, self.args.seeds // 4))
        fig, axes = plt.subplots(1, 2, figsize=(12, 4.6), sharey=True)
        for ax, field, title in [(axes[0], "barFullSeconds", "in play: PLAY to a full level bar"),
                                 (axes[1], "levelSeconds", "the whole level: to the level-complete sequence")]:
            for s in self.args.skills:
                xs, med, lo, hi = [], [], [], []
                for i, k in enumerate(keys):
                    v = [r[field] for r in self.of(s, "won", k)]
                    if len(v) >= 2:
                        xs.append(i)
                        med.append(median(v))
                        lo.append(quantile(v, 0.25))
                        hi.append(quantile(v, 0.75))
                c = SKILL_COLOURS[s]
                ax.plot(xs, med, "o-", color=c, label=s, ms=4)
                ax.fill_between(xs, lo, hi, color=c, alpha=0.18, lw=0)
            ax.set_title(title)
            self.level_axis(ax, keys, 14)
        axes[0].set_ylabel("game seconds (median, band: middle half of the runs)")
        axes[0].legend()
        fig.tight_layout()
        image = png(fig, self.out, "level-times")
        plt.close(fig)

        lines = []
        for s in self.args.skills:
            l1 = [r["playSeconds"] for r in self.of(s, "won", (1, 1))]
            bar = [r["barFullSeconds"] for r in self.of(s, "won", (1, 1))]
            late = [k for k in keys if len(self.of(s, "won", k)) >= 2]
            last = late[-1] if late else None
            lt = median([r["playSeconds"] for r in self.of(s, "won", last)]) if last else None
            lines.append(f"{s}: level 1 {fmt(median(l1))} s in play (bar full after {fmt(median(bar))} s), "
                         f"level {level_label(last) if last else '–'} {fmt(lt)} s")
        self.findings.append("Level 1 takes " + "; ".join(
            f"{s} {fmt(median([r['playSeconds'] for r in self.of(s, 'won', (1, 1))]))} s" for s in self.args.skills)
            + " of play (PLAY to the level-complete sequence, the fixed 8 s wait after a full bar included).")
        text = ("Game seconds per won level. Left: the seconds in play from PLAY until the level bar is full. "
                "Right: from the first start of the level to the start of the level-complete sequence: the "
                "fixed 8 s wait after the full bar, menus, lost runs and retries included (a rewarded ad "
                "pauses game time, so continues add little). Look for steps where one level takes much "
                "longer than the last, and where the skills part: a wide gap means the level punishes "
                "mistakes. The bar grows by 5 hits a level until 55, so times flatten once it stops growing."
                "<br>" + "<br>".join(html.escape(l) for l in lines))
        self.section("level-times", "Time each level takes", image, text)

    # How runs end, per level.
    def outcomes(self):
        plt = self.plt
        keys = self.keys_with(max(2, self.args.seeds // 4))
        skills = self.args.skills
        fig, axes = plt.subplots(len(skills), 1, figsize=(12, 2.6 * len(skills) + 0.6), sharex=True, squeeze=False)
        kinds = [("won", "level complete", "#4daf4a"), ("bomb", "bomb", "#e41a1c"),
                 ("bombFull", "bomb with the bar already full", "#7f0000"), ("open", "run's time ran out", "#bbbbbb")]
        worst = []
        for ax, s in zip(axes[:, 0], skills):
            counts = {kind: [] for kind, _, _ in kinds}
            for k in keys:
                recs = self.of(s, key=k)
                counts["won"].append(sum(r["event"] == "won" for r in recs))
                counts["bomb"].append(sum(r["event"] == "lost" and not r.get("barFull") for r in recs))
                counts["bombFull"].append(sum(r["event"] == "lost" and r.get("barFull") for r in recs))
                counts["open"].append(sum(r["event"] == "unfinished" for r in recs))
                won, lost = counts["won"][-1], counts["bomb"][-1] + counts["bombFull"][-1]
                if won + lost:
                    worst.append((lost / max(won, 1), s, k, lost, won))
            bottom = [0] * len(keys)
            for kind, label, colour in kinds:
                ax.bar(range(len(keys)), counts[kind], bottom=bottom, color=colour, label=label, width=0.75)
                bottom = [b + c for b, c in zip(bottom, counts[kind])]
            ax.set_ylabel(f"{s}\nruns ended")
            self.level_axis(ax, keys)
            if ax is not axes[-1, 0]:
                ax.set_xlabel("")
        axes[0, 0].legend(ncol=4, loc="upper right", fontsize=9)
        axes[0, 0].set_title(f"How each level's runs end ({self.args.seeds} seeds per skill)")
        fig.tight_layout()
        image = png(fig, self.out, "outcomes")
        plt.close(fig)

        lines = []
        for s in skills:
            lost = len(self.of(s, "lost"))
            won = len(self.of(s, "won"))
            per = [(sum(r["event"] == "lost" for r in self.of(s, key=k)), k) for k in keys]
            most = max(per) if per else (0, None)
            first = next((k for k in keys if len(self.of(s, "lost", k)) > len(self.of(s, "won", k))), None)
            part = f"{s}: {lost / max(won, 1):.2f} bombs per won level"
            if first:
                part += f", more bombs than wins from level {level_label(first)}"
            if most[0]:
                part += f", most at {level_label(most[1])} ({most[0]} over {self.args.seeds} runs)"
            lines.append(part)
        total_lost = sum(len(self.of(s, "lost")) for s in skills)
        full = sum(1 for r in self.records if r["event"] == "lost" and r.get("barFull"))
        self.findings.append("Where players lose: " + "; ".join(lines) + ".")
        text = ("Each bar counts the runs at that level that ended in a level complete, a bomb (a lost run; the "
                "autoplay then continues after a rewarded ad when one is offered, else retries), or the run's "
                "game time running out. A special level lost without an ad is skipped (the next special comes "
                "two levels later). Red bars taller than green ones mark the levels where players lose. "
                f"{full} of {total_lost} bombs came during the 8 s wait after the bar was full, which "
                "throws the level away."
                "<br>" + "<br>".join(html.escape(l) for l in lines))
        self.section("outcomes", "How runs end, per level", image, text)

    # Multiplier reached.
    def multiplier(self):
        plt = self.plt
        keys = self.keys_with(max(2, self.args.seeds // 4))
        skills = self.args.skills
        colours = ["#bdbdbd", "#fdbe85", "#fd8d3c", "#e6550d", "#8c2d04"]
        fig, axes = plt.subplots(1, len(skills), figsize=(4.2 * len(skills), 4.2), sharey=True, squeeze=False)
        lines = []
        for ax, s in zip(axes[0], skills):
            shares = []
            for k in keys:
                total = [0.0] * 5
                for r in self.of(s, key=k):
                    for i, v in enumerate(r["multiplierSeconds"]):
                        total[i] += v
                t = sum(total) or 1.0
                shares.append([v / t for v in total])
            bottom = [0.0] * len(keys)
            for m in range(5):
                vals = [sh[m] for sh in shares]
                ax.bar(range(len(keys)), vals, bottom=bottom, color=colours[m], label=f"x{m + 1}", width=0.8)
                bottom = [b + v for b, v in zip(bottom, vals)]
            ax.set_title(s)
            self.level_axis(ax, keys, 9)
            ax.set_xlabel("level")
            ax.set_ylim(0, 1)
            allsec = [0.0] * 5
            for r in self.of(s):
                for i, v in enumerate(r["multiplierSeconds"]):
                    allsec[i] += v
            t = sum(allsec) or 1.0
            maxes = [r["maxMultiplier"] for r in self.of(s, "won")]
            lines.append(f"{s}: {100 * allsec[4] / t:.0f}% of play at x5, {100 * allsec[0] / t:.0f}% at x1; "
                         f"won levels reach x5 in {100 * sum(m == 5 for m in maxes) / max(len(maxes), 1):.0f}%")
        axes[0, 0].set_ylabel("share of play time at each multiplier")
        axes[0, -1].legend(loc="upper left", bbox_to_anchor=(1.01, 1.0), fontsize=9)
        fig.suptitle("Score multiplier over play time, per level")
        fig.tight_layout()
        image = png(fig, self.out, "multiplier")
        plt.close(fig)
        self.findings.append("Multiplier: " + "; ".join(lines) + ".")
        text = ("The share of each level's play time spent at x1 to x5 (the XP meter's multiplier, from the "
                "field's speed). Each fruit hit raises the target speed, a miss or an ice hit lets it settle. "
                "If nearly all time is at x5 the multiplier stops being a reward; if it never leaves x1 the "
                "XP decay outruns the hits. The x5 bonus of 10 coins per level follows from this."
                "<br>" + "<br>".join(html.escape(l) for l in lines))
        self.section("multiplier", "Multiplier reached", image, text)

    # Coins earned against the gun prices.
    def coins(self):
        plt = self.plt
        skills = self.args.skills
        fig, axes = plt.subplots(1, 2, figsize=(12, 4.6), sharey=True)
        minutes = self.args.seconds / 60
        grid = [i * minutes / 60 for i in range(61)]
        reach = {}
        for s in skills:
            c = SKILL_COLOURS[s]
            per_run = []
            by_level = {}
            reach[s] = {}
            for seed in {r["seed"] for r in self.of(s)}:
                recs = sorted((r for r in self.of(s) if r["seed"] == seed), key=lambda r: r["time"])
                pts = [(0.0, 0)] + [(r["time"] / 60, r["earned"]) for r in recs]
                per_run.append([max([e for t, e in pts if t <= g] or [0]) for g in grid])
                won = [r for r in recs if r["event"] == "won"]
                for i, r in enumerate(won, 1):
                    by_level.setdefault(i, []).append(r["earned"])
                for name, price in GUNS:
                    hit = next((i for i, r in enumerate(won, 1) if r["earned"] >= price), None)
                    reach[s].setdefault(name, []).append(hit)
            med = [median([run[i] for run in per_run]) for i in range(len(grid))]
            lo = [quantile([run[i] for run in per_run], 0.1) for i in range(len(grid))]
            hi = [quantile([run[i] for run in per_run], 0.9) for i in range(len(grid))]
            axes[0].plot(grid, med, color=c, label=s)
            axes[0].fill_between(grid, lo, hi, color=c, alpha=0.15, lw=0)
            n = [i for i in sorted(by_level) if len(by_level[i]) >= max(2, len(per_run) // 2)]
            axes[1].plot(n, [median(by_level[i]) for i in n], "o-", ms=3, color=c, label=s)
        top = max([r["earned"] for r in self.records] + [GUNS[-1][1]]) * 1.05
        for ax in axes:
            for _, price in GUNS:
                ax.axhline(price, color="#555555", lw=0.8, ls="--")
            ax.set_ylim(0, top)
        for name, price in GUNS:
            axes[1].annotate(f"{name} {price}", (1.0, price), xycoords=("axes fraction", "data"),
                             xytext=(4, -3), textcoords="offset points", fontsize=8, color="#333333")
        axes[0].set_xlabel("game minutes")
        axes[0].set_ylabel("coins earned since a fresh save")
        axes[0].set_title("over game time (median, band: 10-90% of runs)")
        axes[1].set_xlabel("levels won (the special level counts as one)")
        axes[1].set_title("over levels won (median)")
        axes[0].legend(loc="upper left")
        fig.tight_layout(rect=(0, 0, 0.93, 1))
        image = png(fig, self.out, "coins")
        plt.close(fig)

        lines = []
        for s in skills:
            parts = []
            for name, price in GUNS:
                hits = reach[s][name]
                got = [h for h in hits if h is not None]
                if len(got) * 2 >= len(hits):
                    parts.append(f"{name} {price} after {fmt(median(got))} levels")
                else:
                    parts.append(f"not the {name} ({price}) in {len(hits) - len(got)} of {len(hits)} runs")
                    break
            lines.append(f"{s}: " + ", ".join(parts))
        self.findings.append(f"Guns within {self.args.seconds / 60:g} minutes (coins earned, median levels won): "
                             + "; ".join(lines) + ".")
        text = ("Coins earned (level awards claimed, and 150 per rewarded ad watched in the shop; purchases "
                "not subtracted) against the five gun prices, dashed. The autoplay buys the cheapest gun it "
                "can afford, so the balance itself drops at each purchase. A level pays 30 coins, +10 per "
                "extra hit, +10 at x5; the special level pays by the extras caught. Where a line crosses a "
                "price is when a player could first buy that gun."
                "<br>" + "<br>".join(html.escape(l) for l in lines))
        self.section("coins", "Coins earned against the gun prices", image, text)

    # First level at which each fruit unlocks.
    def unlocks(self):
        plt = self.plt
        skills = self.args.skills
        order = {k: i for i, k in enumerate(self.keys)}
        fig, ax = plt.subplots(figsize=(12, 3.8))
        lines = []
        offsets = {s: (i - (len(skills) - 1) / 2) * 0.22 for i, s in enumerate(skills)}
        for s in skills:
            seeds = sorted({r["seed"] for r in self.of(s)})
            parts = []
            for row, (stage, fruit) in enumerate(FRUITS):
                firsts = []
                for seed in seeds:
                    recs = sorted((r for r in self.of(s) if r["seed"] == seed), key=lambda r: r["time"])
                    first = next((r for r in recs if r["stage"] >= stage), None)
                    if first:
                        firsts.append(order[level_key(first)])
                y = row + offsets[s]
                if firsts:
                    m = median(firsts)
                    ax.plot([min(firsts), max(firsts)], [y, y], color=SKILL_COLOURS[s], lw=2, alpha=0.5)
                    ax.plot([m], [y], "o", color=SKILL_COLOURS[s], label=s if row == 0 else None)
                    ax.annotate(f"{len(firsts)}/{len(seeds)}", (max(firsts), y), xytext=(5, -3),
                                textcoords="offset points", fontsize=7, color=SKILL_COLOURS[s])
                    parts.append(f"{fruit} at level {level_label(self.keys[int(round(m))])}"
                                 + ("" if len(firsts) == len(seeds) else f" ({len(firsts)}/{len(seeds)} runs)"))
                else:
                    parts.append(f"{fruit} in no run")
            lines.append(f"{s}: " + ", ".join(parts))
        ax.set_yticks(range(len(FRUITS)))
        ax.set_yticklabels([f"{f} (stage {st})" for st, f in FRUITS])
        ax.invert_yaxis()
        ax.set_xticks(range(len(self.keys)))
        step = max(1, len(self.keys) // 24)
        ax.set_xticklabels([level_label(k) if i % step == 0 else "" for i, k in enumerate(self.keys)])
        ax.set_xlim(-0.6, len(self.keys) - 0.4)
        ax.set_xlabel(f"first level played with the fruit in the pool ({STAR} = special level)")
        ax.set_title("Fruit unlocks: median (dot) and range (line) over the runs; n/N = runs that got there")
        ax.legend(loc="upper right", fontsize=9)
        fig.tight_layout()
        image = png(fig, self.out, "unlocks")
        plt.close(fig)
        self.findings.append("Fruit unlocks: " + "; ".join(lines) + ".")
        text = ("The first level each run plays with a fruit in the spawn pool (the unlock stage "
                "creater2.difficulty: 2 kinds on level 1, grapes after the first completed normal level, then "
                "pineapple, guava, papaya and the last fruit as their unlock bars fill: five levels for the "
                "grapes bar, ten each for the others). Long gaps here are stretches of the game with "
                "nothing new to see."
                "<br>" + "<br>".join(html.escape(l) for l in lines))
        self.section("unlocks", "First level at which each fruit unlocks", image, text)

    def table(self):
        keys = self.keys_with(max(2, self.args.seeds // 4))
        skills = self.args.skills
        head = "".join(f"<th>{s} time</th><th>{s} bombs/won</th>" for s in skills)
        rows = []
        for k in keys:
            cells = []
            for s in skills:
                won = self.of(s, "won", k)
                lost = self.of(s, "lost", k)
                cells.append(f"<td>{fmt(median([r['playSeconds'] for r in won]))}</td>"
                             f"<td>{len(lost)}/{len(won)}</td>")
            rows.append(f"<tr><td>{html.escape(level_label(k))}</td>{''.join(cells)}</tr>")
        return (f"<table><tr><th>level</th>{head}</tr>{''.join(rows)}</table>"
                "<p class=note>time: median game seconds in play to level complete; bombs/won: lost runs "
                "and won levels over all seeds.</p>")

    def write(self):
        for step in (self.level_times, self.outcomes, self.multiplier, self.coins, self.unlocks):
            step()
        try:
            commit = subprocess.run(["git", "rev-parse", "--short", "HEAD"], capture_output=True, text=True,
                                    check=True).stdout.strip()
        except (OSError, subprocess.CalledProcessError):
            commit = "unknown"
        a = self.args
        params = (f"{len(a.skills)} skills ({', '.join(a.skills)}) × {a.seeds} seeds (from {a.first_seed}) × "
                  f"{a.seconds / 60:g} minutes of game time, {len(self.runs)} runs on a fresh save each, "
                  f"{a.jobs} at once, {self.wall:.0f} s of wall time; commit {commit}, "
                  f"{datetime.date.today().isoformat()}.")
        body = [f"<h1>Splatfall balancing report</h1><p>{html.escape(params)}</p>",
                "<h2>Headline findings</h2><ul>" + "".join(f"<li>{html.escape(f)}</li>" for f in self.findings)
                + "</ul>"]
        for name, title, image, text in self.sections:
            body.append(f"<h2 id={name}>{html.escape(title)}</h2><p>{text}</p>"
                        f"<img alt=\"{html.escape(title)}\" src=\"data:image/png;base64,{image}\">")
        body.append("<h2>Per level</h2>" + self.table())
        body.append("<p class=note>Made by <code>scripts/balance</code>: every run is "
                    "<code>splatfall --headless --autoplay --skill S --seed N --seconds T --stats FILE</code>; "
                    "the autoplay's skills are described in the README.</p>")
        page = ("<!doctype html><html lang=en><head><meta charset=utf-8><title>Splatfall balancing report</title>"
                "<style>body{font-family:sans-serif;max-width:1240px;margin:2em auto;padding:0 1em;color:#222;"
                "line-height:1.45}img{max-width:100%;border:1px solid #ddd}table{border-collapse:collapse;"
                "font-size:90%}td,th{border:1px solid #ccc;padding:2px 8px;text-align:right}"
                ".note{color:#666;font-size:90%}</style></head><body>" + "\n".join(body) + "</body></html>\n")
        (self.out / "index.html").write_text(page, encoding="utf-8")
        if a.raw:
            with open(self.out / "stats.jsonl", "w", encoding="utf-8") as f:
                for (s, n), recs in sorted(self.runs.items()):
                    for r in recs:
                        f.write(json.dumps(r) + "\n")
        return self.out / "index.html"


def main():
    args = parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"balance: no executable at '{args.binary}' (build it, or pass --binary)")
    runs, wall = run_all(args)
    report = Report(args, runs, wall)
    page = report.write()
    print(f"wrote {page} ({wall:.0f} s of runs)")
    for f in report.findings:
        print("- " + f)


if __name__ == "__main__":
    main()

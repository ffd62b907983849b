#!/usr/bin/python3
"""Balancing report: seeded autoplayed runs, summarised in one HTML page.

Each run is `splatfall --headless --autoplay --skill S --seed N --seconds T --stats FILE
[--balance FILE]` on a fresh save file of its own; the stats file holds one JSON line per won
level, lost run and the level left open when the time ran out. Runs go to a local process pool,
or with --scheduler to a Dask distributed cluster; either way the results are taken in seed
order, so the report is the same. The page and its plots go to --out (docs/balance/).

The player model quits (for the funnel only) after --quit-after lost runs in a row on one level.
"""

import argparse
import base64
import concurrent.futures
import datetime
import html
import io
import json
import os
import random
import re
import statistics
import subprocess
import sys
import tempfile
import time
import tomllib
from pathlib import Path

SKILLS = ["novice", "casual", "expert"]
SKILL_COLOURS = {"novice": "#d95f02", "casual": "#1b9e77", "expert": "#7570b3"}
SETTING_STYLES = ["-", "--"]
# Gun name and its key in the balance file's [shop] table.
GUNS = [("pistol", "pistol"), ("water gun", "water_gun"), ("candy gun", "candy_gun"), ("gold gun", "gold_gun"),
        ("sci-fi gun", "scifi_gun")]
# Unlock stage (creater2.difficulty) -> the fruit it adds to the spawn pool.
FRUITS = [(3, "grapes"), (4, "pineapple"), (5, "guava"), (6, "papaya"), (7, "the last fruit (all)")]
STAR = "\u2605"  # marks the special level
BALANCE_TABLE = Path(__file__).resolve().parent.parent / "src/game/state/BalanceValues.def"
BOOTSTRAP = 1000


def parse_args(argv=None):
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--binary", default="build/splatfall", help="the splatfall executable (the same path on every worker)")
    p.add_argument("--skills", default=",".join(SKILLS), help="comma-separated autoplay skills")
    p.add_argument("--seeds", type=int, default=16, help="runs per skill (seeds first-seed, first-seed+1, ...)")
    p.add_argument("--first-seed", type=int, default=1)
    p.add_argument("--seconds", type=float, default=1800, help="game time per run")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="runs at once in the local pool")
    p.add_argument("--balance", metavar="FILE", help="play every run with this balance file")
    p.add_argument("--compare", nargs=2, metavar=("A.toml", "B.toml"),
                   help="play the same seeds under both balance files and overlay the plots")
    p.add_argument("--scheduler", metavar="ADDRESS",
                   help="run the sweep on the Dask cluster of this scheduler (tcp://host:8786)")
    p.add_argument("--quit-after", type=int, default=3, metavar="K",
                   help="the funnel's player quits after K lost runs in a row on one level (default 3)")
    p.add_argument("--out", default="docs/balance", help="folder for index.html, summary.json and the plots")
    p.add_argument("--raw", action="store_true", help="also write every record to OUT/stats.jsonl")
    args = p.parse_args(argv)
    args.skills = [s for s in args.skills.split(",") if s]
    for s in args.skills:
        if s not in SKILLS:
            p.error(f"unknown skill '{s}' (novice, casual, expert)")
    if args.seeds < 1 or args.seconds <= 0 or args.jobs < 1 or args.quit_after < 1:
        p.error("--seeds, --seconds, --jobs and --quit-after must be positive")
    if args.balance and args.compare:
        p.error("--balance and --compare exclude each other")
    files = args.compare or ([args.balance] if args.balance else [])
    args.settings = []
    for f in files:
        try:
            text = Path(f).read_text(encoding="utf-8")
        except OSError as e:
            p.error(f"cannot read {f}: {e.strerror}")
        args.settings.append((Path(f).stem, text))
    if not args.settings:
        args.settings = [("default", None)]
    if len(args.settings) == 2 and args.settings[0][0] == args.settings[1][0]:
        args.settings = [("A", args.settings[0][1]), ("B", args.settings[1][1])]
    return args


def default_balance():
    """The game's tunables as {table: {key: value}}, read from the game's own table."""
    out = {}
    row = re.compile(r"BALANCE_VALUE\((\w+), (\w+), [\w:]+, \w+, ([-\d.]+)f?\)")
    for table, key, value in row.findall(BALANCE_TABLE.read_text(encoding="utf-8")):
        out.setdefault(table, {})[key] = float(value) if "." in value else int(value)
    return out


def balance_of(text):
    values = default_balance()
    for table, rows in (tomllib.loads(text) if text else {}).items():
        values.setdefault(table, {}).update(rows)
    return values


def run_one(binary, skill, seed, seconds, balance_text):
    """One run; returns its stats lines. Runs on a Dask worker as well as in the local pool."""
    with tempfile.TemporaryDirectory(prefix="splatfall-balance-") as tmp:
        stats = Path(tmp) / "stats.jsonl"
        cmd = [binary, "--headless", "--autoplay", "--skill", skill, "--seed", str(seed), "--seconds",
               str(seconds), "--save", str(Path(tmp) / "save.db"), "--stats", str(stats)]
        if balance_text is not None:
            (Path(tmp) / "balance.toml").write_text(balance_text, encoding="utf-8")
            cmd += ["--balance", str(Path(tmp) / "balance.toml")]
        done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            raise RuntimeError(f"{' '.join(cmd)} exited {done.returncode}: {done.stderr.strip()[-300:]}")
        return [line for line in stats.read_text().splitlines() if line.strip()]


def run_all(args):
    jobs = [(name, text, s, args.first_seed + i) for name, text in args.settings for s in args.skills
            for i in range(args.seeds)]
    started = time.monotonic()
    params = [(args.binary, s, n, args.seconds, text) for _, text, s, n in jobs]
    if args.scheduler:
        from distributed import Client

        with Client(args.scheduler) as client:
            futures = [client.submit(run_one, *p, pure=False) for p in params]
            results = client.gather(futures)
    else:
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = [pool.submit(run_one, *p) for p in params]
            for i, _ in enumerate(concurrent.futures.as_completed(futures), 1):
                if sys.stderr.isatty():
                    print(f"\r{i}/{len(jobs)} runs", end="", file=sys.stderr, flush=True)
            results = [f.result() for f in futures]
        if sys.stderr.isatty():
            print(file=sys.stderr)
    runs = {}
    for (name, _, s, n), lines in zip(jobs, results):
        records = [json.loads(line) for line in lines]
        for r in records:
            r["setting"], r["skill"], r["seed"] = name, s, n
        runs[(name, s, n)] = records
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


def median_ci(xs, seed=0):
    """95% percentile-bootstrap interval of the median, from a fixed generator (the same report each time)."""
    if len(xs) < 2:
        return None
    rng = random.Random(seed)
    meds = sorted(statistics.median(rng.choices(xs, k=len(xs))) for _ in range(BOOTSTRAP))
    return quantile(meds, 0.025), quantile(meds, 0.975)


def wilson(k, n, z=1.96):
    """95% interval of a rate k/n."""
    if n == 0:
        return None
    p = k / n
    d = 1 + z * z / n
    c = (p + z * z / (2 * n)) / d
    h = z * ((p * (1 - p) / n + z * z / (4 * n * n)) ** 0.5) / d
    return max(0.0, c - h), min(1.0, c + h)


def fmt(x, digits=0):
    return "–" if x is None else f"{x:.{digits}f}"


def fmt_ci(xs, digits=0):
    ci = median_ci(xs)
    return fmt(median(xs), digits) + ("" if ci is None else f" [{fmt(ci[0], digits)}, {fmt(ci[1], digits)}]")


def png(fig, out, name):
    fig.savefig(out / f"{name}.png", dpi=100)
    buf = io.BytesIO()
    fig.savefig(buf, format="png", dpi=100)
    return base64.b64encode(buf.getvalue()).decode("ascii")


def quit_point(recs, k):
    """The records a run keeps under the quitting rule: up to its K-th lost run in a row on one level."""
    for i, r in enumerate(recs):
        if r["event"] == "lost" and r["losses"] >= k:
            return recs[: i + 1], True
    return recs, False


class Report:
    def __init__(self, args, runs, wall):
        import matplotlib

        matplotlib.use("Agg")
        import matplotlib.pyplot as plt

        self.plt = plt
        self.args, self.runs, self.wall = args, runs, wall
        self.settings = [name for name, _ in args.settings]
        self.balances = {name: balance_of(text) for name, text in args.settings}
        self.compare = len(self.settings) > 1
        self.records = [r for recs in runs.values() for r in recs]
        self.keys = sorted({level_key(r) for r in self.records})
        self.by_group, self.by_level = {}, {}
        for r in self.records:
            self.by_group.setdefault((r["setting"], r["skill"]), []).append(r)
            self.by_level.setdefault((r["setting"], r["skill"], level_key(r)), []).append(r)
        self.out = Path(args.out)
        self.out.mkdir(parents=True, exist_ok=True)
        self.sections = []
        self.findings = []
        self.summary = {}
        plt.rcParams.update({"font.size": 10, "axes.grid": True, "grid.alpha": 0.3, "axes.axisbelow": True})

    # (setting, skill) pairs: a skill's colour, a setting's line style.
    def groups(self):
        return [(g, s) for s in self.args.skills for g in self.settings]

    def name(self, g, s):
        return f"{s}, {g}" if self.compare else s

    def style(self, g):
        return SETTING_STYLES[self.settings.index(g) % len(SETTING_STYLES)]

    def of(self, g, s, event=None, key=None):
        recs = self.by_group.get((g, s), []) if key is None else self.by_level.get((g, s, key), [])
        return [r for r in recs if event is None or r["event"] == event]

    def run_records(self, g, s):
        return [sorted(self.runs[(g, s, self.args.first_seed + i)], key=lambda r: r["time"])
                for i in range(self.args.seeds)]

    def keys_with(self, min_runs):
        """Levels that at least `min_runs` runs of some group reached (the tail is noise)."""
        return [k for k in self.keys if any(len({r["seed"] for r in self.of(g, s, key=k)}) >= min_runs
                                            for g, s in self.groups())]

    def shown_keys(self):
        return self.keys_with(max(2, self.args.seeds // 4))

    def level_axis(self, ax, keys):
        ax.set_xticks(range(len(keys)))
        ax.set_xticklabels([level_label(k) for k in keys], fontsize=8 if len(keys) <= 30 else 6,
                           rotation=0 if len(keys) <= 30 else 90)
        ax.set_xlim(-0.6, len(keys) - 0.4)
        ax.set_xlabel(f"level, in the order played ({STAR} = special level \u201cRaining Money\u201d)")

    def skill_panels(self, height=3.0):
        skills = self.args.skills
        fig, axes = self.plt.subplots(len(skills), 1, figsize=(12, height * len(skills) + 0.6), squeeze=False)
        return fig, {s: ax for s, ax in zip(skills, axes[:, 0])}

    def section(self, name, title, image, text):
        self.sections.append((name, title, image, text))

    def finish(self, fig, name):
        fig.tight_layout()
        image = png(fig, self.out, name)
        self.plt.close(fig)
        return image

    def legend_note(self):
        if not self.compare:
            return ""
        return (" Settings: " + ", ".join(f"{g} ({'solid' if self.style(g) == '-' else 'dashed'}"
                                          f"{', left box' if i == 0 else ', right box'})"
                                          for i, g in enumerate(self.settings)) + ".")

    # Losses per attempt at each level.
    def loss_rates(self):
        keys = self.shown_keys()
        fig, panels = self.skill_panels()
        worst = {}
        self.summary["lossRates"] = {}
        for s, ax in panels.items():
            for g in self.settings:
                xs, rate, lo, hi = [], [], [], []
                rows = {}
                for i, k in enumerate(keys):
                    recs = self.of(g, s, key=k)
                    n = len(recs)
                    lost = sum(r["event"] == "lost" for r in recs)
                    rows[level_label(k)] = [lost, n]
                    if n:
                        ci = wilson(lost, n)
                        xs.append(i)
                        rate.append(lost / n)
                        lo.append(ci[0])
                        hi.append(ci[1])
                        if n >= 4:
                            worst.setdefault((g, s), []).append((lost / n, k, lost, n))
                        if not self.compare:
                            ax.annotate(str(n), (i, lost / n), xytext=(0, 5), textcoords="offset points",
                                        fontsize=6, ha="center", color="#555555")
                c = SKILL_COLOURS[s]
                ax.plot(xs, rate, "o" + self.style(g), color=c, ms=3, label=self.name(g, s))
                ax.fill_between(xs, lo, hi, color=c, alpha=0.12, lw=0)
                self.summary["lossRates"][self.name(g, s)] = rows
            ax.set_ylabel("lost runs per attempt")
            ax.set_ylim(bottom=0)
            ax.legend(loc="upper left", fontsize=8)
            self.level_axis(ax, keys)
        fig.suptitle("Losses per attempt at each level (band: 95% interval; numbers: attempts)")
        image = self.finish(fig, "loss-rates")
        lines = []
        for (g, s), rows in worst.items():
            rows.sort(reverse=True)
            top = ", ".join(f"{level_label(k)} {r:.2f} ({lost}/{n})" for r, k, lost, n in rows[:3])
            lines.append(f"{self.name(g, s)}: hardest {top}")
        self.findings.append("Hardest levels (lost runs per attempt, levels with at least 4 attempts): "
                             + "; ".join(lines) + ".")
        text = ("For each level, the share of its attempts (starts of the level, retries included) that ended in "
                "a bomb, with the 95% interval of that rate (Wilson) and the number of attempts. A level whose "
                "rate stands above its neighbours is too hard for that skill; the interval says whether the "
                "runs are enough to tell. Each skill has its own axis range." + self.legend_note()
                + "<br>" + "<br>".join(html.escape(l) for l in lines))
        self.section("loss-rates", "Losses per attempt", image, text)

    # How attempts end, per level, as shares.
    def outcomes(self):
        keys = self.shown_keys()
        groups = self.groups()
        fig, axes = self.plt.subplots(len(groups), 1, figsize=(12, 2.3 * len(groups) + 0.6), squeeze=False)
        kinds = [("won", "level complete", "#4daf4a"), ("bomb", "bomb", "#e41a1c"),
                 ("bombFull", "bomb with the bar already full", "#7f0000"), ("open", "run's time ran out", "#bbbbbb")]
        for ax, (g, s) in zip(axes[:, 0], groups):
            shares = {kind: [] for kind, _, _ in kinds}
            for k in keys:
                recs = self.of(g, s, key=k)
                n = max(len(recs), 1)
                shares["won"].append(sum(r["event"] == "won" for r in recs) / n)
                shares["bomb"].append(sum(r["event"] == "lost" and not r.get("barFull") for r in recs) / n)
                shares["bombFull"].append(sum(r["event"] == "lost" and bool(r.get("barFull")) for r in recs) / n)
                shares["open"].append(sum(r["event"] == "unfinished" for r in recs) / n)
            bottom = [0.0] * len(keys)
            for kind, label, colour in kinds:
                ax.bar(range(len(keys)), shares[kind], bottom=bottom, color=colour, label=label, width=0.75)
                bottom = [b + c for b, c in zip(bottom, shares[kind])]
            ax.set_ylabel(f"{self.name(g, s)}\nshare of attempts")
            ax.set_ylim(0, 1)
            self.level_axis(ax, keys)
        axes[0, 0].legend(ncol=4, loc="lower right", fontsize=8)
        axes[0, 0].set_title("How each level's attempts end")
        image = self.finish(fig, "outcomes")
        total_lost = len([r for r in self.records if r["event"] == "lost"])
        full = sum(1 for r in self.records if r["event"] == "lost" and r.get("barFull"))
        text = ("Each bar splits the attempts at a level into level complete, a bomb (the autoplay then "
                "continues after a rewarded ad when one is offered, else retries) and the run's game time "
                "running out. A special level lost without an ad is skipped (the next special comes two levels "
                f"later). {full} of {total_lost} bombs came during the 8 s wait after the bar was full, which "
                "throws the level away.")
        self.section("outcomes", "How attempts end, per level", image, text)

    def boxes(self, name, title, ylabel, value, event, text):
        """One panel per skill: a box per level and setting, the notch the median's 95% bootstrap interval."""
        keys = self.shown_keys()
        fig, panels = self.skill_panels(3.2)
        width = 0.7 / len(self.settings)
        table = {}
        for s, ax in panels.items():
            for j, g in enumerate(self.settings):
                data, pos, cis = [], [], []
                for i, k in enumerate(keys):
                    v = [value(r) for r in self.of(g, s, event, k)]
                    table.setdefault(self.name(g, s), {})[level_label(k)] = v
                    if len(v) >= 2:
                        data.append(v)
                        pos.append(i + (j - (len(self.settings) - 1) / 2) * width)
                        cis.append(median_ci(v))
                if not data:
                    continue
                c = SKILL_COLOURS[s]
                b = ax.boxplot(data, positions=pos, widths=width * 0.9, notch=True, conf_intervals=cis,
                               patch_artist=True, showfliers=True, manage_ticks=False,
                               flierprops={"markersize": 2, "markeredgecolor": c},
                               medianprops={"color": "#222222"})
                for patch in b["boxes"]:
                    patch.set_facecolor(c)
                    patch.set_alpha(0.45 if j == 0 else 0.2)
                    patch.set_edgecolor(c)
                    patch.set_linestyle(self.style(g))
            ax.set_ylabel(f"{s}\n{ylabel}")
            self.level_axis(ax, keys)
        fig.suptitle(title)
        image = self.finish(fig, name)
        self.section(name, title, image, text + self.legend_note())
        return table

    # Time each level takes, as a distribution.
    def level_times(self):
        table = self.boxes("level-times", "Game seconds in play per won level", "game seconds",
                           lambda r: r["playSeconds"], "won",
                           "The seconds in play from PLAY to the level-complete sequence (the fixed 8 s wait after "
                           "a full bar included) of each won level: the box holds the middle half of the runs, "
                           "the whiskers 1.5 box lengths, the notch the 95% bootstrap interval of the median. Look "
                           "for steps where one level takes much longer than the last, and where the skills part. "
                           "The bar grows by its growth each level up to its cap, so times flatten once it stops.")
        self.summary["levelSeconds"] = {g: {k: {"median": median(v), "ci": median_ci(v), "n": len(v)}
                                            for k, v in rows.items() if v} for g, rows in table.items()}
        self.findings.append("Level 1 takes " + "; ".join(
            f"{self.name(g, s)} {fmt_ci([r['playSeconds'] for r in self.of(g, s, 'won', (1, 1))])} s"
            for g, s in self.groups()) + " of play (median [95% interval]).")

    # Coins each level pays, as a distribution.
    def level_coins(self):
        award = self.balances[self.settings[0]]["award"]
        table = self.boxes("level-coins", "Coins each won level pays", "coins", lambda r: r["award"], "won",
                           f"The award of each won level: {award['level']} coins, +{award['per_extra']} per extra "
                           f"hit, +{award['x5']} at x5 (first setting); the special level pays by the extras "
                           "caught. Notch: the 95% bootstrap interval of the median.")
        self.summary["levelCoins"] = {g: {k: {"median": median(v), "ci": median_ci(v), "n": len(v)}
                                          for k, v in rows.items() if v} for g, rows in table.items()}

    # Share of runs still playing at each level when players quit.
    def funnel(self):
        keys = self.shown_keys()
        k_quit = self.args.quit_after
        fig, panels = self.skill_panels(2.8)
        self.summary["funnel"] = {}
        lines = []
        for s, ax in panels.items():
            for g in self.settings:
                runs = self.run_records(g, s)
                kept = [quit_point(recs, k_quit) for recs in runs]
                reach = [{level_key(r) for r in recs} for recs, _ in kept]
                reach_all = [{level_key(r) for r in recs} for recs in runs]
                share = [sum(k in rs for rs in reach) / len(runs) for k in keys]
                share_all = [sum(k in rs for rs in reach_all) / len(runs) for k in keys]
                c = SKILL_COLOURS[s]
                ax.plot(range(len(keys)), share, "o" + self.style(g), ms=3, color=c,
                        label=f"{self.name(g, s)}: quits after {k_quit} losses in a row")
                ax.plot(range(len(keys)), share_all, self.style(g), lw=1, color=c, alpha=0.35,
                        label=f"{self.name(g, s)}: never quits (the run's time only)")
                quits = sum(q for _, q in kept)
                self.summary["funnel"][self.name(g, s)] = {level_label(k): v for k, v in zip(keys, share)}
                where = [level_label(level_key(recs[-1])) for recs, q in kept if q]
                lines.append(f"{self.name(g, s)}: {quits} of {len(runs)} runs quit"
                             + (f" (at {', '.join(sorted(set(where), key=where.index))})" if where else ""))
            ax.set_ylim(0, 1.05)
            ax.set_ylabel(f"{s}\nshare of runs")
            ax.legend(loc="lower left", fontsize=7)
            self.level_axis(ax, keys)
        fig.suptitle("Funnel: share of runs still playing at each level")
        image = self.finish(fig, "funnel")
        self.findings.append(f"Funnel (quitting after {k_quit} lost runs in a row on one level): "
                             + "; ".join(lines) + ".")
        text = (f"The player model's quitting rule: a player quits at the {k_quit}th lost run in a row on one "
                "level (<code>--quit-after</code>; a won level resets the count, the losses are the stats' "
                "<code>losses</code> field). Since a run's past does not depend on its future, a quitting "
                "player's run is the autoplayed run cut at that loss. The line is the share of runs that "
                "play each level; the faint line without quitting falls only where the run's game time ran "
                "out. A step down in the solid line is a level that drives players away."
                + self.legend_note() + "<br>" + "<br>".join(html.escape(l) for l in lines))
        self.section("funnel", "Funnel: runs still playing", image, text)

    # Multiplier reached.
    def multiplier(self):
        keys = self.shown_keys()
        groups = self.groups()
        colours = ["#bdbdbd", "#fdbe85", "#fd8d3c", "#e6550d", "#8c2d04"]
        fig, axes = self.plt.subplots(len(groups), 1, figsize=(12, 2.2 * len(groups) + 0.6), squeeze=False)
        lines = []
        for ax, (g, s) in zip(axes[:, 0], groups):
            shares = []
            for k in keys:
                total = [0.0] * 5
                for r in self.of(g, s, key=k):
                    for i, v in enumerate(r["multiplierSeconds"]):
                        total[i] += v
                t = sum(total) or 1.0
                shares.append([v / t for v in total])
            bottom = [0.0] * len(keys)
            for m in range(5):
                vals = [sh[m] for sh in shares]
                ax.bar(range(len(keys)), vals, bottom=bottom, color=colours[m], label=f"x{m + 1}", width=0.8)
                bottom = [b + v for b, v in zip(bottom, vals)]
            ax.set_ylabel(f"{self.name(g, s)}\nshare of play")
            ax.set_ylim(0, 1)
            self.level_axis(ax, keys)
            allsec = [0.0] * 5
            for r in self.of(g, s):
                for i, v in enumerate(r["multiplierSeconds"]):
                    allsec[i] += v
            t = sum(allsec) or 1.0
            lines.append(f"{self.name(g, s)}: {100 * allsec[4] / t:.0f}% of play at x5, {100 * allsec[0] / t:.0f}% at x1")
        axes[0, 0].legend(loc="upper left", bbox_to_anchor=(1.0, 1.0), fontsize=8)
        fig.suptitle("Score multiplier over play time, per level")
        image = self.finish(fig, "multiplier")
        self.findings.append("Multiplier: " + "; ".join(lines) + ".")
        text = ("The share of each level's play time spent at x1 to x5 (the x-meter's bands of the field's "
                "speed). If nearly all time is at x5 the multiplier stops being a reward; if it never leaves x1 "
                "the decay outruns the hits."
                "<br>" + "<br>".join(html.escape(l) for l in lines))
        self.section("multiplier", "Multiplier reached", image, text)

    def prices(self, g):
        shop = self.balances[g]["shop"]
        return [(name, shop[key]) for name, key in GUNS]

    # Coins earned against the gun prices.
    def coins(self):
        fig, axes = self.plt.subplots(1, 2, figsize=(12, 4.6), sharey=True)
        minutes = self.args.seconds / 60
        grid = [i * minutes / 60 for i in range(61)]
        reach = {}
        for g, s in self.groups():
            c = SKILL_COLOURS[s]
            per_run, by_level = [], {}
            reach[(g, s)] = {}
            for recs in self.run_records(g, s):
                pts = [(0.0, 0)] + [(r["time"] / 60, r["earned"]) for r in recs]
                per_run.append([max([e for t, e in pts if t <= x] or [0]) for x in grid])
                won = [r for r in recs if r["event"] == "won"]
                for i, r in enumerate(won, 1):
                    by_level.setdefault(i, []).append(r["earned"])
                for name, price in self.prices(g):
                    hit = next((i for i, r in enumerate(won, 1) if r["earned"] >= price), None)
                    reach[(g, s)].setdefault(name, []).append(hit)
            med = [median([run[i] for run in per_run]) for i in range(len(grid))]
            lo = [quantile([run[i] for run in per_run], 0.1) for i in range(len(grid))]
            hi = [quantile([run[i] for run in per_run], 0.9) for i in range(len(grid))]
            axes[0].plot(grid, med, self.style(g), color=c, label=self.name(g, s))
            axes[0].fill_between(grid, lo, hi, color=c, alpha=0.12, lw=0)
            n = [i for i in sorted(by_level) if len(by_level[i]) >= max(2, len(per_run) // 2)]
            axes[1].plot(n, [median(by_level[i]) for i in n], "o" + self.style(g), ms=3, color=c, label=self.name(g, s))
        top = max([r["earned"] for r in self.records] + [p for g in self.settings for _, p in self.prices(g)]) * 1.05
        for g in self.settings:
            for name, price in self.prices(g):
                for ax in axes:
                    ax.axhline(price, color="#555555", lw=0.8, ls="--" if self.style(g) == "-" else ":")
                axes[1].annotate(f"{name} {price}", (1.0, price), xycoords=("axes fraction", "data"),
                                 xytext=(4, -3), textcoords="offset points", fontsize=7, color="#333333")
        for ax in axes:
            ax.set_ylim(0, top)
        axes[0].set_xlabel("game minutes")
        axes[0].set_ylabel("coins earned since a fresh save")
        axes[0].set_title("over game time (median, band: 10-90% of runs)")
        axes[1].set_xlabel("levels won (the special level counts as one)")
        axes[1].set_title("over levels won (median)")
        axes[0].legend(loc="upper left", fontsize=8)
        fig.tight_layout(rect=(0, 0, 0.92, 1))
        image = png(fig, self.out, "coins")
        self.plt.close(fig)
        lines = []
        for (g, s), guns in reach.items():
            parts = []
            for name, price in self.prices(g):
                hits = guns[name]
                got = [h for h in hits if h is not None]
                if len(got) * 2 >= len(hits):
                    parts.append(f"{name} {price} after {fmt(median(got))} levels")
                else:
                    parts.append(f"not the {name} ({price}) in {len(hits) - len(got)} of {len(hits)} runs")
                    break
            lines.append(f"{self.name(g, s)}: " + ", ".join(parts))
        self.findings.append(f"Guns within {minutes:g} minutes (coins earned, median levels won): "
                             + "; ".join(lines) + ".")
        text = ("Coins earned (level awards claimed, and 150 per rewarded ad watched in the shop; purchases "
                "not subtracted) against the gun prices, dashed (dotted: the second setting's). The autoplay "
                "buys the cheapest gun it can afford. Where a line crosses a price is when a player could "
                "first buy that gun." + "<br>" + "<br>".join(html.escape(l) for l in lines))
        self.section("coins", "Coins earned against the gun prices", image, text)

    # First level at which each fruit unlocks.
    def unlocks(self):
        order = {k: i for i, k in enumerate(self.keys)}
        groups = self.groups()
        fig, ax = self.plt.subplots(figsize=(12, 3.8 + 0.3 * len(groups)))
        lines = []
        offsets = {gs: (i - (len(groups) - 1) / 2) * (0.7 / len(groups)) for i, gs in enumerate(groups)}
        for g, s in groups:
            runs = self.run_records(g, s)
            parts = []
            for row, (stage, fruit) in enumerate(FRUITS):
                firsts = [order[level_key(f)] for f in (next((r for r in recs if r["stage"] >= stage), None)
                                                        for recs in runs) if f]
                y = row + offsets[(g, s)]
                if firsts:
                    m = median(firsts)
                    ax.plot([min(firsts), max(firsts)], [y, y], self.style(g), color=SKILL_COLOURS[s], lw=2,
                            alpha=0.5)
                    ax.plot([m], [y], "o", color=SKILL_COLOURS[s], label=self.name(g, s) if row == 0 else None)
                    ax.annotate(f"{len(firsts)}/{len(runs)}", (max(firsts), y), xytext=(5, -3),
                                textcoords="offset points", fontsize=7, color=SKILL_COLOURS[s])
                    parts.append(f"{fruit} at level {level_label(self.keys[int(round(m))])}"
                                 + ("" if len(firsts) == len(runs) else f" ({len(firsts)}/{len(runs)} runs)"))
                else:
                    parts.append(f"{fruit} in no run")
            lines.append(f"{self.name(g, s)}: " + ", ".join(parts))
        ax.set_yticks(range(len(FRUITS)))
        ax.set_yticklabels([f"{f} (stage {st})" for st, f in FRUITS])
        ax.invert_yaxis()
        self.level_axis(ax, self.keys)
        ax.set_xlabel(f"first level played with the fruit in the pool ({STAR} = special level)")
        ax.set_title("Fruit unlocks: median (dot) and range (line) over the runs; n/N = runs that got there")
        if ax.get_legend_handles_labels()[0]:  # no fruit unlocked in short runs
            ax.legend(loc="upper right", fontsize=8)
        image = self.finish(fig, "unlocks")
        self.findings.append("Fruit unlocks: " + "; ".join(lines) + ".")
        text = ("The first level each run plays with a fruit in the spawn pool (the unlock stage "
                "creater2.difficulty: 2 kinds on level 1, grapes after the first completed normal level, then "
                "pineapple, guava, papaya and the last fruit as their unlock bars fill by the unlock steps). "
                "Long gaps here are stretches of the game with nothing new to see."
                "<br>" + "<br>".join(html.escape(l) for l in lines))
        self.section("unlocks", "First level at which each fruit unlocks", image, text)

    def table(self):
        keys = self.shown_keys()
        groups = self.groups()
        head = "".join(f"<th>{html.escape(self.name(g, s))}: attempts</th><th>lost/attempt</th><th>median s [95%]</th>"
                       for g, s in groups)
        rows = []
        for k in keys:
            cells = []
            for g, s in groups:
                recs = self.of(g, s, key=k)
                lost = sum(r["event"] == "lost" for r in recs)
                won = [r["playSeconds"] for r in recs if r["event"] == "won"]
                cells.append(f"<td>{len(recs)}</td><td>{fmt(lost / len(recs), 2) if recs else '–'}</td>"
                             f"<td>{fmt_ci(won)}</td>")
            rows.append(f"<tr><td>{html.escape(level_label(k))}</td>{''.join(cells)}</tr>")
        return (f"<table><tr><th>level</th>{head}</tr>{''.join(rows)}</table>"
                "<p class=note>attempts: starts of the level over all seeds (retries included); lost/attempt: "
                "the share that ended in a bomb; median s: game seconds in play of the won ones, with the 95% "
                "bootstrap interval.</p>")

    # The differences that matter between two settings.
    def run_figures(self, g, s):
        out = []
        for recs in self.run_records(g, s):
            won = [r for r in recs if r["event"] == "won"]
            pistol = next((r["time"] / 60 for r in recs if r["guns"] >= 1), None)
            out.append({"levels": len(won), "coins": recs[-1]["earned"] if recs else 0, "pistol": pistol,
                        "losses": sum(r["event"] == "lost" for r in recs), "attempts": len(recs)})
        return out

    def differences(self):
        a, b = self.settings
        rows, summary = [], {}
        for s in self.args.skills:
            fa, fb = self.run_figures(a, s), self.run_figures(b, s)

            def cell(fs, field, digits=0):
                v = [f[field] for f in fs if f[field] is not None]
                got = "" if len(v) == len(fs) else f" ({len(v)}/{len(fs)} runs)"
                return fmt_ci(v, digits) + got, median(v)

            def rate(fs):
                n = sum(f["attempts"] for f in fs)
                return sum(f["losses"] for f in fs) / n if n else None

            items = [("levels won per run (median [95%])", cell(fa, "levels", 1), cell(fb, "levels", 1)),
                     ("coins earned per run", cell(fa, "coins"), cell(fb, "coins")),
                     ("game minutes to the pistol", cell(fa, "pistol", 1), cell(fb, "pistol", 1)),
                     ("lost runs per attempt, all levels", (fmt(rate(fa), 3), rate(fa)), (fmt(rate(fb), 3), rate(fb)))]
            keys = self.shown_keys()
            per = []
            for k in keys:
                ra, rb = self.of(a, s, key=k), self.of(b, s, key=k)
                if len(ra) >= 4 and len(rb) >= 4:
                    la = sum(r["event"] == "lost" for r in ra) / len(ra)
                    lb = sum(r["event"] == "lost" for r in rb) / len(rb)
                    per.append((abs(lb - la), k, la, lb, len(ra), len(rb)))
            per.sort(key=lambda x: (-x[0], x[1]))
            for _, k, la, lb, na, nb in [x for x in per if x[0] > 0][:3]:
                items.append((f"lost runs per attempt at level {level_label(k)}", (f"{la:.2f} of {na}", la),
                              (f"{lb:.2f} of {nb}", lb)))
            for label, (ta, va), (tb, vb) in items:
                d = "–" if va is None or vb is None else f"{vb - va:+.2f}"
                rows.append(f"<tr><td>{s}</td><td style=text-align:left>{html.escape(label)}</td>"
                            f"<td>{html.escape(ta)}</td><td>{html.escape(tb)}</td><td>{d}</td></tr>")
                summary.setdefault(s, {})[label] = [va, vb]
        self.summary["differences"] = summary
        return (f"<table><tr><th>skill</th><th>figure</th><th>{html.escape(a)}</th><th>{html.escape(b)}</th>"
                f"<th>{html.escape(b)} − {html.escape(a)}</th></tr>{''.join(rows)}</table>"
                "<p class=note>Medians over the runs with the 95% bootstrap interval; the per-level rows are the "
                "levels (with at least 4 attempts under both) whose loss rate moved most.</p>")

    def write(self):
        steps = [self.loss_rates, self.funnel, self.level_times, self.level_coins, self.outcomes, self.multiplier,
                 self.coins, self.unlocks]
        for step in steps:
            step()
        diff = self.differences() if self.compare else None
        try:
            commit = subprocess.run(["git", "rev-parse", "--short", "HEAD"], capture_output=True, text=True,
                                    check=True).stdout.strip()
        except (OSError, subprocess.CalledProcessError):
            commit = "unknown"
        a = self.args
        where = f"on the Dask cluster at {a.scheduler}" if a.scheduler else f"{a.jobs} at once"
        params = (f"{len(a.skills)} skills ({', '.join(a.skills)}) × {a.seeds} seeds (from {a.first_seed}) × "
                  f"{a.seconds / 60:g} minutes of game time × {len(self.settings)} setting(s) "
                  f"({', '.join(self.settings)}), {len(self.runs)} runs on a fresh save each, {where}, "
                  f"{self.wall:.0f} s of wall time; commit {commit}, {datetime.date.today().isoformat()}.")
        body = [f"<h1>Splatfall balancing report</h1><p>{html.escape(params)}</p>",
                "<h2>Headline findings</h2><ul>" + "".join(f"<li>{html.escape(f)}</li>" for f in self.findings)
                + "</ul>"]
        if diff:
            body.append(f"<h2 id=differences>{html.escape(self.settings[0])} against "
                        f"{html.escape(self.settings[1])}</h2>" + diff)
        for name, title, image, text in self.sections:
            body.append(f"<h2 id={name}>{html.escape(title)}</h2><p>{text}</p>"
                        f"<img alt=\"{html.escape(title)}\" src=\"data:image/png;base64,{image}\">")
        body.append("<h2>Per level</h2>" + self.table())
        body.append("<p class=note>Made by <code>scripts/balance</code>: every run is "
                    "<code>splatfall --headless --autoplay --skill S --seed N --seconds T --stats FILE "
                    "[--balance FILE]</code>; the autoplay's skills are described in the README.</p>")
        page = ("<!doctype html><html lang=en><head><meta charset=utf-8><title>Splatfall balancing report</title>"
                "<style>body{font-family:sans-serif;max-width:1240px;margin:2em auto;padding:0 1em;color:#222;"
                "line-height:1.45}img{max-width:100%;border:1px solid #ddd}table{border-collapse:collapse;"
                "font-size:90%}td,th{border:1px solid #ccc;padding:2px 8px;text-align:right}"
                ".note{color:#666;font-size:90%}</style></head><body>" + "\n".join(body) + "</body></html>\n")
        (self.out / "index.html").write_text(page, encoding="utf-8")
        self.summary["findings"] = self.findings
        (self.out / "summary.json").write_text(json.dumps(self.summary, indent=1, sort_keys=True) + "\n",
                                               encoding="utf-8")
        if a.raw:
            with open(self.out / "stats.jsonl", "w", encoding="utf-8") as f:
                for key in sorted(self.runs):
                    for r in self.runs[key]:
                        f.write(json.dumps(r) + "\n")
        return self.out / "index.html"


def main():
    args = parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"balance: no executable at '{args.binary}' (build it, or pass --binary)")
    args.binary = os.path.abspath(args.binary)
    # A bad balance file stops the sweep before it starts, with the game's own line.
    for f in args.compare or ([args.balance] if args.balance else []):
        done = subprocess.run([args.binary, "--headless", "--frames", "1", "--save", ":memory:", "--balance", f],
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode == 2:
            print(done.stderr.strip().splitlines()[-1], file=sys.stderr)
            sys.exit(2)
    runs, wall = run_all(args)
    report = Report(args, runs, wall)
    page = report.write()
    print(f"wrote {page} ({wall:.0f} s of runs)")
    for f in report.findings:
        print("- " + f)


if __name__ == "__main__":
    main()

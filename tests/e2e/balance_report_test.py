#!/usr/bin/python3
"""The balancing report's own arithmetic: the quitting rule, the intervals, the balance table."""

import importlib.util
import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
spec = importlib.util.spec_from_file_location("balance", ROOT / "scripts/balance.py")
balance = importlib.util.module_from_spec(spec)
spec.loader.exec_module(balance)


def rec(event, level, losses, special=False):
    return {"event": event, "level": level, "special": special, "losses": losses}


class QuittingRule(unittest.TestCase):
    def test_a_run_is_cut_at_the_kth_loss_in_a_row_on_one_level(self):
        run = [rec("won", 1, 0), rec("lost", 2, 1), rec("lost", 2, 2), rec("won", 2, 2), rec("lost", 3, 1),
               rec("lost", 3, 2), rec("lost", 3, 3), rec("won", 3, 3), rec("won", 4, 0)]
        cases = [  # (K, records kept, quit)
            (1, 2, True),
            (2, 3, True),
            (3, 7, True),
            (4, 9, False),
        ]
        for k, kept, quit in cases:
            with self.subTest(k=k):
                got, quitted = balance.quit_point(run, k)
                self.assertEqual((len(got), quitted), (kept, quit))
                self.assertEqual(got, run[:kept])


class Intervals(unittest.TestCase):
    def test_the_median_interval_holds_the_median_and_is_the_same_each_time(self):
        xs = [20.0, 21.5, 22.0, 25.0, 26.0, 30.0, 31.0, 45.0]
        lo, hi = balance.median_ci(xs)
        self.assertLessEqual(lo, balance.median(xs))
        self.assertGreaterEqual(hi, balance.median(xs))
        self.assertGreaterEqual(lo, min(xs))
        self.assertLessEqual(hi, max(xs))
        self.assertLess(lo, hi)
        self.assertEqual(balance.median_ci(xs), (lo, hi))
        self.assertIsNone(balance.median_ci([3.0]))

    def test_the_rate_interval_narrows_with_attempts(self):
        few = balance.wilson(2, 10)
        many = balance.wilson(200, 1000)
        for lo, hi in (few, many):
            self.assertLess(lo, 0.2)
            self.assertGreater(hi, 0.2)
        self.assertLess(many[1] - many[0], few[1] - few[0])
        self.assertEqual(balance.wilson(0, 5)[0], 0.0)
        self.assertIsNone(balance.wilson(0, 0))


class BalanceTable(unittest.TestCase):
    def test_the_defaults_come_from_the_games_table_and_a_file_overrides_them(self):
        d = balance.default_balance()
        self.assertEqual(d["shop"]["pistol"], 300)
        self.assertEqual(d["spawn"]["seconds"], 1.1)
        self.assertEqual(set(d), {"shop", "award", "level_bar", "spawn", "unlock", "x_meter"})
        b = balance.balance_of("[shop]\npistol = 120\n")
        self.assertEqual((b["shop"]["pistol"], b["shop"]["gold_gun"]), (120, 2500))


if __name__ == "__main__":
    sys.exit(0 if unittest.main(exit=False).result.wasSuccessful() else 1)

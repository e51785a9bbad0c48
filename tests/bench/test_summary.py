#!/usr/bin/env python3
"""The goals summary read over results written as the benchmark programs write them: the median of
the repetitions decides, the spread is shown, a line near its limit is marked, and a path made
slower than its goal is missed whatever its other repetitions did."""

import io
import json
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stdout

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
import summary  # noqa: E402


def run(name, index, **counters):
    entry = {"name": name, "run_name": name, "run_type": "iteration", "repetitions": 3,
             "repetition_index": index, "iterations": 10, "real_time": 1.0, "cpu_time": 1.0}
    entry.update(counters)
    return entry


class Summary(unittest.TestCase):
    def rows(self, goals, benchmarks):
        with tempfile.TemporaryDirectory() as folder:
            goals_path = os.path.join(folder, "goals.txt")
            with open(goals_path, "w", encoding="utf-8") as f:
                f.write(goals)
            with open(os.path.join(folder, "bench_x.json"), "w", encoding="utf-8") as f:
                # Aggregates as the programs append them; the summary must not take them for runs.
                aggregate = dict(benchmarks[0], run_type="aggregate", aggregate_name="mean", ratio=100.0)
                json.dump({"benchmarks": benchmarks + [aggregate]}, f)
            lines = summary.evaluate(summary.parse_goals(goals_path), folder)
            out = io.StringIO()
            with redirect_stdout(out):
                self.assertEqual(summary.main(["summary.py", goals_path, folder]), 0)
            return lines, out.getvalue()

    def test_max_lines(self):
        # (ratios of three repetitions, limit, expected measured, expected spread, expected verdict)
        cases = [
            ((1.0, 3.0, 1.2), 2, "1.2", "1-3", "yes"),            # one disturbed repetition does not decide
            ((2.5, 2.6, 2.4), 2, "2.5", "2.4-2.6", "NO"),         # the slowed path: every repetition over
            ((1.0, 1.96, 2.5), 2, "1.96", "1-2.5", "yes, at its margin"),
            ((2.05, 1.0, 3.0), 2, "2.05", "1-3", "NO, at its margin"),
            ((1.5, 1.6, 1.7), 2, "1.6", "1.5-1.7", "yes"),
        ]
        for ratios, limit, measured, spread, verdict in cases:
            with self.subTest(ratios=ratios, limit=limit):
                benchmarks = [run("BM_Copy/8", i, ratio=r, allocs=0) for i, r in enumerate(ratios)]
                lines, _ = self.rows(f"max bench_x BM_Copy/.* ratio<={limit},allocs<=0 copy [1]\n", benchmarks)
                self.assertEqual(lines, [("copy [1]", "8", measured + ", 0", spread,
                                          f"<= {limit}, allocs <= 0", verdict)])

    def test_lines_follow_the_names_whatever_order_the_runs_came_in(self):
        benchmarks = [run(f"BM_Copy/{w}", 0, ratio=1.0) for w in (1024, 1, 16)]
        lines, _ = self.rows("max bench_x BM_Copy/.* ratio<=2 copy [1]\n", benchmarks)
        self.assertEqual([row[1] for row in lines], ["1", "16", "1024"])

    def test_a_count_every_repetition_gives_alike_has_no_margin(self):
        benchmarks = [run("BM_Load/8", i, loads=1.0) for i in range(3)]
        lines, _ = self.rows("max bench_x BM_Load/.* loads<=1 engine loads [1]\n", benchmarks)
        self.assertEqual(lines[0][5], "yes")

    def test_a_second_condition_decides_too(self):
        benchmarks = [run("BM_Copy/8", i, ratio=1.0, allocs=a) for i, a in enumerate((0, 1, 1))]
        lines, _ = self.rows("max bench_x BM_Copy/.* ratio<=2,allocs<=0 copy [1]\n", benchmarks)
        self.assertEqual(lines[0][5], "NO")

    def test_growth_pairs_the_repetitions_of_one_round(self):
        # Round by round the large size costs 2, 2 and 1.1 times the small one: the median is 2,
        # although the medians of the sizes taken apart (11 and 10) would give 1.1.
        big = [run("BM_Walk/1000", i, ns=v) for i, v in enumerate((10.0, 40.0, 11.0))]
        small = [run("BM_Walk/10", i, ns=v) for i, v in enumerate((5.0, 20.0, 10.0))]
        lines, _ = self.rows("growth bench_x BM_Walk/1000 BM_Walk/10 ns 1.5 walk per item [2]\n", big + small)
        self.assertEqual(lines, [("walk per item [2]", "1000 / 10", "2x", "1.1x-2x", "<= 1.5x", "NO")])

    def test_failed_and_missing(self):
        benchmarks = [run("BM_Copy/8", 0, ratio=1.0), dict(run("BM_Copy/8", 1), error_occurred=True),
                      run("BM_Other/8", 0, ratio=1.0)]
        goals = ("max bench_x BM_Copy/.* ratio<=2 copy [1]\n"
                 "max bench_x BM_Other/.* ratio<=2,allocs<=0 other [1]\n"
                 "max bench_y BM_Copy/.* ratio<=2 elsewhere [1]\n")
        lines, text = self.rows(goals, benchmarks)
        self.assertEqual([row[5] for row in lines], ["error", "no allocs", "not measured"])
        self.assertIn("0 of 0 measured goals met, 3 not measured", text)

    def test_the_head_counts_the_lines_at_their_margin(self):
        benchmarks = [run("BM_Copy/8", 0, ratio=1.98), run("BM_Copy/16", 0, ratio=1.0)]
        _, text = self.rows("max bench_x BM_Copy/.* ratio<=2 copy [1]\n", benchmarks)
        self.assertIn("2 of 2 measured goals met, 1 at their margin", text)


if __name__ == "__main__":
    unittest.main()

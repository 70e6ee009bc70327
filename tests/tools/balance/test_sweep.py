"""The sweep runner on a local Dask cluster, with a stand-in for the game that answers
at once and writes down every call: what runs, what is kept, what is retried."""

import json
import os
import subprocess
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
RUN = HERE.parents[2] / "tools" / "balance" / "run"
FAKE = HERE / "fake_kerbfist"


class SweepTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="kerbfist-lab-"))
        self.out = self.folder / "R"
        self.log = self.folder / "calls.log"
        self.env = dict(os.environ, FAKE_KERBFIST_LOG=str(self.log))

    def run_lab(self, *args, **env):
        return subprocess.run(
            [str(RUN), "--kerbfist", str(FAKE), "--workers", "2", "--out", str(self.out), *args],
            capture_output=True,
            text=True,
            env=dict(self.env, **env),
            timeout=120,
        )

    def played(self):
        """(level, seed) of every level the fake played, checks of variants left out."""
        if not self.log.exists():
            return []
        calls = [line.split() for line in self.log.read_text().splitlines()]
        return sorted(
            (int(c[c.index("--level") + 1]), int(c[c.index("--seed") + 1]))
            for c in calls
            if c[c.index("--max-seconds") + 1] != "0.02"
        )

    def results(self):
        lines = (self.out / "results.jsonl").read_text().splitlines()
        return [json.loads(line) for line in lines]

    def test_a_resumed_sweep_plays_only_what_is_missing(self):
        sweep = ["--levels", "1-3", "--difficulties", "Easy,Hard", "--seeds", "2"]
        first = self.run_lab(*sweep)
        self.assertEqual(first.returncode, 0, first.stderr)
        self.assertEqual(len(self.results()), 12)
        # An interruption: two results never arrived, and the last one was cut off.
        lines = (self.out / "results.jsonl").read_text().splitlines(keepends=True)
        kept, lost = lines[:9], [json.loads(line) for line in lines[9:]]
        (self.out / "results.jsonl").write_text("".join(kept) + lines[9][:40])
        self.log.unlink()

        again = self.run_lab("--resume")
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertEqual(self.played(), sorted((row["level"], row["seed"]) for row in lost))
        self.assertEqual(sorted(r["task"] for r in self.results()), sorted(r["task"] for r in
                         [json.loads(line) for line in lines]))
        self.assertIn("9 tasks were done already", again.stderr)

        self.log.unlink()
        done = self.run_lab("--resume")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(self.played(), [])

    def test_a_flaky_task_is_retried_and_one_that_keeps_failing_is_named(self):
        result = self.run_lab(
            "--levels", "1-4", "--difficulties", "Normal", "--retries", "1",
            FAKE_FLAKY_LEVELS="2", FAKE_FAILING_LEVELS="3",
        )
        self.assertNotEqual(result.returncode, 0)
        self.assertIn(
            "base/L3/Normal/average/f0/s1 failed 2 times: kerbfist sim exited with 1", result.stderr
        )
        self.assertIn("the level scene cannot be built", result.stderr)
        self.assertEqual(sorted(row["level"] for row in self.results()), [1, 2, 4])
        self.assertEqual(self.played().count((3, 1)), 2)
        self.assertEqual(self.played().count((2, 1)), 2)

        # Once the level plays again, --resume plays only it.
        self.log.unlink()
        mended = self.run_lab("--resume")
        self.assertEqual(mended.returncode, 0, mended.stderr)
        self.assertEqual(self.played(), [(3, 1)])

    def test_every_task_gets_its_variant_values(self):
        result = self.run_lab(
            "--levels", "5", "--difficulties", "Easy", "--variant", "base",
            "--variant", "milestones:character_milestones=12:1,24:2,upgrade_price_growth=0.3",
        )
        self.assertEqual(result.returncode, 0, result.stderr)
        calls = self.log.read_text().splitlines()
        played = [c for c in calls if "--max-seconds 0.02" not in c]
        self.assertEqual(len(played), 2)
        self.assertTrue(any("--remote" not in c for c in played))
        self.assertTrue(
            any("--remote character_milestones=12:1,24:2 --remote upgrade_price_growth=0.3" in c
                for c in played)
        )
        rows = {row["variant"]: row for row in self.results()}
        self.assertEqual(rows["milestones"]["remote"]["upgrade_price_growth"], "0.3")

    def test_every_run_starts_from_a_save_of_its_own_holding_the_store_values(self):
        result = self.run_lab(
            "--levels", "1-2", "--difficulties", "Easy", "--store", "0.ChHUC=40",
            "--store", "0.ChKPUC=7",
        )
        self.assertEqual(result.returncode, 0, result.stderr)
        calls = [c.split() for c in self.log.read_text().splitlines()]
        runs = [c for c in calls if c[0] != "store" and "0.02" not in c]
        saves = [c[c.index("--data-dir") + 1] for c in runs]
        self.assertEqual(len(set(saves)), 2)
        for save in saves:
            written = sorted(c[2:4] for c in calls if c[0] == "store" and c[-1] == save)
            self.assertEqual(written, [["0.ChHUC", "40"], ["0.ChKPUC", "7"]])

    def test_a_folder_that_holds_a_sweep_is_not_played_over(self):
        self.assertEqual(self.run_lab("--levels", "1-2").returncode, 0)
        cases = [
            ([], "already holds a sweep: add --resume"),
            (["--resume", "--levels", "1-3"], "levels: saved [1, 2], asked [1, 2, 3]"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                result = self.run_lab(*args)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)

    def test_a_missing_game_stops_the_sweep_before_it_starts(self):
        result = subprocess.run(
            [str(RUN), "--kerbfist", str(self.folder / "nothing"), "--levels", "1",
             "--out", str(self.out)],
            capture_output=True, text=True, timeout=60,
        )
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("no kerbfist at", result.stderr)


if __name__ == "__main__":
    unittest.main()

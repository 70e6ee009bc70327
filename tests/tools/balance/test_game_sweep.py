"""A tiny sweep of the real game on a local Dask cluster, reported, and the report's
numbers checked against what `kerbfist sim --json` says of the same levels."""

import csv
import json
import os
import subprocess
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
TOOLS = HERE.parents[2] / "tools" / "balance"
KERBFIST = os.environ.get("KERBFIST_PROGRAM", "")

LEVELS = [1, 2]
SEEDS = [1, 2]
# Short enough for the sanitizer build; a level stopped at the limit is a result too.
MAX_SECONDS = "25"


def sim_json(level, seed):
    done = subprocess.run(
        [KERBFIST, "sim", "--level", str(level), "--difficulty", "Easy", "--seed", str(seed),
         "--max-seconds", MAX_SECONDS, "--json"],
        capture_output=True, text=True, check=True, timeout=300,
    )
    return json.loads(done.stdout)


@unittest.skipUnless(KERBFIST, "KERBFIST_PROGRAM names the game to sweep")
class GameSweepTest(unittest.TestCase):
    def test_the_report_holds_the_sims_own_numbers(self):
        folder = Path(tempfile.mkdtemp(prefix="kerbfist-lab-game-"))
        out = folder / "R"
        run = subprocess.run(
            [str(TOOLS / "run"), "--kerbfist", KERBFIST, "--workers", "2", "--levels", "1-2",
             "--difficulties", "easy", "--seeds", "2", "--max-seconds", MAX_SECONDS,
             "--out", str(out)],
            capture_output=True, text=True, timeout=600,
        )
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("4/4 tasks", run.stderr)  # the progress bar
        report = subprocess.run(
            [str(TOOLS / "report"), str(out)], capture_output=True, text=True, timeout=300
        )
        self.assertEqual(report.returncode, 0, report.stderr)
        page = (out / "report" / "index.html").read_text()
        for picture in ("win_rate_base.png", "heat_map_base.png", "seconds_by_chapter_base.png",
                        "oranges_base.png"):
            self.assertIn(picture, page)
            self.assertGreater((out / "report" / picture).stat().st_size, 1000)

        with (out / "report" / "levels.csv").open() as file:
            rows = {int(row["level"]): row for row in csv.DictReader(file)}
        self.assertEqual(sorted(rows), LEVELS)
        for level in LEVELS:
            own = [sim_json(level, seed) for seed in SEEDS]
            row = rows[level]
            with self.subTest(level=level):
                self.assertEqual(row["difficulty"], "Easy")
                self.assertEqual(int(row["runs"]), len(SEEDS))
                wins = sum(run["result"] == "win" for run in own)
                self.assertAlmostEqual(float(row["win_rate"]), 100 * wins / len(SEEDS), places=3)
                stalls = sum(run["result"] == "timeout" for run in own)
                self.assertEqual(int(row["stalls"]), stalls)
                for column, field in [("game_seconds_mean", "game_seconds"),
                                      ("kills_mean", "kills"),
                                      ("oranges_collected_mean", "oranges_collected"),
                                      ("earned_mean", "balance")]:
                    mean = sum(run[field] for run in own) / len(own)
                    self.assertAlmostEqual(float(row[column]), mean, places=2, msg=column)


if __name__ == "__main__":
    unittest.main()

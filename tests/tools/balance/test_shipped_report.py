"""The shipped report's stages kept in --work, on a stand-in for the game: a report
made again plays nothing it holds, but the levels of the maps named as changed."""

import os
import subprocess
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPORT = HERE.parents[2] / "tools" / "balance" / "shipped_report"
FAKE = HERE / "fake_kerbfist"


class ShippedReportTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="kerbfist-lab-report-"))
        self.log = self.folder / "calls.log"

    def report(self, *args):
        done = subprocess.run(
            [str(REPORT), "--kerbfist", str(FAKE), "--workers", "2", "--work",
             str(self.folder / "work"), "--out", str(self.folder / "page"), "--levels",
             "68-70,164-166", "--seeds", "2", "--replay-seeds", "2", "--no-campaigns", *args],
            capture_output=True, text=True, timeout=300,
            env=dict(os.environ, FAKE_KERBFIST_LOG=str(self.log)),
        )
        self.assertEqual(done.returncode, 0, done.stderr)

    def played_levels(self):
        if not self.log.exists():
            return set()
        calls = [line.split() for line in self.log.read_text().splitlines()]
        # Store writes have no level; a run of 0.02 s is the lab's check of the game.
        return {int(c[c.index("--level") + 1]) for c in calls
                if "--level" in c and c[c.index("--max-seconds") + 1] != "0.02"}

    def test_a_report_made_again_plays_only_the_levels_of_the_changed_maps(self):
        self.report()
        first = (self.folder / "page" / "win_rates.csv").read_text()
        # The stand-in loses level 70 on seed 2: a step, so 69 and 70 are replayed too.
        self.assertIn(70, self.played_levels())
        cases = [
            ([], set()),
            (["--changed-maps", "69"], {69, 165}),  # the loop's level 165 replays map 69
        ]
        for args, levels in cases:
            with self.subTest(args=args):
                self.log.unlink(missing_ok=True)
                self.report(*args)
                self.assertEqual(self.played_levels(), levels)
                self.assertEqual((self.folder / "page" / "win_rates.csv").read_text(), first)


if __name__ == "__main__":
    unittest.main()

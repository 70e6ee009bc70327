"""The report's findings: cliffs between chapters and stalls at the time limit."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools" / "balance"))

from lab import economy, tables  # noqa: E402


def run(level, result, difficulty="Hard", seed=1, variant="base"):
    return {
        "task": f"{variant}/L{level}/{difficulty}/s{seed}", "variant": variant, "level": level,
        "difficulty": difficulty, "skill": "average", "fighter": 0, "seed": seed,
        "result": result, "game_seconds": 60.0, "kills": 3, "damage_taken": 1.0,
        "ultimates_used": 0, "oranges_collected": 10, "balance": 12,
    }


def chapter_runs(chapter, wins, runs=10, **kw):
    level = 12 * chapter - 11
    return [run(level, "win" if i < wins else "lose", seed=i, **kw) for i in range(runs)]


class FindingsTest(unittest.TestCase):
    def test_a_fall_of_more_than_thirty_points_into_the_next_chapter_is_a_cliff(self):
        cases = [
            # wins of 10 per chapter, and the chapters that start a cliff
            ({1: 9, 2: 5}, [1]),      # 90% -> 50%
            ({1: 8, 2: 5}, []),       # exactly 30 points is no cliff
            ({1: 3, 2: 9}, []),       # a rise is none
            ({1: 10, 3: 0}, []),      # chapters 1 and 3 are no neighbours
            ({1: 10, 2: 6, 3: 2}, [1, 2]),
        ]
        for wins, expected in cases:
            with self.subTest(wins=wins):
                rows = [r for chapter, w in wins.items() for r in chapter_runs(chapter, w)]
                found = tables.cliffs(tables.by_chapter(tables.results_frame(rows)))
                self.assertEqual(list(found["chapter"]), expected)

    def test_cliffs_are_found_per_difficulty(self):
        rows = chapter_runs(1, 10, difficulty="Easy") + chapter_runs(2, 1, difficulty="Hard")
        found = tables.cliffs(tables.by_chapter(tables.results_frame(rows)))
        self.assertTrue(found.empty)

    def test_stalls_name_the_level_and_its_seeds(self):
        rows = [run(4, "timeout", seed=2), run(4, "timeout", seed=1), run(4, "win", seed=3),
                run(5, "lose")]
        stalls = tables.stalls(tables.results_frame(rows))
        self.assertEqual(stalls.to_dict("records"), [
            {"variant": "base", "difficulty": "Hard", "skill": "average", "level": 4,
             "seeds": "1, 2"}])

    def test_the_change_between_variants_is_the_second_less_the_first(self):
        rows = chapter_runs(1, 8) + chapter_runs(1, 3, variant="hard")
        changes = tables.difference(tables.by_level(tables.results_frame(rows)), "base", "hard")
        self.assertEqual(list(changes["win_rate_change"]), [-50.0])


class UpgradePriceTest(unittest.TestCase):
    def test_prices_round_as_the_game_pays_them(self):
        cases = [(50, 0, 0.15, 50), (50, 1, 0.15, 58), (20, 3, 0.15, 29), (30, 5, 0.0, 30),
                 (10, 1, 0.25, 12)]  # 12.5 rounds to even
        for base, count, growth, expected in cases:
            with self.subTest(base=base, count=count, growth=growth):
                self.assertEqual(economy.price(base, count, growth), expected)


if __name__ == "__main__":
    unittest.main()

"""Reading a sweep from the designer's words."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools" / "balance"))

from lab import plan  # noqa: E402


class PlanWordsTest(unittest.TestCase):
    def test_good_words(self):
        cases = [
            (plan.parse_levels, "1-3,7", [1, 2, 3, 7]),
            (plan.parse_levels, "190-192", [190, 191, 192]),
            (plan.parse_seeds, "3", [1, 2, 3]),
            (plan.parse_seeds, "7-7", [7]),
            (plan.parse_seeds, "0,5", [0, 5]),
            (plan.parse_difficulties, "easy,HARD,Easy", ["Easy", "Hard"]),
            (plan.parse_skills, "Expert", ["expert"]),
        ]
        for parse, text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(parse(text), expected)

    def test_bad_words_name_what_is_wrong(self):
        cases = [
            (plan.parse_levels, "0-3", "--levels '0-3': '0-3' is not within 1-192"),
            (plan.parse_levels, "5-2", "'5-2' is not within"),
            (plan.parse_levels, "1-193", "is not within 1-192"),
            (plan.parse_levels, "one", "'one' is not a number or a range A-B"),
            (plan.parse_seeds, "0", "--seeds '0': at least one seed"),
            (plan.parse_difficulties, "Medium", "--difficulties 'Medium' is none of Easy, Normal"),
            (plan.parse_skills, "pro", "--skills 'pro' is none of novice, average, expert"),
            (plan.parse_variant, "harder", "only 'base' plays without values"),
            (plan.parse_variant, "harder:level_values_multiplier", "is not KEY=VALUE"),
            (plan.parse_variant, "x:a=1,a=2", "a is given twice"),
            (plan.parse_variant, "no name:a=1", "the name 'no name' must be"),
            (plan.parse_variants, ["base", "base"], "--variant base is given twice"),
        ]
        for parse, text, message in cases:
            with self.subTest(text=text):
                with self.assertRaises(plan.PlanError) as raised:
                    parse(text)
                self.assertIn(message, str(raised.exception))

    def test_a_variant_value_may_hold_commas_and_colons(self):
        variant = plan.parse_variant("late:character_milestones=12:1,24:2,upgrade_price_growth=0.3")
        self.assertEqual(
            variant.remote, {"character_milestones": "12:1,24:2", "upgrade_price_growth": "0.3"}
        )

    def test_a_saved_plan_reads_back_as_the_same_tasks(self):
        saved = plan.Plan([1, 2], ["Hard"], ["novice", "expert"], [0], [1, 2],
                          [plan.Variant("base"), plan.parse_variant("v:a=1")], 120)
        again = plan.Plan.from_json(saved.to_json())
        self.assertEqual(again, saved)
        keys = [task.key() for task in again.tasks()]
        self.assertEqual(len(set(keys)), 2 * 2 * 2 * 2)
        self.assertIn("v/L2/Hard/expert/f0/s1", keys)


if __name__ == "__main__":
    unittest.main()

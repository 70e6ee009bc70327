"""A player's road through the levels, buying upgrades as the oranges allow.

One campaign is one save: `kerbfist sim --from-menu --buy-upgrades` plays the levels
in order from the main menu, spends the oranges on the cheapest upgrade before each
level and plays a lost level again, three tries a visit. When a visit ends on a level
it could not win, the player comes back to it with the next seed, up to
VISITS_PER_LEVEL visits (twelve tries); then the campaign is stuck there.
"""

import json
import subprocess
import tempfile
from dataclasses import dataclass
from pathlib import Path

from .plan import DIFFICULTIES, LAST_LEVEL, SKILLS, PlanError

VISITS_PER_LEVEL = 4
UPGRADE_COUNT_KEYS = (".ChHUC", ".ChPPUC", ".ChKPUC", ".ChWTUC")
# Until this level a player should keep finding an upgrade worth buying.
BUYING_UNTIL = 150
LONGEST_GAP = 3


@dataclass(frozen=True)
class Campaign:
    difficulty: str
    skill: str
    seed: int = 1
    fighter: int = 0

    def name(self):
        return f"{self.skill}-{self.difficulty}-s{self.seed}"


def parse_campaigns(text, seeds):
    """'Easy:average,Normal:expert' and seeds [1, 2] -> four campaigns."""
    campaigns = []
    for word in text.split(","):
        difficulty, _, skill = word.strip().partition(":")
        difficulty = next((d for d in DIFFICULTIES if d.lower() == difficulty.lower()), None)
        skill = next((s for s in SKILLS if s.lower() == skill.lower()), None)
        if difficulty is None or skill is None:
            raise PlanError(f"--campaigns '{word}' is not DIFFICULTY:SKILL, e.g. Hard:average")
        campaigns += [Campaign(difficulty, skill, seed) for seed in seeds]
    return campaigns


def _visit(kerbfist, content_dir, campaign, data_dir, first_level, seed, max_seconds):
    command = [kerbfist]
    if content_dir:
        command += ["--content-dir", str(content_dir)]
    command += [
        "sim", "--from-menu", "--buy-upgrades", "--json",
        "--levels", f"{first_level}-{LAST_LEVEL}",
        "--difficulty", campaign.difficulty, "--skill", campaign.skill,
        "--fighter", str(campaign.fighter), "--seed", str(seed),
        "--max-seconds", str(max_seconds), "--data-dir", str(data_dir),
    ]
    done = subprocess.run(command, capture_output=True, text=True, check=False)
    rows = [json.loads(line) for line in done.stdout.splitlines() if line.strip()]
    if not rows:
        raise RuntimeError(f"campaign {campaign.name()}: no level played: {done.stderr.strip()}")
    return rows


def upgrades_owned(kerbfist, fighter, data_dir):
    total = 0
    for suffix in UPGRADE_COUNT_KEYS:
        done = subprocess.run(
            [kerbfist, "store", "get", f"{fighter}{suffix}", "--data-dir", str(data_dir)],
            capture_output=True, text=True, check=False,
        )
        total += int(done.stdout.strip() or 0) if done.returncode == 0 else 0
    return total


def bought(row):
    return row.get("upgrades_bought", 0) + row.get("upgrades_bought_after", 0)


def play(kerbfist, campaign, content_dir="", max_seconds=600):
    """Every level try of the campaign in order, each row tagged with its visit."""
    played = []
    with tempfile.TemporaryDirectory(prefix="kerbfist-campaign-") as data_dir:
        level, visits, seed = 1, 0, campaign.seed
        while True:
            rows = _visit(kerbfist, content_dir, campaign, data_dir, level, seed, max_seconds)
            for row in rows:
                row["visit_seed"] = seed
            played += rows
            # A visit that ends at a level not open yet has bought upgrades in the menu
            # before finding it closed; no try reports them, the save holds them.
            unreported = upgrades_owned(kerbfist, campaign.fighter, data_dir) - sum(map(bought, played))
            if unreported > 0:
                rows[-1]["upgrades_bought_after"] = unreported
            last = rows[-1]
            if last["result"] == "win" and last["level"] == LAST_LEVEL:
                return played
            visits = visits + 1 if last["level"] == level else 1
            level = last["level"]
            if visits >= VISITS_PER_LEVEL:
                return played
            seed += 1000  # a fresh visit, on seeds no other campaign visit uses


def summary(campaign, rows):
    """The campaign's figures: how far it came and how steadily it kept buying."""
    buying_levels = sorted({row["level"] for row in rows if bought(row) > 0})
    last = rows[-1]
    won = [row["level"] for row in rows if row["result"] == "win"]
    gaps = _gaps_until(buying_levels, BUYING_UNTIL, last["level"])
    return {
        "campaign": campaign.name(),
        "difficulty": campaign.difficulty,
        "skill": campaign.skill,
        "seed": campaign.seed,
        "highest_level_won": max(won, default=0),
        "last_level": last["level"],
        "last_result": last["result"],
        "tries": len(rows),
        "upgrades": sum(map(bought, rows)),
        "last_purchase_level": max(buying_levels, default=0),
        "longest_gap_until_150": gaps,
        "keeps_buying_until_150": gaps <= LONGEST_GAP and last["level"] >= BUYING_UNTIL,
    }


def _gaps_until(buying_levels, until, last_level):
    """The most levels between two purchases up to the first one at or after `until`;
    a campaign that buys nothing at or after `until` (bought out, or stuck) counts the
    levels from its last purchase to the last level it played, at least `until`."""
    longest, previous = 0, 1
    for level in buying_levels:
        longest = max(longest, level - previous)
        if level >= until:
            return longest
        previous = level
    return max(longest, max(until, last_level) - previous)


def upgrades_by_level(rows):
    """(level, upgrades owned once the level was first started) along the campaign."""
    owned, points, seen = 0, [], set()
    for row in rows:
        if row["level"] not in seen:
            seen.add(row["level"])
            points.append((row["level"], owned + row.get("upgrades_bought", 0)))
        owned += bought(row)
    return points


def write_rows(folder, campaign, rows):
    path = Path(folder) / f"campaign_{campaign.name()}.jsonl"
    path.write_text("".join(json.dumps(row, separators=(",", ":")) + "\n" for row in rows))
    return path

"""What a sweep plays: every level x difficulty x skill x fighter x seed x variant.

A plan is read from the designer's words (`--levels 1-24 --difficulties Easy,Hard
--variant harder:level_values_multiplier=0.08`), checked with a message that names the
bad word, kept beside the results as plan.json, and turned into one task per level run.
"""

import re
from dataclasses import asdict, dataclass, field

LAST_LEVEL = 192
LEVELS_PER_CHAPTER = 12
DIFFICULTIES = ("Easy", "Normal", "Hard", "Insane")
SKILLS = ("novice", "average", "expert")
BASE_VARIANT = "base"

# A remote tuning key as the game names them: lower-case words joined by underscores.
_KEY = r"[a-z][a-z0-9_]*"
# Pairs are split at a comma that starts a new KEY=, so that a value may hold commas
# itself (character_milestones=12:1,24:2).
_PAIR_SPLIT = re.compile(r",(?=" + _KEY + r"=)")


class PlanError(ValueError):
    """A sweep option the lab cannot play; the message names the option and the value."""


@dataclass(frozen=True)
class Variant:
    name: str
    remote: dict = field(default_factory=dict)

    def remote_args(self):
        return [f"{key}={value}" for key, value in sorted(self.remote.items())]


@dataclass(frozen=True)
class Task:
    """One level run: one `kerbfist sim --json` call."""

    variant: str
    level: int
    difficulty: str
    skill: str
    fighter: int
    seed: int

    def key(self):
        return (
            f"{self.variant}/L{self.level}/{self.difficulty}/{self.skill}"
            f"/f{self.fighter}/s{self.seed}"
        )


@dataclass
class Plan:
    levels: list
    difficulties: list
    skills: list
    fighters: list
    seeds: list
    variants: list
    max_seconds: float = 600
    # Values written into each run's fresh save before it plays (KEY -> VALUE), such as
    # the upgrade counts of a fighter with every upgrade.
    store: dict = field(default_factory=dict)

    def tasks(self):
        # Levels vary fastest within a difficulty, so the first results of a sweep
        # already show a whole curve.
        return [
            Task(variant.name, level, difficulty, skill, fighter, seed)
            for variant in self.variants
            for seed in self.seeds
            for skill in self.skills
            for fighter in self.fighters
            for difficulty in self.difficulties
            for level in self.levels
        ]

    def variant(self, name):
        return next(v for v in self.variants if v.name == name)

    def to_json(self):
        data = asdict(self)
        data["variants"] = [asdict(v) for v in self.variants]
        return data

    @staticmethod
    def from_json(data):
        try:
            variants = [Variant(v["name"], dict(v["remote"])) for v in data["variants"]]
            return Plan(
                levels=[int(x) for x in data["levels"]],
                difficulties=list(data["difficulties"]),
                skills=list(data["skills"]),
                fighters=[int(x) for x in data["fighters"]],
                seeds=[int(x) for x in data["seeds"]],
                variants=variants,
                max_seconds=float(data["max_seconds"]),
                store={str(k): str(v) for k, v in data.get("store", {}).items()},
            )
        except (KeyError, TypeError, ValueError) as error:
            raise PlanError(f"the saved plan is damaged ({error!r})") from error


def chapter_of(level):
    return (level - 1) // LEVELS_PER_CHAPTER + 1


def _whole_numbers(option, text, lowest, highest):
    """'1-24', '5', '1,3,9-12' -> sorted numbers, each in [lowest, highest]."""
    numbers = set()
    for part in text.split(","):
        part = part.strip()
        match = re.fullmatch(r"(\d+)(?:-(\d+))?", part)
        if not match:
            raise PlanError(f"{option} '{text}': '{part}' is not a number or a range A-B")
        first = int(match.group(1))
        last = int(match.group(2) or first)
        if first > last or first < lowest or last > highest:
            raise PlanError(f"{option} '{text}': '{part}' is not within {lowest}-{highest}")
        numbers.update(range(first, last + 1))
    return sorted(numbers)


def parse_levels(text):
    return _whole_numbers("--levels", text, 1, LAST_LEVEL)


def parse_maps(text):
    """The designed maps, 1 to half the last level (the loop replays them)."""
    return _whole_numbers("--changed-maps", text, 1, LAST_LEVEL // 2)


def parse_seeds(text):
    """'3' means seeds 1 to 3; a list or range ('7-7', '1,5', '10-12') names them."""
    if re.fullmatch(r"\d+", text.strip()):
        count = int(text)
        if count < 1:
            raise PlanError(f"--seeds '{text}': at least one seed")
        return list(range(1, count + 1))
    return _whole_numbers("--seeds", text, 0, 2**64 - 1)


def _choices(option, text, known):
    """Names matched in any letter case, written as the game writes them."""
    chosen = []
    for word in text.split(","):
        word = word.strip()
        match = next((name for name in known if name.lower() == word.lower()), None)
        if match is None:
            raise PlanError(f"{option} '{word}' is none of {', '.join(known)}")
        if match not in chosen:
            chosen.append(match)
    return chosen


def parse_difficulties(text):
    return _choices("--difficulties", text, DIFFICULTIES)


def parse_skills(text):
    return _choices("--skills", text, SKILLS)


def parse_fighters(text):
    return _whole_numbers("--fighters", text, 0, 999)


def parse_variant(text):
    """'base', or 'NAME:KEY=VALUE[,KEY=VALUE...]'."""
    name, _, values = text.partition(":")
    if not re.fullmatch(r"[A-Za-z0-9_.-]+", name):
        raise PlanError(
            f"--variant '{text}': the name '{name}' must be letters, digits, '_', '.' or '-'"
        )
    remote = {}
    if values:
        for pair in _PAIR_SPLIT.split(values):
            key, equals, value = pair.partition("=")
            if not equals or not re.fullmatch(_KEY, key):
                raise PlanError(f"--variant '{text}': '{pair}' is not KEY=VALUE")
            if key in remote:
                raise PlanError(f"--variant '{text}': {key} is given twice")
            remote[key] = value
    elif name != BASE_VARIANT:
        raise PlanError(
            f"--variant '{text}': only '{BASE_VARIANT}' plays without values; "
            f"write {name}:KEY=VALUE"
        )
    return Variant(name, remote)


def parse_store(texts):
    """['0.ChHUC=40', ...] -> {'0.ChHUC': '40', ...}: save values to start every run from."""
    store = {}
    for text in texts or []:
        key, equals, value = text.partition("=")
        if not equals or not key or not value:
            raise PlanError(f"--store '{text}' is not KEY=VALUE")
        if key in store:
            raise PlanError(f"--store {key} is given twice")
        store[key] = value
    return store


def parse_variants(texts):
    variants = [parse_variant(text) for text in (texts or [BASE_VARIANT])]
    names = [v.name for v in variants]
    for name in names:
        if names.count(name) > 1:
            raise PlanError(f"--variant {name} is given twice")
    return variants

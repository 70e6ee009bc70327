"""The results folder of a sweep: plan.json and one JSON line per finished task.

Lines are appended and flushed as results arrive, so an interrupted sweep keeps
everything that finished; a line cut off by the interruption is dropped when the
sweep resumes, and that task runs again.
"""

import json
import os
from pathlib import Path

from .plan import Plan, PlanError

PLAN_FILE = "plan.json"
RESULTS_FILE = "results.jsonl"


class ResultsError(RuntimeError):
    pass


def plan_path(folder):
    return Path(folder) / PLAN_FILE


def results_path(folder):
    return Path(folder) / RESULTS_FILE


def write_plan(folder, plan):
    Path(folder).mkdir(parents=True, exist_ok=True)
    text = json.dumps(plan.to_json(), indent=2) + "\n"
    temporary = plan_path(folder).with_suffix(".json.tmp")
    temporary.write_text(text)
    os.replace(temporary, plan_path(folder))


def read_plan(folder):
    path = plan_path(folder)
    try:
        return Plan.from_json(json.loads(path.read_text()))
    except FileNotFoundError as error:
        raise ResultsError(f"{path} does not exist: no sweep was started in {folder}") from error
    except (ValueError, PlanError) as error:
        raise ResultsError(f"{path} is damaged: {error}") from error


def read_results(folder):
    """(results, damaged line numbers) of the folder's results file."""
    path = results_path(folder)
    if not path.exists():
        return [], []
    results, damaged = [], []
    with path.open() as lines:
        for number, line in enumerate(lines, 1):
            if not line.strip():
                continue
            try:
                row = json.loads(line)
                if not isinstance(row, dict) or "task" not in row:
                    raise ValueError("no task")
                results.append(row)
            except ValueError:
                damaged.append(number)
    return results, damaged


def drop_cut_line(folder):
    """Removes a last line that an interruption cut off before its newline."""
    path = results_path(folder)
    if not path.exists():
        return False
    data = path.read_bytes()
    if not data or data.endswith(b"\n"):
        return False
    keep = data.rfind(b"\n") + 1
    with path.open("r+b") as file:
        file.truncate(keep)
    return True


def drop_levels(folder, levels):
    """Removes the results of `levels` from the folder, so that resuming the sweep
    plays them again; how many results it removed."""
    path = results_path(folder)
    if not path.exists():
        return 0
    lines = path.read_text().splitlines(keepends=True)
    kept = [line for line in lines if _level_of(line) not in levels]
    if len(kept) < len(lines):
        temporary = path.with_suffix(".jsonl.tmp")
        temporary.write_text("".join(kept))
        os.replace(temporary, path)
    return len(lines) - len(kept)


def _level_of(line):
    """The level of a result line; None for a blank or damaged one, which stays as it is."""
    try:
        row = json.loads(line)
    except ValueError:
        return None
    return row.get("level") if isinstance(row, dict) else None


class ResultsWriter:
    """Appends one line per result and makes it durable before the next."""

    def __init__(self, folder):
        self._file = results_path(folder).open("a")

    def write(self, row):
        self._file.write(json.dumps(row, separators=(",", ":")) + "\n")
        self._file.flush()
        os.fsync(self._file.fileno())

    def close(self):
        self._file.close()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

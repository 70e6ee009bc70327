"""One level run on a worker: `kerbfist sim --json` for one task, its JSON line back.

This module is sent to the workers by value (they need not have the lab), so it uses
the standard library only.
"""

import json
import socket
import subprocess
import tempfile
import time


class SimFailed(RuntimeError):
    """The sim did not give one result line; the message says what it printed instead."""


def sim_command(settings, task, remote_args, data_dir=""):
    command = [settings["kerbfist"]]
    if settings.get("content_dir"):
        command += ["--content-dir", settings["content_dir"]]
    command += [
        "sim",
        "--level", str(task["level"]),
        "--difficulty", task["difficulty"],
        "--skill", task["skill"],
        "--fighter", str(task["fighter"]),
        "--seed", str(task["seed"]),
        "--max-seconds", str(settings["max_seconds"]),
        "--json",
    ]
    for remote in remote_args:
        command += ["--remote", remote]
    if data_dir:
        command += ["--data-dir", data_dir]
    return command


def _last_words(text, lines=5):
    kept = [line for line in text.strip().splitlines() if line.strip()][-lines:]
    return " | ".join(kept) if kept else "nothing"


def run_sim(settings, task, remote_args):
    """The sim's own result object for `task`, with the wall time it took; with save
    values to start from, the run plays on a fresh save that holds them."""
    if not settings.get("store"):
        return _run_sim(settings, task, remote_args, "")
    with tempfile.TemporaryDirectory(prefix="kerbfist-lab-save-") as data_dir:
        for key, value in sorted(settings["store"].items()):
            _write_save_value(settings, data_dir, key, value)
        return _run_sim(settings, task, remote_args, data_dir)


def _write_save_value(settings, data_dir, key, value):
    command = [settings["kerbfist"], "store", "set", key, value, "--data-dir", data_dir]
    done = subprocess.run(command, capture_output=True, text=True, timeout=120, check=False)
    if done.returncode != 0:
        raise SimFailed(
            f"kerbfist store set {key} {value} exited with {done.returncode} on "
            f"{socket.gethostname()}: {_last_words(done.stderr)}"
        )


def _run_sim(settings, task, remote_args, data_dir):
    command = sim_command(settings, task, remote_args, data_dir)
    where = socket.gethostname()
    started = time.monotonic()
    try:
        done = subprocess.run(
            command,
            capture_output=True,
            text=True,
            timeout=settings["task_timeout"],
            check=False,
        )
    except FileNotFoundError as error:
        raise SimFailed(f"no kerbfist at {settings['kerbfist']} on {where}") from error
    except subprocess.TimeoutExpired as error:
        raise SimFailed(
            f"kerbfist sim ran longer than {settings['task_timeout']} s on {where}"
        ) from error
    wall = time.monotonic() - started
    if done.returncode != 0:
        raise SimFailed(
            f"kerbfist sim exited with {done.returncode} on {where}: "
            f"{_last_words(done.stderr)}"
        )
    lines = [line for line in done.stdout.splitlines() if line.strip()]
    try:
        if len(lines) != 1:
            raise ValueError(f"{len(lines)} lines")
        result = json.loads(lines[0])
        if not isinstance(result, dict):
            raise ValueError("not an object")
    except ValueError as error:
        raise SimFailed(
            f"kerbfist sim printed no single JSON result on {where} ({error}): "
            f"{_last_words(done.stdout)}"
        ) from error
    result["wall_seconds"] = round(wall, 3)
    return result

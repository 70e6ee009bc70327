"""Running a plan's missing tasks on a Dask cluster and writing each result as it arrives."""

import contextlib
import subprocess
import time
from dataclasses import asdict, dataclass, field

from . import simtask
from .progress import ProgressBar
from .results import ResultsWriter, read_results


@dataclass
class Settings:
    kerbfist: str
    content_dir: str = ""
    max_seconds: float = 600
    task_timeout: float = 900  # wall seconds before a hung sim counts as failed
    retries: int = 2
    store: dict = field(default_factory=dict)  # save values every run starts from


@dataclass
class Outcome:
    ran: int = 0
    already_done: int = 0
    failures: list = field(default_factory=list)  # (task key, message)
    tasks_per_second: float = 0.0
    wall_seconds: float = 0.0


class SweepError(RuntimeError):
    pass


def missing_tasks(plan, folder):
    done = {row["task"] for row in read_results(folder)[0]}
    tasks = plan.tasks()
    return [task for task in tasks if task.key() not in done], len(tasks)


def check_variants(plan, settings):
    """Plays one frame of each variant, so that a misspelt key or a value the game
    refuses stops the sweep before it starts, with the game's own words."""
    for variant in plan.variants:
        task = {"level": 1, "difficulty": "Normal", "skill": "average", "fighter": 0, "seed": 1}
        frame = dict(asdict(settings), max_seconds=0.02)
        command = simtask.sim_command(frame, task, variant.remote_args())
        try:
            done = subprocess.run(command, capture_output=True, text=True, timeout=120)
        except FileNotFoundError as error:
            raise SweepError(f"no kerbfist at {settings.kerbfist}; build it first") from error
        if done.returncode != 0 or done.stderr.strip():
            raise SweepError(
                f"variant {variant.name}: the game refuses its values: {done.stderr.strip()}"
            )


@contextlib.contextmanager
def dask_client(scheduler, workers):
    """A client of the cluster at `scheduler`, or of a local cluster of `workers` workers."""
    import cloudpickle
    from distributed import Client, LocalCluster

    # Remote workers need not have the lab: the task's module travels with it.
    cloudpickle.register_pickle_by_value(simtask)
    if scheduler:
        try:
            client = Client(scheduler, timeout="20s")
        except OSError as error:
            raise SweepError(f"no Dask scheduler answers at {scheduler}: {error}") from error
        with client:
            yield client
        return
    # Each task is a sim process of its own, so a worker is a thread that waits for it.
    with LocalCluster(
        n_workers=workers,
        threads_per_worker=1,
        processes=False,
        dashboard_address=None,
    ) as cluster, Client(cluster) as client:
        yield client


def run_tasks(client, plan, tasks, folder, settings, bar):
    """Submits `tasks`, writes each result as it arrives; the failures (key, message)."""
    from distributed import as_completed

    shared = asdict(settings)
    submitted = {}
    for task in tasks:
        variant = plan.variant(task.variant)
        future = client.submit(
            simtask.run_sim,
            shared,
            asdict(task),
            variant.remote_args(),
            key="sim-" + task.key().replace("/", "-"),
            retries=settings.retries,
            pure=False,
        )
        submitted[future.key] = (future, task, variant)
    failures = []
    with ResultsWriter(folder) as writer:
        for future in as_completed([kept[0] for kept in submitted.values()]):
            _, task, variant = submitted.pop(future.key)
            if future.status == "error":
                tries = settings.retries + 1
                message = f"{task.key()} failed {tries} times: {future.exception()}"
                failures.append((task.key(), message))
                bar.interject(message)
                bar.advance(failed=True)
                continue
            row = {"task": task.key(), "variant": variant.name, "remote": variant.remote}
            row.update(future.result())
            writer.write(row)
            bar.advance()
            future.release()
    return failures


def sweep(plan, folder, settings, scheduler="", workers=1):
    """Runs what the folder's results do not yet hold."""
    tasks, total = missing_tasks(plan, folder)
    outcome = Outcome(already_done=total - len(tasks))
    if not tasks:
        return outcome
    check_variants(plan, settings)
    started = time.monotonic()
    with dask_client(scheduler, workers) as client:
        bar = ProgressBar(len(tasks))
        try:
            outcome.failures = run_tasks(client, plan, tasks, folder, settings, bar)
        finally:
            bar.finish()
        outcome.tasks_per_second = bar.rate()
    outcome.ran = len(tasks) - len(outcome.failures)
    outcome.wall_seconds = time.monotonic() - started
    return outcome

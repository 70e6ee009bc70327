"""A one-line progress bar on stderr: done of all, failures, tasks per second, time left.

On a terminal the line is redrawn in place; in a log (CI, a file) a line is written
every tenth of the way, so the log stays short.
"""

import sys
import time

WIDTH = 30


class ProgressBar:
    def __init__(self, total, stream=None):
        self.total = total
        self.done = 0
        self.failed = 0
        self._stream = stream or sys.stderr
        self._live = self._stream.isatty()
        self._started = time.monotonic()
        self._last_tenth = -1
        self._draw()

    def advance(self, failed=False):
        self.done += 1
        self.failed += failed
        self._draw()

    def interject(self, message):
        """A line of its own above the bar (a task that keeps failing)."""
        self._stream.write(("\r\033[K" if self._live else "") + message + "\n")
        self._draw(again=True)

    def finish(self):
        if self._live:
            self._stream.write("\n")
        self._stream.flush()

    def rate(self):
        seconds = time.monotonic() - self._started
        return self.done / seconds if seconds > 0 else 0.0

    def line(self):
        share = self.done / self.total if self.total else 1.0
        filled = int(WIDTH * share)
        rate = self.rate()
        left = (self.total - self.done) / rate if rate > 0 else float("nan")
        failed = f", {self.failed} failed" if self.failed else ""
        eta = f", {left:.0f} s left" if left == left and self.done < self.total else ""
        return (
            f"[{'#' * filled}{'.' * (WIDTH - filled)}] {self.done}/{self.total} tasks"
            f"{failed}, {rate:.1f}/s{eta}"
        )

    def _draw(self, again=False):
        if self._live:
            self._stream.write("\r" + self.line() + "\033[K")
            self._stream.flush()
            return
        tenth = int(10 * self.done / self.total) if self.total else 10
        if tenth != self._last_tenth and not again:
            self._last_tenth = tenth
            self._stream.write(self.line() + "\n")
            self._stream.flush()

"""A one-line progress bar on standard error, redrawn in place on a terminal."""
import sys
import time


class Progress:
    def __init__(self, total, unit):
        self.total, self.unit = total, unit
        self.started = time.perf_counter()
        self.stream = sys.stderr
        self.live = self.stream.isatty()

    def elapsed(self):
        return time.perf_counter() - self.started

    def show(self, done, note=''):
        if not self.live and done < self.total:
            return  # a log file gets the final line only
        width = 30
        filled = int(width * min(done / self.total, 1.0)) if self.total else width
        rate = done / max(self.elapsed(), 1e-9)
        line = f'[{"#" * filled}{"." * (width - filled)}] {done}/{self.total} {self.unit}, {rate:.1f}/s {note}'
        self.stream.write(('\r' if self.live else '') + line.rstrip() + ('' if self.live else '\n'))
        self.stream.flush()

    def close(self):
        if self.live:
            self.stream.write('\n')
            self.stream.flush()

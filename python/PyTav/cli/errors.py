class CommandError(Exception):
    """A failure the command explains in one line (exit status 1)."""

"""How a hand-written module adds to the generated classes or to the package: `@attach(owner,
name)` on an annotated function or class. The generator reads the same decorators, with their
annotations, into the package's stubs (tools/pytavgen/handwritten.py says the rule)."""


def attach(owner, name=None):
    """Sets the decorated function or class on `owner` under `name` (default: its own)."""
    def add(member):
        setattr(owner, name or member.__name__, member)
        return member
    return add

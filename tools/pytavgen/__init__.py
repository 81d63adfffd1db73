"""Generator of the _PyTav wrapper families, tables and Python class layer."""

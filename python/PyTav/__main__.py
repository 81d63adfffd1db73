"""`python3 -m PyTav ...` is the `pytav` command."""
import sys

from PyTav.cli import main

sys.exit(main())

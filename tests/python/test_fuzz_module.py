"""Every function of the module, called with hostile arguments, fails cleanly: no crash, no hang,
and under scripts/test-sanitize no sanitizer report (fuzz_module.py does the calling)."""
import fuzz_module


def test_every_function_survives_hostile_arguments():
    failures = fuzz_module.run()
    assert not failures, '\n\n'.join('%s: exit %s\n%s' % failure for failure in failures)

"""Random sequences of calls on real objects in many states, from fixed seeds: no batch crashes,
hangs or trips a sanitizer (under scripts/test-sanitize), most calls reach the SDK rather than
stopping at argument conversion, and no value is accepted or read back outside its node's limits
(deep_fuzz.py does the calling; `python3 deep_fuzz.py --seconds N` runs it for longer)."""
import deep_fuzz

SEEDS = [11, 23, 37, 41, 53, 67]


def test_random_sequences_on_real_objects_end_cleanly_and_reach_the_sdk():
    totals, wrongs, failures = deep_fuzz.run(SEEDS, steps=300, limit=90, shrink_budget=240)
    assert not failures, '\n\n'.join(failures)
    assert totals['batches'] == len(SEEDS)
    assert totals['sdk'] > 0.8 * totals['calls'], totals
    assert not wrongs, '\n'.join(wrongs)
    # The parts plain calls cannot reach were reached too.
    reach = totals['reach']
    for what in ('entry calls', 'RegisterNodeCallback', 'DeregisterNodeCallback', 'callback ran',
                 'user buffers taken', 'user buffers refused', 'calls on threads'):
        assert reach.get(what, 0) > 0, (what, reach)

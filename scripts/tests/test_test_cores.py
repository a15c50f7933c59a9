"""Tests of scripts/test-cores: the cores CTest may hand to heavy tests and the time scale.
Run: python3 -B -m unittest discover -s scripts/tests"""

import unittest

from script_module import load_script

cores = load_script("test-cores", "test_cores")

# /proc/stat of four CPUs: user nice system idle iowait irq softirq steal guest guest_nice
STAT_BEFORE = """cpu  4000 0 400 4000 0 0 0 0 0 0
cpu0 1000 0 100 1000 0 0 0 0 0 0
cpu1 1000 0 100 1000 0 0 0 0 0 0
cpu2 1000 0 100 1000 0 0 0 0 0 0
cpu3 1000 0 100 1000 0 0 0 0 0 0
intr 12345 1 2
ctxt 999
"""
# 100 jiffies later: cpu0 all busy (a nice neighbour among them), cpu1 all idle, cpu2 half
# waiting on a disk, cpu3 a quarter busy with interrupts and stolen time.
STAT_AFTER = """cpu  4000 0 400 4000 0 0 0 0 0 0
cpu0 1080 10 110 1000 0 0 0 0 10 0
cpu1 1000 0 100 1100 0 0 0 0 0 0
cpu2 1000 0 100 1050 50 0 0 0 0 0
cpu3 1000 0 100 1075 0 10 5 10 0 0
"""


class FreeCores(unittest.TestCase):
    def free(self, cpus):
        before = cores.cpu_times(STAT_BEFORE, cpus)
        return cores.free_cores(before, cores.cpu_times(STAT_AFTER, cpus))

    def test_counts_the_idle_share_of_the_cores_it_may_use(self):
        # (cpus this process may use, free cores among them)
        for cpus, expected in [
            ({0}, 0.0),  # busy with users' work, also niced and guest time
            ({1}, 1.0),
            ({2}, 1.0),  # waiting on a disk leaves the core free
            ({3}, 0.75),  # interrupts and stolen time are not ours
            ({0, 1}, 1.0),
            ({0, 1, 2, 3}, 2.75),
            ({7}, 0.0),  # a CPU the text does not list counts nothing
        ]:
            with self.subTest(cpus=cpus):
                self.assertAlmostEqual(self.free(cpus), expected)

    def test_ignores_the_summary_line_and_other_counters(self):
        self.assertEqual(set(cores.cpu_times(STAT_BEFORE, {0, 1, 2, 3})), {0, 1, 2, 3})

    def test_a_core_that_did_not_advance_counts_nothing(self):
        before = cores.cpu_times(STAT_BEFORE, {1})
        self.assertEqual(cores.free_cores(before, before), 0.0)


class TimeScale(unittest.TestCase):
    def test_follows_the_free_share_of_the_cores(self):
        # (cores, free cores, scale)
        for machine, free, expected in [
            (2, 2.0, 1.0),  # a quiet two-core machine: the limits as written
            (2, 1.9, 1.1),  # rounded up to a tenth
            (2, 1.0, 2.0),  # one of two cores taken by a neighbour
            (2, 1.5, 1.4),
            (8, 8.0, 1.0),
            (8, 7.0, 1.2),  # more cores than the limits are written for, some busy
            (8, 4.0, 2.0),
            (16, 12.0, 1.4),
            (1, 1.0, 2.0),  # one core is half of what the limits are written for
            (2, 0.4, 4.0),  # capped
            (2, 0.0, 4.0),  # nothing free at all
        ]:
            with self.subTest(cores=machine, free=free):
                self.assertEqual(cores.time_scale(machine, free), expected)


class ResourceSpec(unittest.TestCase):
    def test_one_pool_of_half_cores_and_never_less_than_two_cores(self):
        for machine, slots in [(1, 4), (2, 4), (3, 6), (8, 16)]:
            with self.subTest(cores=machine):
                self.assertEqual(
                    cores.resource_spec(machine),
                    {"version": {"major": 1, "minor": 0}, "local": [{"cores": [{"id": "0", "slots": slots}]}]})


if __name__ == "__main__":
    unittest.main()

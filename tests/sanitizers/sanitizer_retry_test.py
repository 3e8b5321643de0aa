#!/usr/bin/env python3
"""The sanitizer pass's test run (cmake/sanitizer_ctest.py) against small ctest projects whose
tests fail on their first run and pass on the next: a sanitizer's report or a failed test case
fails the pass however the second run would end, and only the leak checker's tracer dying alone
(a plain exit with the sanitizers' exit code) is run again, once, and named in the pass's summary
and report. A timeout, a death by signal or another exit code beside the tracer's message fails
the pass, and so does a report in the output of a run that passed, the retry's too.

    sanitizer_retry_test.py --ctest <ctest> --script <sanitizer_ctest.py> [--fault-program <p>]

With --fault-program (the sanitizer build's sanitizer_fault) the reports of the first runs are
the sanitizers' own, printed by a real fault; without it they are copies of such reports.
"""

import argparse
import os
import resource
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ET

OPTIONS = None

PASSED = "[==========] 3 tests from 1 test suite ran. (12 ms total)\n[  PASSED  ] 3 tests.\n"
TRACER_ALONE = ("Tracer caught signal 11: addr=0x7f2a1c000010 pc=0x55d1c2a3e0b1 sp=0x7f2a1b7fec80\n"
                "==4711==LeakSanitizer has encountered a fatal error.\n"
                "==4711==HINT: For debugging, try setting environment variable LSAN_OPTIONS=verbosity=1:log_threads=1\n"
                "==4711==HINT: LeakSanitizer does not work under ptrace (strace, gdb, etc)\n")
TRACER = PASSED + TRACER_ALONE
QT_PASSED = "Totals: 4 passed, 0 failed, 0 skipped, 0 blacklisted, 212ms\n********* Finished testing of Fenster *********\n"
ADDRESS = ("=================================================================\n"
           "==4711==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x602000000014 at pc 0x55d1c2a3e0b1\n"
           "READ of size 4 at 0x602000000014 thread T0\n"
           "SUMMARY: AddressSanitizer: heap-buffer-overflow sanitizer_fault.cpp:21 in main\n")
UNDEFINED = "sanitizer_fault.cpp:15:27: runtime error: signed integer overflow: 2147483647 + 1 cannot be represented in type 'int'\n"
LEAK = ("==4711==ERROR: LeakSanitizer: detected memory leaks\n\n"
        "Direct leak of 16 byte(s) in 1 object(s) allocated from:\n    #0 0x7f2a1d in operator new(unsigned long)\n\n"
        "SUMMARY: AddressSanitizer: 16 byte(s) leaked in 1 allocation(s).\n")
FAILED_CASE = "[  FAILED  ] Kontur.Versatz (5 ms)\n[  FAILED  ] 1 test, listed below:\n"

RETRIED = "retried after the leak checker's tracer died: "

# A run's "exit code" that is no exit: the run waits until ctest's timeout ends it.
TIMES_OUT = "times out"


def fake(folder, name):
    """One run of a fake test: the output and exit code of its next run as the project lists them
    (the last one again for any further run); each run is counted in <name>.runs. A negative exit
    code is a death by that signal; TIMES_OUT waits for ctest's timeout."""
    runs_file = os.path.join(folder, name + ".runs")
    with open(runs_file, "a") as f:
        f.write("x\n")
    with open(runs_file) as f:
        run = len(f.readlines())
    step = os.path.join(folder, "%s.%d" % (name, run))
    if not os.path.exists(step + ".out"):
        step = os.path.join(folder, name + ".last")
    if os.path.exists(step + ".program"):
        with open(step + ".program") as f:
            argv = f.read().split("\n")
        sys.stdout.write(open(step + ".out").read())
        sys.stdout.flush()
        os.execv(argv[0], argv)
    sys.stdout.write(open(step + ".out").read())
    sys.stdout.flush()
    rc = open(step + ".rc").read()
    if rc == TIMES_OUT:
        time.sleep(600)
        return 1
    if int(rc) < 0:
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        os.kill(os.getpid(), -int(rc))
    return int(rc)


class Project:
    """A ctest project in a temporary folder; each test a list of runs (output, exit code), its
    ctest properties in `properties` (name -> "PROPERTY value ...")."""

    def __init__(self, tests, properties=None):
        self.folder = tempfile.TemporaryDirectory(prefix="sanitizer_retry_")
        self.dir = self.folder.name
        lines = []
        for name, runs in tests.items():
            for i, run in enumerate(runs):
                for step in ["%s.%d" % (name, i + 1)] + (["%s.last" % name] if i == len(runs) - 1 else []):
                    out, rc = run[0], run[1]
                    with open(os.path.join(self.dir, step + ".out"), "w") as f:
                        f.write(out)
                    with open(os.path.join(self.dir, step + ".rc"), "w") as f:
                        f.write(str(rc))
                    if len(run) > 2:
                        with open(os.path.join(self.dir, step + ".program"), "w") as f:
                            f.write("\n".join(run[2]))
            lines.append('add_test(%s "%s" "%s" "--fake" "%s" "%s")' % (name, sys.executable, os.path.abspath(__file__),
                                                                         self.dir, name))
            if properties and name in properties:
                lines.append("set_tests_properties(%s PROPERTIES %s)" % (name, properties[name]))
        with open(os.path.join(self.dir, "CTestTestfile.cmake"), "w") as f:
            f.write("\n".join(lines) + "\n")
        self.junit = os.path.join(self.dir, "junit.xml")

    def runs(self, name):
        with open(os.path.join(self.dir, name + ".runs")) as f:
            return len(f.readlines())

    def sanitizer_pass(self):
        """The pass as ./dev.sh test runs it: exit code and what it printed."""
        p = subprocess.run([sys.executable, OPTIONS.script, "--junit", self.junit, "--ctest", OPTIONS.ctest, "--",
                            "--test-dir", self.dir, "-j", "2", "--output-on-failure", "--timeout", "60"],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        return p.returncode, p.stdout

    def cases(self):
        """(suite name, test name, status, output) of every test case in the pass's report."""
        root = ET.parse(self.junit).getroot()
        suites = [root] if root.tag == "testsuite" else root.findall("testsuite")
        found = []
        for suite in suites:
            for case in suite.findall("testcase"):
                out = case.find("system-out")
                found.append((suite.get("name"), case.get("name"), case.get("status"),
                              (out.text or "") if out is not None else ""))
        return found


def report(kind):
    """A first run that prints a sanitizer's report of `kind` and fails: the real program's when
    there is one."""
    text = {"address": ADDRESS, "undefined": UNDEFINED}[kind]
    if OPTIONS.fault_program:
        return ("", 1, [OPTIONS.fault_program, kind])
    return (text, 1)


def passes():
    return (PASSED, 0)


def retried_line(output):
    lines = [l for l in output.splitlines() if RETRIED in l]
    return lines[-1].split(RETRIED, 1)[1].split() if lines else []


class SanitizerPass(unittest.TestCase):
    def project(self, tests, properties=None):
        p = Project(tests, properties)
        self.addCleanup(p.folder.cleanup)
        return p

    def test_a_report_on_the_first_run_fails_the_pass_though_the_second_run_passes(self):
        for kind in ("address", "undefined"):
            with self.subTest(kind=kind):
                p = self.project({"flaky": [report(kind), passes()], "steady": [passes()]})
                # a run that tries every failing test twice hides it
                blanket = subprocess.run([OPTIONS.ctest, "--test-dir", p.dir, "--repeat", "until-pass:2"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                self.assertEqual(blanket.returncode, 0)
                self.assertEqual(p.runs("flaky"), 2)
                p = self.project({"flaky": [report(kind), passes()], "steady": [passes()]})
                rc, out = p.sanitizer_pass()
                self.assertNotEqual(rc, 0, out)
                self.assertEqual(p.runs("flaky"), 1, "not run again")
                self.assertEqual(retried_line(out), [])
                self.assertIn("failed: flaky (an %s report)" % {"address": "AddressSanitizer",
                                                                 "undefined": "UndefinedBehaviorSanitizer"}[kind], out)
                self.assertIn("the sanitizer pass failed", out)
                self.assertNotIn("100% tests passed", out)
                cases = {c[1]: c for c in p.cases()}
                self.assertEqual(cases["flaky"][2], "fail")
                self.assertIn("runtime error:" if kind == "undefined" else "ERROR: AddressSanitizer", cases["flaky"][3])

    def test_the_tracers_death_alone_is_retried_once_and_named(self):
        p = self.project({"tracer_a": [(TRACER, 1), passes()], "tracer_b": [(TRACER, 1), passes()], "steady": [passes()]})
        rc, out = p.sanitizer_pass()
        self.assertEqual(rc, 0, out)
        self.assertEqual((p.runs("tracer_a"), p.runs("tracer_b"), p.runs("steady")), (2, 2, 1))
        self.assertEqual(sorted(retried_line(out)), ["tracer_a", "tracer_b"])
        self.assertEqual(out.strip().splitlines()[-2:],
                         ["== " + RETRIED + " ".join(retried_line(out)), "== the sanitizer pass passed"])
        # the report: the first run with its failure and the tracer's message, then the retry
        cases = p.cases()
        first = [c for c in cases if c[1] == "tracer_a" and not c[0].endswith(RETRIED[:-2])]
        again = [c for c in cases if c[1] == "tracer_a" and c[0].endswith(RETRIED[:-2])]
        self.assertEqual([c[2] for c in first], ["fail"])
        self.assertIn("Tracer caught signal 11", first[0][3])
        self.assertEqual([c[2] for c in again], ["run"])
        self.assertEqual(sorted(c[1] for c in cases), ["steady", "tracer_a", "tracer_a", "tracer_b", "tracer_b"])

    def test_a_tracer_that_dies_again_fails_the_pass(self):
        p = self.project({"tracer": [(TRACER, 1)]})
        rc, out = p.sanitizer_pass()
        self.assertNotEqual(rc, 0, out)
        self.assertEqual(p.runs("tracer"), 2, "once more, not more")
        self.assertEqual(retried_line(out), ["tracer"])
        self.assertIn("failed again on the retry: tracer", out)
        self.assertEqual([c[2] for c in p.cases() if c[1] == "tracer"], ["fail", "fail"])

    def test_a_report_beside_the_tracers_message_is_not_retried(self):
        p = self.project({
            "leak": [(PASSED + LEAK + TRACER, 1), passes()],
            "undefined": [(UNDEFINED + TRACER, 1), passes()],
            "failed_case": [(FAILED_CASE + TRACER, 1), passes()],
            "plain_failure": [("something went wrong\n", 1), passes()],
            "tracer": [(TRACER, 1), passes()],
        })
        rc, out = p.sanitizer_pass()
        self.assertNotEqual(rc, 0, out)
        self.assertEqual({n: p.runs(n) for n in ("leak", "undefined", "failed_case", "plain_failure", "tracer")},
                         {"leak": 1, "undefined": 1, "failed_case": 1, "plain_failure": 1, "tracer": 2})
        self.assertEqual(retried_line(out), ["tracer"])
        for named in ("leak (a LeakSanitizer report)", "undefined (an UndefinedBehaviorSanitizer report)",
                      "failed_case (a failed test case)", "plain_failure (failed)"):
            self.assertIn(named, out)
        self.assertIn("the sanitizer pass failed", out)

    def test_the_tracers_message_after_anything_but_a_normal_end_is_not_retried(self):
        # each run exits with the leak checker's code and prints the tracer's message, but the
        # program did not show that it ran to its end with every case passed
        p = self.project({
            "qt_fail": [("FAIL!  : Fenster::Oeffnen() 'ok' returned FALSE. ()\n" + TRACER, 1), passes()],
            "words": [("something went wrong\n" + TRACER_ALONE, 1), passes()],
            "assertion": [(PASSED + "ASSERT: \"i < n\" in file kontur.cpp, line 42\n" + TRACER_ALONE, 1), passes()],
            "asan_check": [(PASSED + "==4711==AddressSanitizer CHECK failed: asan_thread.cpp:369 \"((ptr[0] == "
                            "kCurrentStackFrameMagic)) != (0)\" (0x0, 0x0)\n" + TRACER_ALONE, 1), passes()],
            "nested_bug": [(PASSED + "AddressSanitizer: nested bug in the same thread, aborting.\n" + TRACER_ALONE, 1),
                           passes()],
            "cut_short": [("[==========] Running 3 tests from 1 test suite.\n[ RUN      ] Kontur.Versatz\n" +
                           TRACER_ALONE, 1), passes()],
            "after_end": [(PASSED + "Speicherzugriff auf freigegebenen Puffer\n" + TRACER_ALONE, 1), passes()],
            "qt_tracer": [(QT_PASSED + TRACER_ALONE, 1), passes()],
        })
        rc, out = p.sanitizer_pass()
        self.assertNotEqual(rc, 0, out)
        names = ("qt_fail", "words", "assertion", "asan_check", "nested_bug", "cut_short", "after_end")
        self.assertEqual({n: p.runs(n) for n in names + ("qt_tracer",)}, {**{n: 1 for n in names}, "qt_tracer": 2})
        self.assertEqual(retried_line(out), ["qt_tracer"])
        for named in ("qt_fail (a failed test case)", "words (no normal end before the tracer's message)",
                      "assertion (a failed assertion)", "asan_check (a sanitizer's failed check)",
                      "nested_bug (a sanitizer report)", "cut_short (no normal end before the tracer's message)",
                      "after_end (more than the tracer's message after the normal end)"):
            self.assertIn(named, out)
        self.assertIn("the sanitizer pass failed", out)

    def test_the_tracers_message_beside_a_timeout_a_signal_or_another_exit_code_is_not_retried(self):
        for name, run, why in [
            ("timeout", (TRACER, TIMES_OUT), "timed out"),
            ("signal", (TRACER, -signal.SIGSEGV), "ended by SEGFAULT"),
            ("abort", (TRACER, -signal.SIGABRT), "ended by Subprocess aborted"),
            ("exit_code", (TRACER, 2), "exit code 2 beside the tracer's message"),
        ]:
            with self.subTest(name=name):
                # ctest's timeout ends the run that waits, not a clock of this test; the runs that end
                # by themselves keep ctest's default, so a slow start is never read as a timeout
                p = self.project({name: [run, passes()], "steady": [passes()]},
                                 {name: "TIMEOUT 3"} if run[1] == TIMES_OUT else None)
                rc, out = p.sanitizer_pass()
                self.assertNotEqual(rc, 0, out)
                self.assertEqual(p.runs(name), 1, "not run again")
                self.assertEqual(retried_line(out), [])
                self.assertIn("failed: %s (%s)" % (name, why), out)
                self.assertIn("the sanitizer pass failed", out)
                self.assertEqual([c[2] for c in p.cases() if c[1] == name], ["fail"])

    def test_a_report_in_a_run_that_passed_fails_the_pass(self):
        # the retry passes but prints a report; a first run that passes prints one; a test meant to
        # fail passes by the fault it reports, which is no fault of the pass
        p = self.project({"tracer": [(TRACER, 1), (PASSED + UNDEFINED, 0)], "steady": [passes()]})
        rc, out = p.sanitizer_pass()
        self.assertNotEqual(rc, 0, out)
        self.assertEqual(p.runs("tracer"), 2)
        self.assertEqual(retried_line(out), ["tracer"])
        self.assertIn("failed: tracer (an UndefinedBehaviorSanitizer report though it passed on the retry)", out)
        self.assertIn("the sanitizer pass failed", out)
        self.assertEqual([c[2] for c in p.cases() if c[1] == "tracer"], ["fail", "run"])

        p = self.project({"quiet": [(PASSED + LEAK, 0)], "meant_to_fail": [report("address")], "steady": [passes()]},
                         {"meant_to_fail": "WILL_FAIL TRUE"})
        rc, out = p.sanitizer_pass()
        self.assertNotEqual(rc, 0, out)
        self.assertEqual((p.runs("quiet"), p.runs("meant_to_fail")), (1, 1))
        self.assertIn("failed: quiet (a LeakSanitizer report though it passed)", out)
        self.assertNotIn("meant_to_fail (", out)
        self.assertEqual(sorted(c[2] for c in p.cases()), ["run", "run", "run"])

        p = self.project({"meant_to_fail": [report("address")], "steady": [passes()]}, {"meant_to_fail": "WILL_FAIL TRUE"})
        rc, out = p.sanitizer_pass()
        self.assertEqual(rc, 0, out)
        self.assertEqual(out.strip().splitlines()[-1], "== the sanitizer pass passed")

    def test_a_pass_without_failures_retries_nothing(self):
        p = self.project({"steady": [passes()], "also": [passes()]})
        rc, out = p.sanitizer_pass()
        self.assertEqual(rc, 0, out)
        self.assertEqual((p.runs("steady"), p.runs("also")), (1, 1))
        self.assertEqual(retried_line(out), [])
        self.assertEqual(sorted(c[2] for c in p.cases()), ["run", "run"])


if __name__ == "__main__":
    if len(sys.argv) >= 4 and sys.argv[1] == "--fake":
        sys.exit(fake(sys.argv[2], sys.argv[3]))
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--ctest", required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--fault-program")
    OPTIONS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)

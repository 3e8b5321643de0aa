#!/usr/bin/env python3
"""Runs the sanitizer pass's tests with ctest, each once; only a test that failed because the leak
checker's own tracer died runs once more.

    sanitizer_ctest.py --junit <report> [--ctest <ctest>] -- <ctest arguments>

The leak checker stops every thread at the end of a test program and looks at their stacks from a
tracer of its own; under load that tracer now and then dies of a signal ("Tracer caught signal 11")
after every test case passed, and the program ends with the sanitizers' exit code. Such a test runs
once more, and the pass names it at its end: "retried after the leak checker's tracer died:
<names>". Only that is retried: a plain exit with the sanitizers' exit code whose output shows the
test program's normal end with every case passed (GoogleTest's "[  PASSED  ]", Qt Test's totals
without a failure), followed by the tracer's message and nothing else. A test that timed out, died of a signal, ended with
another code, or whose output holds a sanitizer's report or a failed test case, fails the pass at
once, tracer's message or not; so does a retried test that fails again.

The output of every run is looked at, the first run's and the retry's, passed or failed: a
sanitizer's report fails the pass even where the test passed (a child process's report, a report
that did not end the program). Only a test that is meant to fail (WILL_FAIL), such as the check
that a fault stops the sanitized program, may print one.

ctest runs in its dashboard mode (-T Test) for the exit code of each test, which only its
Testing/<tag>/Test.xml holds; its complaint about the missing DartConfiguration.tcl is dropped.

The JUnit report holds the first run as ctest wrote it, failures and all, and behind it the retry
as a test suite of its own.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

TRACER = "Tracer caught signal"

# The exit code a sanitized program ends with when the leak checker gives up: the sanitizers'
# common "exitcode", 1 under the address sanitizer (nothing in the build or tests sets another).
LEAK_CHECKER_EXIT_CODE = 1

# What a sanitizer prints when it finds a fault: the head or summary of its report.
REPORTS = [
    (re.compile(r"ERROR: AddressSanitizer"), "an AddressSanitizer report"),
    (re.compile(r"AddressSanitizer:DEADLYSIGNAL"), "an AddressSanitizer report"),
    (re.compile(r"ERROR: LeakSanitizer"), "a LeakSanitizer report"),
    (re.compile(r"runtime error:"), "an UndefinedBehaviorSanitizer report"),
    (re.compile(r"ERROR: UndefinedBehaviorSanitizer"), "an UndefinedBehaviorSanitizer report"),
    (re.compile(r"==\d+==ERROR: "), "a sanitizer report"),
    (re.compile(r"SUMMARY: \w*Sanitizer"), "a sanitizer report"),
]
# ... and what else a real fault prints: a failed test case (GoogleTest's, Qt Test's), a failed
# assertion of Qt, and the sanitizers' own failures.
FAULTS = REPORTS + [
    (re.compile(r"\[  FAILED  \]"), "a failed test case"),
    (re.compile(r"^FAIL!  :", re.M), "a failed test case"),
    (re.compile(r"^ASSERT( failure)?[: ]", re.M), "a failed assertion"),
    (re.compile(r"CHECK failed"), "a sanitizer's failed check"),
    (re.compile(r"Sanitizer: nested bug"), "a sanitizer report"),
]

# How a test program says that it ran to its normal end with every case passed: GoogleTest's
# closing line, or Qt Test's totals without a failure.
NORMAL_ENDS = [
    re.compile(r"^\[  PASSED  \] \d+ tests?\.$", re.M),
    re.compile(r"^Totals: \d+ passed, 0 failed\b.*\n\*+ Finished testing of .*\*+$", re.M),
]
# What the leak checker prints when its tracer dies, after the program's normal end.
TRACER_LINES = [
    re.compile(r"^Tracer caught signal \d+: .*$"),
    re.compile(r"^==\d+==LeakSanitizer has encountered a fatal error\.$"),
    re.compile(r"^==\d+==HINT: .*$"),
    re.compile(r"^\s*$"),
]

RETRIED_SUITE = "retried after the leak checker's tracer died"


def say(text):
    print("== " + text, flush=True)


def ctest_arguments_without_junit(arguments):
    """The arguments with any --output-junit <file> taken out."""
    kept = []
    skip = False
    for a in arguments:
        if skip:
            skip = False
        elif a == "--output-junit":
            skip = True
        elif not a.startswith("--output-junit="):
            kept.append(a)
    return kept


def test_dir(arguments):
    for i, a in enumerate(arguments):
        if a == "--test-dir" and i + 1 < len(arguments):
            return arguments[i + 1]
        if a.startswith("--test-dir="):
            return a.split("=", 1)[1]
    return "."


def remove_quietly(path):
    try:
        os.remove(path)
    except FileNotFoundError:
        pass


def dashboard_results(directory):
    """Testing/<tag>/Test.xml of the last dashboard run, or None; the tag is the first line of Testing/TAG."""
    try:
        with open(os.path.join(directory, "Testing", "TAG"), encoding="utf-8", errors="replace") as f:
            tag = f.readline().strip()
    except OSError:
        return None
    return os.path.join(directory, "Testing", tag, "Test.xml") if tag else None


def forget_last_results(directory):
    """Removes the last dashboard run's results, so that a run that writes none is not read as it."""
    results = dashboard_results(directory)
    if results:
        remove_quietly(results)
    remove_quietly(os.path.join(directory, "Testing", "TAG"))


def run_ctest(ctest, arguments, junit):
    """ctest in its dashboard mode with the arguments, its report into `junit`, every test's output
    whole; ctest's own error output without its complaint about a missing dashboard configuration."""
    command = [ctest, "-T", "Test"] + arguments + ["--test-output-size-failed", "0", "--test-output-size-passed", "0",
                                                   "--output-junit", os.path.abspath(junit)]
    forget_last_results(test_dir(arguments))
    process = subprocess.Popen(command, stderr=subprocess.PIPE, text=True, errors="replace")
    _, errors = process.communicate()
    for line in errors.splitlines(keepends=True):
        if not line.startswith("Cannot find file: ") or not line.rstrip().endswith("DartConfiguration.tcl"):
            sys.stderr.write(line)
    sys.stderr.flush()
    return process.returncode


def exit_states(directory):
    """name -> (ctest's status, how the test ended, its exit code) of every test of the last run:
    the status "passed", "failed" or "notrun"; how it ended "Failed" for a plain exit, else what
    ctest calls it ("Timeout", "SEGFAULT", "Subprocess aborted", ...); the exit code an int or None.
    None when ctest wrote no results."""
    results = dashboard_results(directory)
    try:
        root = ET.parse(results).getroot() if results else None
    except (OSError, ET.ParseError) as e:
        say("cannot read ctest's results %s: %s" % (results, e))
        root = None
    if root is None:
        return None
    states = {}
    for test in root.iter("Test"):
        name = test.find("Name")
        if name is None or test.get("Status") is None:
            continue
        measured = {m.get("name"): (m.findtext("Value") or "").strip() for m in test.iter("NamedMeasurement")}
        try:
            code = int(measured.get("Exit Value", ""))
        except ValueError:
            code = None
        states[name.text] = (test.get("Status"), measured.get("Exit Code", ""), code)
    return states


def test_cases(junit):
    """name -> output of every test case in a ctest JUnit report; {} when unreadable."""
    try:
        root = ET.parse(junit).getroot()
    except (OSError, ET.ParseError) as e:
        say("cannot read the JUnit report %s: %s" % (junit, e))
        return {}
    cases = {}
    for case in root.iter("testcase"):
        out = case.find("system-out")
        cases[case.get("name")] = (out.text or "") if out is not None else ""
    return cases


def meant_to_fail(ctest, directory):
    """The names of the tests that pass by failing (WILL_FAIL): their output holds a report on purpose."""
    try:
        listing = subprocess.run([ctest, "--show-only=json-v1", "--test-dir", directory], stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, text=True, errors="replace", check=True).stdout
        tests = json.loads(listing).get("tests", [])
    except (OSError, subprocess.CalledProcessError, ValueError) as e:
        say("cannot list the tests' properties: %s" % e)
        return set()
    return {t.get("name") for t in tests
            if any(p.get("name") == "WILL_FAIL" and p.get("value") for p in t.get("properties", []))}


def first_found(patterns, output):
    for pattern, what in patterns:
        if pattern.search(output):
            return what
    return None


def how_it_ended(ending, code):
    if ending == "Timeout":
        return "timed out"
    if ending != "Failed":
        return "ended by %s" % (ending or "an unknown cause")
    return "exit code %s" % code


def why_not_retried(state, output):
    """None when the failure is the tracer's death alone, else what else it was."""
    status, ending, code = state
    if status == "notrun":
        return "not run"
    fault = first_found(FAULTS, output)
    if fault:
        return fault
    if ending != "Failed":
        return how_it_ended(ending, code)
    if TRACER not in output:
        return "failed"
    if code != LEAK_CHECKER_EXIT_CODE:
        return how_it_ended(ending, code) + " beside the tracer's message"
    ends = [m for pattern in NORMAL_ENDS for m in pattern.finditer(output)]
    if not ends:
        return "no normal end before the tracer's message"
    after = output[max(m.end() for m in ends):].splitlines()
    if not all(any(p.match(line) for p in TRACER_LINES) for line in after):
        return "more than the tracer's message after the normal end"
    return None


class Run:
    """One ctest run: its tests that failed (name -> why) and the reports in the output of its
    tests that passed (name -> what)."""

    def __init__(self, ctest, arguments, junit, directory, will_fail):
        self.rc = run_ctest(ctest, arguments, junit)
        self.states = exit_states(directory)
        self.cases = test_cases(junit)
        self.failed = {}
        self.reports = {}
        for name, state in (self.states or {}).items():
            output = self.cases.get(name, "")
            if state[0] == "passed":
                what = None if name in will_fail else first_found(REPORTS, output)
                if what:
                    self.reports[name] = what
            else:
                self.failed[name] = why_not_retried(state, output) if name in self.cases else "no output in the report"

    def unexplained(self):
        """What is wrong with the run beyond its tests, or None."""
        if self.states is None:
            return "ctest wrote no results"
        if self.rc != 0 and not self.failed:
            return "ctest stopped without naming a failed test"
        return None


def merge_reports(first, retry, junit):
    """The first run's report and the retry's, as two test suites in one report."""
    def body(path):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        return re.sub(r"^\s*<\?xml[^>]*\?>\s*", "", text)

    retried = re.sub(r'<testsuite name="([^"]*)"', lambda m: '<testsuite name="%s: %s"' % (m.group(1), RETRIED_SUITE),
                     body(retry), count=1)
    with open(junit, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<testsuites>\n')
        f.write(body(first))
        f.write(retried)
        f.write("</testsuites>\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--junit", required=True, help="the JUnit report of the pass")
    parser.add_argument("--ctest", default=os.environ.get("CTEST", "ctest"), help="the ctest program")
    parser.add_argument("arguments", nargs=argparse.REMAINDER, help="-- and ctest's arguments")
    options = parser.parse_args()
    arguments = options.arguments[1:] if options.arguments[:1] == ["--"] else options.arguments
    arguments = ctest_arguments_without_junit(arguments)
    directory = test_dir(arguments)
    junit = os.path.abspath(options.junit)
    will_fail = meant_to_fail(options.ctest, directory)

    remove_quietly(junit)
    first = Run(options.ctest, arguments, junit, directory, will_fail)
    problem = first.unexplained()
    if problem:
        say("the sanitizer pass failed: %s" % problem)
        return 1
    retry = [name for name, why in first.failed.items() if why is None]
    faults = ["%s (%s)" % (name, why) for name, why in first.failed.items() if why is not None]
    faults += ["%s (%s though it passed)" % (name, what) for name, what in first.reports.items()]

    again = []
    if retry:
        say("%s: %s" % (RETRIED_SUITE, " ".join(retry)))
        first_report = junit + ".first"
        retry_report = junit + ".retry"
        os.replace(junit, first_report)
        remove_quietly(retry_report)
        pattern = "^(" + "|".join(re.escape(n) for n in retry) + ")$"
        second = Run(options.ctest, arguments + ["-R", pattern], retry_report, directory, will_fail)
        if os.path.exists(retry_report):
            merge_reports(first_report, retry_report, junit)
            remove_quietly(retry_report)
        else:
            os.replace(first_report, junit)
        remove_quietly(first_report)
        problem = second.unexplained()
        if problem:
            faults.append("the retry (%s)" % problem)
        again = sorted(second.failed)
        faults += ["%s (%s though it passed on the retry)" % (name, what) for name, what in second.reports.items()]

    if retry:
        say("%s: %s" % (RETRIED_SUITE, " ".join(retry)))
    if again:
        say("failed again on the retry: %s" % " ".join(again))
    if faults:
        say("failed: %s" % ", ".join(faults))
    if faults or again:
        say("the sanitizer pass failed")
        return 1
    say("the sanitizer pass passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

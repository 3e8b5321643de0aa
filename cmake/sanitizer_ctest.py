#!/usr/bin/env python3
"""Runs the sanitizer pass's tests with ctest, each once; only a test that failed because the leak
checker's own tracer died runs once more.

    sanitizer_ctest.py --junit <report> [--ctest <ctest>] -- <ctest arguments>

The leak checker stops every thread at the end of a test program and looks at their stacks from a
tracer of its own; under load that tracer now and then dies of a signal ("Tracer caught signal 11")
after every test case passed, and the program fails. Such a test runs once more, and the pass
names it at its end: "retried after the leak checker's tracer died: <names>". A test that failed
for any other reason, or whose output holds a sanitizer's report or a failed test case besides the
tracer's message, fails the pass at once; so does a retried test that fails again.

The JUnit report holds the first run as ctest wrote it, failures and all, and behind it the retry
as a test suite of its own.
"""

import argparse
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

TRACER = "Tracer caught signal"

# What a real fault prints: the head or summary of a sanitizer's report, a failed test case.
FAULTS = [
    (re.compile(r"ERROR: AddressSanitizer"), "an AddressSanitizer report"),
    (re.compile(r"AddressSanitizer:DEADLYSIGNAL"), "an AddressSanitizer report"),
    (re.compile(r"ERROR: LeakSanitizer"), "a LeakSanitizer report"),
    (re.compile(r"runtime error:"), "an UndefinedBehaviorSanitizer report"),
    (re.compile(r"ERROR: UndefinedBehaviorSanitizer"), "an UndefinedBehaviorSanitizer report"),
    (re.compile(r"==\d+==ERROR: "), "a sanitizer report"),
    (re.compile(r"SUMMARY: \w*Sanitizer"), "a sanitizer report"),
    (re.compile(r"\[  FAILED  \]"), "a failed test case"),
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


def run_ctest(ctest, arguments, junit):
    """ctest with the arguments, its report into `junit`; the failed tests' output whole."""
    command = [ctest] + arguments + ["--test-output-size-failed", "0", "--output-junit", os.path.abspath(junit)]
    return subprocess.call(command)


def failed_tests(directory):
    """The names ctest wrote into LastTestsFailed.log ("<number>:<name>" a line); None without it."""
    log = os.path.join(directory, "Testing", "Temporary", "LastTestsFailed.log")
    if not os.path.exists(log):
        return None
    names = []
    with open(log, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.strip()
            if ":" in line:
                names.append(line.split(":", 1)[1])
    return names


def test_cases(junit):
    """name -> (status, output) of every test case in a ctest JUnit report; {} when unreadable."""
    try:
        root = ET.parse(junit).getroot()
    except (OSError, ET.ParseError) as e:
        say("cannot read the JUnit report %s: %s" % (junit, e))
        return {}
    cases = {}
    for case in root.iter("testcase"):
        out = case.find("system-out")
        cases[case.get("name")] = (case.get("status", ""), (out.text or "") if out is not None else "")
    return cases


def why_not_retried(status, output):
    """None when the failure is the tracer's death alone, else what else it was."""
    if status != "fail":
        return "not run"
    for pattern, what in FAULTS:
        if pattern.search(output):
            return what
    if TRACER not in output:
        return "failed"
    return None


def remove_quietly(path):
    try:
        os.remove(path)
    except FileNotFoundError:
        pass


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

    remove_quietly(os.path.join(directory, "Testing", "Temporary", "LastTestsFailed.log"))
    remove_quietly(junit)
    if run_ctest(options.ctest, arguments, junit) == 0:
        return 0
    failed = failed_tests(directory)
    if not failed:
        say("the sanitizer pass failed: ctest stopped without naming a failed test")
        return 1
    cases = test_cases(junit)
    retry, faults = [], []
    for name in failed:
        status, output = cases.get(name, ("", ""))
        why = why_not_retried(status, output) if name in cases else "no output in the report"
        if why is None:
            retry.append(name)
        else:
            faults.append("%s (%s)" % (name, why))

    again = []
    if retry:
        say("%s: %s" % (RETRIED_SUITE, " ".join(retry)))
        first = junit + ".first"
        second = junit + ".retry"
        os.replace(junit, first)
        remove_quietly(second)
        remove_quietly(os.path.join(directory, "Testing", "Temporary", "LastTestsFailed.log"))
        pattern = "^(" + "|".join(re.escape(n) for n in retry) + ")$"
        rc = run_ctest(options.ctest, arguments + ["-R", pattern], second)
        if os.path.exists(second):
            merge_reports(first, second, junit)
            remove_quietly(second)
        else:
            os.replace(first, junit)
        remove_quietly(first)
        if rc != 0:
            again = failed_tests(directory) or retry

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

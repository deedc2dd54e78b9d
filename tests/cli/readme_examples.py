#!/usr/bin/env python3
"""Runs the ventaric-cli examples of README.md and compares their output with what it shows.

Usage: readme_examples.py README.md PATH/TO/ventaric-cli

An example is a line of an indented code block (four spaces, after a blank line) that runs
ventaric-cli: the program's name, bare or with a folder, starts the line or follows a "|". A line
that ends in "\\" goes on in the next. Every other line needs another tool (scripts/..., dot,
cmake, a test program, the window) and is skipped.

In a block whose lines start with "$ ", the lines up to the next "$ " are the command's output:
they must equal what it prints on standard output and standard error together. A command shown
without output must print nothing on standard error. Every command must exit with status 0.

Each command runs under bash in a fresh folder that holds a copy of data/examples/ (the inputs
the examples name), an empty docs/ (for the files they write) and build/release/cli/ventaric-cli,
which is on PATH too; standard input is empty unless the command redirects it.
"""
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile

INDENT = "    "
PROMPT = "$ "
RUNS_CLI = re.compile(r"(?:^|\|)\s*(?:\S*/)?ventaric-cli(?:\s|$)")
TIMEOUT_SECONDS = 120


def code_blocks(lines):
    """The indented code blocks of a Markdown text, each as its lines without the indent."""
    blocks = []
    block = None
    previous_blank = True
    for line in lines:
        blank = not line.strip()
        if block is not None and (blank or line.startswith(INDENT)):
            block.append(line[len(INDENT):])
        elif block is None and previous_blank and line.startswith(INDENT):
            block = [line[len(INDENT):]]
        elif block is not None:
            blocks.append(block)
            block = None
        previous_blank = blank
    if block is not None:
        blocks.append(block)
    return [trim_blank_ends(b) for b in blocks]


def trim_blank_ends(block):
    while block and not block[-1].strip():
        block.pop()
    return block


def logical_lines(block):
    """The block's lines with each "\\" continuation joined to the line it ends."""
    joined = []
    pending = ""
    for line in block:
        if line.endswith("\\"):
            pending += line[:-1]
            continue
        joined.append(pending + line)
        pending = ""
    if pending:
        joined.append(pending)
    return joined


def examples(block):
    """(command, shown output or None) for each command of a block."""
    lines = logical_lines(block)
    if not any(line.startswith(PROMPT) for line in lines):
        return [(line.strip(), None) for line in lines if line.strip()]
    found = []
    for line in lines:
        if line.startswith(PROMPT):
            found.append((line[len(PROMPT):].strip(), []))
        elif found:
            found[-1][1].append(line)
    return [(command, "".join(l + "\n" for l in output)) for command, output in found]


def make_folder(root, cli):
    folder = tempfile.mkdtemp(prefix="ventaric-readme-")
    shutil.copytree(os.path.join(root, "data", "examples"),
                    os.path.join(folder, "data", "examples"))
    os.makedirs(os.path.join(folder, "docs"))
    bin_folder = os.path.join(folder, "build", "release", "cli")
    os.makedirs(bin_folder)
    os.symlink(os.path.abspath(cli), os.path.join(bin_folder, "ventaric-cli"))
    return folder, bin_folder


def run(command, shown, root, cli):
    """The faults of one example: an empty list when it ran as the README says."""
    folder, bin_folder = make_folder(root, cli)
    env = dict(os.environ, PATH=bin_folder + os.pathsep + os.environ.get("PATH", ""))
    try:
        done = subprocess.run(["bash", "-c", command], cwd=folder, env=env,
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT if shown is not None else subprocess.PIPE,
                              timeout=TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        return [f"no answer within {TIMEOUT_SECONDS} s"]
    finally:
        shutil.rmtree(folder)
    out = done.stdout.decode("utf-8", "replace")
    faults = []
    if done.returncode != 0:
        faults.append(f"exit status {done.returncode}")
    if shown is not None and out != shown:
        diff = difflib.unified_diff(shown.splitlines(True), out.splitlines(True),
                                    "README.md", "printed")
        faults.append("output differs:\n" + "".join(diff))
    if shown is None and done.stderr:
        faults.append("standard error: " + done.stderr.decode("utf-8", "replace"))
    return faults


def main():
    readme, cli = sys.argv[1], sys.argv[2]
    root = os.path.dirname(os.path.abspath(readme))
    with open(readme, encoding="utf-8") as f:
        blocks = code_blocks(f.read().splitlines())
    ran = 0
    failed = 0
    for block in blocks:
        for command, shown in examples(block):
            if not RUNS_CLI.search(command):
                print(f"skip (runs no ventaric-cli): {command}")
                continue
            ran += 1
            faults = run(command, shown, root, cli)
            print(("FAIL: " if faults else "ok: ") + command)
            for fault in faults:
                print("  " + fault.replace("\n", "\n  "))
            failed += bool(faults)
    if ran == 0:
        print("README.md shows no ventaric-cli example: its code blocks were not found")
        return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

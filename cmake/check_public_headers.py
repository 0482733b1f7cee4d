#!/usr/bin/env python3
"""Fails when a public header of a game folder reaches a library header the
game layers must not see (SDL, GL, Bullet, FreeType, HarfBuzz, ENet,
nlohmann-json), directly or through any chain of includes.

Each argument is a file written at configure time for one target:
    folder=<the folder's source path>
    include=<the target's include directories, ';'-separated>
All top-level headers of a folder are compiled together, alone with the
target's include directories, with -fsyntax-only -H; every header reached is
checked. Headers under detail/ are private and are not roots of the check
(reaching one from a public header still counts), nor are the test helpers
(testing/ folders and <Folder>Testing.h files).
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

# Path pieces that name each forbidden library's headers.
FORBIDDEN = {
    "SDL": re.compile(r"/SDL2?/"),
    "OpenGL": re.compile(r"/(GL|GLES\d*|KHR|epoxy)/"),
    "Bullet": re.compile(r"/bullet/|/(LinearMath|BulletCollision|BulletDynamics)/|/bt[A-Z]\w*\.h$"),
    "FreeType": re.compile(r"/freetype2?/|/ft2build\.h$"),
    "HarfBuzz": re.compile(r"/harfbuzz/|/hb(-\w+)?\.h$"),
    "ENet": re.compile(r"/enet/"),
    "nlohmann-json": re.compile(r"/nlohmann/"),
}


# Headers compiled together in one translation unit.
GroupSize = 40


def read_config(path):
    config = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            key, _, value = line.rstrip("\n").partition("=")
            config[key] = value
    return config


def forbidden_library(header, source_root):
    if header.startswith(source_root + "/"):
        return None
    for library, pattern in FORBIDDEN.items():
        if pattern.search(header):
            return library
    return None


def units(config_path):
    """Splits a folder's headers into groups compiled in parallel."""
    config = read_config(config_path)
    folder = config["folder"]
    headers = sorted(
        os.path.join(folder, name)
        for name in os.listdir(folder)
        if name.endswith(".h") and not name.endswith("Testing.h")
    )
    return [(config, headers[i:i + GroupSize]) for i in range(0, len(headers), GroupSize)]


def check(work, args, scratch):
    config, headers = work
    folder = config["folder"]
    relative = [os.path.relpath(h, args.source_root) for h in headers]
    unit = tempfile.NamedTemporaryFile("w", suffix=".cpp", dir=scratch, delete=False).name
    with open(unit, "w", encoding="utf-8") as f:
        for header in relative:
            f.write(f'#include "{header}"\n')
    includes = [d for d in config["include"].split(";") if d]
    command = [args.compiler, f"-std=c++{args.std}", "-fsyntax-only", "-H"]
    command += [f"-I{d}" for d in includes + args.library_include]
    command.append(unit)
    result = subprocess.run(command, capture_output=True, text=True)
    problems = []
    if result.returncode != 0:
        errors = [l for l in result.stderr.splitlines() if ": error: " in l or ": fatal error: " in l]
        problems.append(f"{os.path.relpath(folder, args.source_root)}: the public headers do not compile "
                        f"alone with the target's include paths:\n  " + "\n  ".join(errors[:20]))
    chain = []
    reported = set()
    for line in result.stderr.splitlines():
        match = re.match(r"^(\.+) (.*)$", line)
        if not match:
            continue
        depth = len(match.group(1))
        header = os.path.realpath(match.group(2))
        del chain[depth - 1:]
        chain.append(header)
        library = forbidden_library(header, args.source_root)
        # Name where a chain enters a library, not every header inside it.
        entered = any(forbidden_library(h, args.source_root) for h in chain[:-1])
        if library and not entered and header not in reported:
            reported.add(header)
            shown = [os.path.relpath(h, args.source_root) if h.startswith(args.source_root) else h for h in chain]
            problems.append(f"{shown[0]} reaches {library}: " + " -> ".join(shown))
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--compiler", required=True)
    parser.add_argument("--std", default="20")
    parser.add_argument("--source-root", required=True)
    parser.add_argument("--library-includes", required=True,
                        help="a file of the forbidden libraries' include paths, one a line, so that "
                             "their headers resolve and are named")
    parser.add_argument("configs", nargs="+")
    args = parser.parse_args()
    args.source_root = os.path.realpath(args.source_root)
    with open(args.library_includes, encoding="utf-8") as f:
        args.library_include = sorted({line.strip() for line in f if line.strip()})
    with tempfile.TemporaryDirectory(prefix="skyport-headers-") as scratch:
        work = [w for c in args.configs for w in units(c)]
        with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
            results = list(pool.map(lambda w: check(w, args, scratch), work))
    problems = [p for r in results for p in r]
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} problem(s): keep library headers in .cpp files or detail/ headers only .cpp files include")
        return 1
    print(f"public headers of {len(args.configs)} game targets keep the libraries out")
    return 0


if __name__ == "__main__":
    sys.exit(main())

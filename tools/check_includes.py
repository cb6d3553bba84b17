#!/usr/bin/env python3
"""Checks that the given sources include only from their own layer and those below it."""

import re
import sys
from pathlib import Path

ENGINE = "deblur/engine/"
LANGUAGE = "welkin/layout/language/"
STANDIN = "standin/"
HOST_INTERFACE = "welkin/host/KolvariumInterface.h"
WINDOWS_HEADER = "welkin/runtime/base/Win32.h"

# Bottom layer first.
LAYERS = [
    ENGINE,
    "welkin/runtime/",
    "welkin/pixels/",
    "welkin/graphics/",
    LANGUAGE,
    "welkin/layout/",
    "welkin/views/",
    "welkin/controls/",
    "welkin/assembled/",
    "welkin/host/",
    "deblur/filter/",
    "deblur/dialog/",
    "deblur/",
    STANDIN,
    "tests/",
    "bench/",
]


def layer_of(path):
    return max((layer for layer in LAYERS if path.startswith(layer)), key=len, default=None)


def objection(source, header):
    """Why the source may not include the project header, or None."""
    own, other = layer_of(source), layer_of(header)
    if other is None:
        return "includes are spelled from the repository root"
    if own == other:
        return None
    if own in (ENGINE, LANGUAGE):
        return "this folder stands on no other"
    if own == STANDIN:
        return None if header in (HOST_INTERFACE, WINDOWS_HEADER) else "the host knows only the host interface"
    if own.startswith("welkin/") and other.startswith("deblur/"):
        return "the framework does not know the filter"
    return "that is a higher layer" if LAYERS.index(other) > LAYERS.index(own) else None


def complaints(source):
    for number, line in enumerate(Path(source).read_text(encoding="utf-8").splitlines(), 1):
        if match := re.match(r'\s*#\s*include\s*"([^"]+)"', line):
            if reason := objection(source, match[1]):
                yield f"{source}:{number}: {match[1]}: {reason}"
        elif re.match(r"\s*#\s*include\s*<windows\.h>", line) and source != WINDOWS_HEADER:
            yield f"{source}:{number}: include {WINDOWS_HEADER} instead"


if __name__ == "__main__":
    sys.exit("\n".join(complaint for source in sys.argv[1:] for complaint in complaints(source)) or 0)

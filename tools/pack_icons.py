#!/usr/bin/env python3
"""Renders a folder of SVG artwork into the icon index and its two data packs.

    pack_icons.py ARTWORK_FOLDER OUTPUT_FOLDER

NAME.svg, in any sub-folder, becomes the image NAME at its own size and at twice that. NAME.pressed.svg,
NAME.disabled.svg and NAME.dark.svg give its other variants. Whatever a drawing paints in "currentColor" takes the
theme's ink, and such a drawing gets its dark variant without a second file. A cursor states its hot spot on the root
element, as data-hotspot="4 12".
"""

import struct
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from itertools import groupby
from pathlib import Path
from xml.etree import ElementTree

INDEX_NAME = "IconResources.idx"
INDEX_MAGIC = b"Kolvarium Icon Resource Index 1.0\n"
PACK_NAMES = ["IconsLowRes.dat", "IconsHighRes.dat", "IconsXLowRes.dat", "IconsXHighRes.dat"]
PACK_MAGIC = b"fdra"
ZOOMS = [1, 2]  # By resolution; the last two resolutions have no pack.
VARIANTS = {"": 0, "disabled": 2, "pressed": 4, "dark": 6}
VARIANTS_PER_RESOLUTION = 8
NAME_BYTES = 48
INK_ON_LIGHT = "#2e2e2e"
INK_ON_DARK = "#e0e0e0"


@dataclass(order=True)
class Drawing:
    """One variant of one image."""

    name: str
    variant: int
    path: Path
    hotspot: tuple
    streams: tuple = ()  # The PNG stream of each resolution.


def find_drawings(folder):
    drawings = {}
    for path in sorted(folder.rglob("*.svg")):
        name, _, suffix = path.stem.partition(".")
        if name[0].isdigit():
            name = "Alpha_" + name
        if suffix not in VARIANTS or len(name) >= NAME_BYTES:
            sys.exit(f"{path}: not a name that the index can hold")
        if (name, VARIANTS[suffix]) in drawings:
            sys.exit(f"{path}: there is another drawing of this name")
        hotspot = tuple(map(int, ElementTree.parse(path).getroot().get("data-hotspot", "0 0").split()))
        drawings[name, VARIANTS[suffix]] = Drawing(name, VARIANTS[suffix], path, hotspot)

    for plain in list(drawings.values()):
        if plain.variant == VARIANTS[""] and "currentColor" in plain.path.read_text():
            dark = Drawing(plain.name, VARIANTS["dark"], plain.path, plain.hotspot)
            drawings.setdefault((dark.name, dark.variant), dark)
    return sorted(drawings.values())


def render(drawing):
    with tempfile.NamedTemporaryFile("w", suffix=".css") as style:
        style.write(f"svg {{ color: {INK_ON_DARK if drawing.variant == VARIANTS['dark'] else INK_ON_LIGHT} }}")
        style.flush()
        drawing.streams = tuple(
            subprocess.check_output(["rsvg-convert", f"--zoom={zoom}", f"--stylesheet={style.name}", drawing.path])
            for zoom in ZOOMS
        )


def make_record(name, drawings, packs):
    """Appends the streams of one image's variants to the packs and returns its index record."""
    widths, heights, hot_xs, hot_ys = ([0] * len(PACK_NAMES) for _ in range(4))
    offsets, lengths = ([0] * len(PACK_NAMES) * VARIANTS_PER_RESOLUTION for _ in range(2))
    first = drawings[0]
    for resolution, (zoom, pack) in enumerate(zip(ZOOMS, packs)):
        widths[resolution], heights[resolution] = struct.unpack_from(">II", first.streams[resolution], 16)
        hot_xs[resolution], hot_ys[resolution] = (zoom * coordinate for coordinate in first.hotspot)
        for drawing in drawings:
            entry = drawing.variant + VARIANTS_PER_RESOLUTION * resolution
            offsets[entry], lengths[entry] = len(pack), len(drawing.streams[resolution])
            pack += drawing.streams[resolution]
    numbers = widths + heights + hot_xs + hot_ys + offsets + lengths
    return struct.pack(f"<{NAME_BYTES}s{len(numbers)}I", name.encode("ascii"), *numbers)


def main(artwork, output):
    drawings = find_drawings(artwork)
    with ThreadPoolExecutor() as pool:
        list(pool.map(render, drawings))

    packs = [bytearray(PACK_MAGIC) for _ in ZOOMS]
    index = INDEX_MAGIC + b"".join(struct.pack("127sc", name.encode(), b"\n") for name in PACK_NAMES)
    for name, variants in groupby(drawings, lambda drawing: drawing.name):
        index += make_record(name, list(variants), packs)

    (output / INDEX_NAME).write_bytes(index)
    for name, pack in zip(PACK_NAMES, packs):
        (output / name).write_bytes(pack)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(Path(sys.argv[1]), Path(sys.argv[2]))

#!/usr/bin/python3
"""Tecplot every-step job the general-purpose way, for the bench to time
korvaconv against: numpy reads the result file, numpy averages the element
velocities at the nodes, and meshio writes one Tecplot zone per step into one
open file. Its text layout is meshio's own, not korvaconv's.

    /usr/bin/python3 tecplot_peer.py RESULT_FILE OUTPUT_FILE
"""
import struct
import sys

import meshio
import numpy as np

NODE_RESULT = np.dtype([("ncode", "<i4"), ("p", "<f8"), ("q", "<f8")])
ELEMENT = np.dtype([("node", "<i4", (4,)), ("mat", "<i4"), ("scratch", "<f8", (2,))])
PAIR = np.dtype([("a", "<f8"), ("b", "<f8")])


def records(f):
    """Payloads of the length-framed records, in file order."""
    while True:
        head = f.read(4)
        if len(head) < 4:
            return
        (length,) = struct.unpack("<i", head)
        payload = f.read(length)
        if len(payload) < length or len(f.read(4)) < 4:
            raise EOFError("record cut short")
        yield payload


def corner_incidences(elements):
    """Node and element index of every counted corner of the active
    elements, in ascending element order: a triangle (third corner
    repeated in the fourth slot) counts three corners, any other four."""
    active = np.flatnonzero(elements["mat"] > 0)
    nodes = elements["node"][active]
    counted = np.ones(nodes.shape, dtype=bool)
    counted[:, 3] = nodes[:, 2] != nodes[:, 3]
    element_of = np.broadcast_to(active[:, None], nodes.shape)
    return nodes[counted] - 1, element_of[counted], active


def main(result_name, output_name):
    with open(result_name, "rb") as f, open(output_name, "w") as out:
        rec = records(f)
        next(rec)  # title: meshio writes its own
        numnp = struct.unpack_from("<i", next(rec))[0]
        coords = np.frombuffer(next(rec), PAIR, numnp)
        numel = struct.unpack_from("<i", next(rec))[0]
        elements = np.frombuffer(next(rec), ELEMENT, numel)

        points = np.column_stack([coords["a"], coords["b"]])
        node_of, element_of, active = corner_incidences(elements)
        count = np.bincount(node_of, minlength=numnp).astype(np.float64)
        touched = count > 0
        divisor = np.where(touched, count, 1.0)
        corners = elements["node"][active] - 1
        triangle = corners[:, 2] == corners[:, 3]
        cells = [("triangle", corners[triangle][:, :3]), ("quad", corners[~triangle])]
        cells = [(kind, block) for kind, block in cells if len(block)]

        for header in rec:
            nodal = np.frombuffer(next(rec), NODE_RESULT, numnp)
            velocity = np.frombuffer(next(rec), PAIR, numel)
            vx = np.bincount(node_of, weights=velocity["a"][element_of], minlength=numnp) / divisor
            vy = np.bincount(node_of, weights=velocity["b"][element_of], minlength=numnp) / divisor
            p = nodal["p"]
            mesh = meshio.Mesh(points, cells, point_data={
                "P": p, "H": p + coords["b"], "VX": vx, "VY": vy, "V": np.sqrt(vx * vx + vy * vy)})
            meshio.write(out, mesh, file_format="tecplot")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: tecplot_peer.py RESULT_FILE OUTPUT_FILE")
    main(sys.argv[1], sys.argv[2])

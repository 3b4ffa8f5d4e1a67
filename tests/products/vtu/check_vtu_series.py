"""Reads a VTK series back with VTK's own readers and compares it with the
result file the test generated (described in the JSON file named on the
command line). Prints every difference and exits 1 when there is any.

The expected grid and arrays are derived here from the result-file values
alone: cells from the element table, averaged velocities from the element
velocities over active corners.
"""
import json
import math
import os
import sys
import xml.etree.ElementTree as ET

from vtkmodules.util.numpy_support import vtk_to_numpy
from vtkmodules.vtkIOXML import vtkXMLUnstructuredGridReader

VTK_TRIANGLE, VTK_QUAD = 5, 9
problems = []


def report(where, text):
    problems.append(f"{where}: {text}")


def expected_cells(model):
    nodes = len(model["coords"])
    cells = []
    for e, (n1, n2, n3, n4, mat) in enumerate(model["elements"]):
        if mat <= 0:
            continue
        corners = [n1, n2, n3] if n3 == n4 else [n1, n2, n3, n4]
        if all(1 <= n <= nodes for n in corners):
            cells.append((e, corners, mat))
    return cells


def averaged_velocity(model, step):
    nodes = len(model["coords"])
    sums = [[0.0, 0.0, 0] for _ in range(nodes)]
    for e, (n1, n2, n3, n4, mat) in enumerate(model["elements"]):
        if mat <= 0:
            continue
        for n in ([n1, n2, n3] if n3 == n4 else [n1, n2, n3, n4]):
            if 1 <= n <= nodes:
                s = sums[n - 1]
                s[0] += step["vxe"][e]
                s[1] += step["vye"][e]
                s[2] += 1
    return [(vx / c, vy / c) if c else (0.0, 0.0) for vx, vy, c in sums]


def close(a, b):
    return a == b or abs(a - b) <= 1e-15 * max(abs(a), abs(b))


def compare(where, name, got, want, exact=True):
    got = [float(v) for v in got]
    if len(got) != len(want):
        report(where, f"{name}: {len(got)} values, expected {len(want)}")
        return
    for k, (g, w) in enumerate(zip(got, want)):
        if (g != w) if exact else not close(g, w):
            report(where, f"{name}[{k}] = {g!r}, expected {w!r}")
            return


def array(data, name, where):
    found = data.GetArray(name)
    if found is None:
        report(where, f"array {name} missing")
        return None
    return vtk_to_numpy(found)


def check_grid(where, grid, model, cells):
    points = vtk_to_numpy(grid.GetPoints().GetData())
    want = [v for x, y in model["coords"] for v in (x, y, 0.0)]
    compare(where, "points", points.ravel(), want)
    if grid.GetNumberOfCells() != len(cells):
        report(where, f"{grid.GetNumberOfCells()} cells, expected {len(cells)}")
        return
    for c, (e, corners, _) in enumerate(cells):
        cell = grid.GetCell(c)
        want_type = VTK_TRIANGLE if len(corners) == 3 else VTK_QUAD
        got_ids = [cell.GetPointId(k) for k in range(cell.GetNumberOfPoints())]
        if grid.GetCellType(c) != want_type or got_ids != [n - 1 for n in corners]:
            report(where, f"cell {c} (element {e + 1}): type {grid.GetCellType(c)} {got_ids}")
            return


def expected_title(model):
    """The title as the VTK files carry it: code page 932 decoded to UTF-8,
    trailing blanks gone, controls replaced (titles of valid characters)."""
    raw = bytes(model["title"]).ljust(80)[:80].rstrip(b" \0")
    text = raw.decode("cp932", errors="replace")
    text = "".join("\ufffd" if ord(c) < 0x20 or 0x7F <= ord(c) < 0xA0 else c for c in text)
    return list(text.encode("utf-8"))


def check_step(where, grid, model, cells, step):
    check_grid(where, grid, model, cells)
    field = grid.GetFieldData()
    compare(where, "TITLE", array(field, "TITLE", where), expected_title(model))
    compare(where, "TIME", array(field, "TIME", where), [step["time"]])
    compare(where, "STEP", array(field, "STEP", where), [step["istep"]])
    point = grid.GetPointData()
    ys = [y for _, y in model["coords"]]
    compare(where, "pressure_head", array(point, "pressure_head", where), step["p"])
    compare(where, "total_head", array(point, "total_head", where), [p + y for p, y in zip(step["p"], ys)])
    compare(where, "Q", array(point, "Q", where), step["q"])
    compare(where, "NCODE", array(point, "NCODE", where), step["ncode"])
    velocity = averaged_velocity(model, step)
    compare(where, "velocity", array(point, "velocity", where).ravel(),
            [v for vx, vy in velocity for v in (vx, vy, 0.0)], exact=False)
    compare(where, "speed", array(point, "speed", where),
            [math.sqrt(vx * vx + vy * vy) for vx, vy in velocity], exact=False)
    cell = grid.GetCellData()
    compare(where, "material", array(cell, "material", where), [mat for _, _, mat in cells])
    compare(where, "element_velocity", array(cell, "element_velocity", where).ravel(),
            [v for e, _, _ in cells for v in (step["vxe"][e], step["vye"][e], 0.0)])


def read_grid(path):
    reader = vtkXMLUnstructuredGridReader()
    reader.SetFileName(path)
    reader.Update()
    if reader.GetErrorCode() != 0:
        report(path, "VTK cannot read it")
    return reader.GetOutput()


def check_types(where, grid):
    want = {"pressure_head": "double", "total_head": "double", "Q": "double", "NCODE": "int",
            "velocity": "double", "speed": "double"}
    for name, type_name in want.items():
        found = grid.GetPointData().GetArray(name)
        if found is not None and found.GetDataTypeAsString() != type_name:
            report(where, f"{name} is {found.GetDataTypeAsString()}")


def main():
    with open(sys.argv[1]) as f:
        case = json.load(f)
    pvd = case["pvd"]
    root = ET.parse(pvd).getroot()
    if root.get("type") != "Collection" or root.find("Collection") is None:
        report(pvd, "not a VTK collection")
    datasets = root.findall("Collection/DataSet")
    steps = case["steps"]
    if len(datasets) != len(steps):
        report(pvd, f"{len(datasets)} data sets, expected {len(steps)}")
    cells = expected_cells(case["model"])
    for k, (dataset, step) in enumerate(zip(datasets, steps)):
        name = dataset.get("file")
        stem = os.path.splitext(os.path.basename(pvd))[0]
        if name != f"{stem}/{stem}_{k + 1:06d}.vtu":
            report(pvd, f"data set {k + 1} is {name}")
        if float(dataset.get("timestep")) != step["time"]:
            report(pvd, f"data set {k + 1} at time {dataset.get('timestep')}")
        path = os.path.join(os.path.dirname(pvd), name)
        grid = read_grid(path)
        check_types(path, grid)
        check_step(path, grid, case["model"], cells, step)
    for p in problems[:20]:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

"""Finds the staff in a grey screenshot (raw bytes, one a pixel).

  staff_geometry.py FILE WIDTH HEIGHT X Y W H    (the box to search, e.g. the main window)

Prints "lines T1 T2 T3 T4 T5 thickness TH spacing SP head TOP BOTTOM LEFT RIGHT
blurred N": the staff lines' top rows, their thickness, the distance between
them, the note head's box, and how many pixels of the lines and the head's
middle row and column are neither near black nor near white (smeared edges).
"""
import sys

path, full_width, full_height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
bx, by, width, height = (int(v) for v in sys.argv[4:8])
shot = open(path, "rb").read()
assert len(shot) == full_width * full_height, "the screenshot is not WIDTH x HEIGHT"
# Rows and columns below are those of the box.
data = b"".join(shot[(by + y) * full_width + bx:(by + y) * full_width + bx + width]
                for y in range(height))
DARK = 100


def row(y):
    return data[y * width:(y + 1) * width]


def runs(values):
    """(start, length) of the dark runs."""
    out, start = [], None
    for i, v in enumerate(values):
        if v < DARK and start is None:
            start = i
        elif v >= DARK and start is not None:
            out.append((start, i - start))
            start = None
    if start is not None:
        out.append((start, len(values) - start))
    return out


# Rows crossed by a long dark run: the staff lines and the window's frame.
long_rows = {}
for y in range(height):
    for start, length in runs(row(y)):
        if length >= 150:
            long_rows[y] = (start, length)
# Group neighbouring rows into lines: rows of the same run, so that a line of
# the sheet music behind, next to a staff line, stays apart from it.
lines = []
for y in sorted(long_rows):
    if lines and y == lines[-1][0] + lines[-1][1] and long_rows[y] == long_rows[lines[-1][0]]:
        lines[-1][1] += 1
    else:
        lines.append([y, 1])
# The staff: five evenly spaced lines of one thickness and about one length;
# of several (the sheet music behind the windows has its own), the widest
# spaced. Lines of the sheet music may lie between the staff's.
by_top = {top: (t, long_rows[top][1]) for top, t in lines}
staff = None
for top, t in lines:
    length = long_rows[top][1]
    for top2, t2 in lines:
        gap = top2 - top
        if gap <= 3 * t:
            continue
        group = [top + k * gap for k in range(5)]
        if all(g in by_top and by_top[g][0] == t and abs(by_top[g][1] - length) <= 40
               for g in group):
            if staff is None or gap > staff[1][0] - staff[0][0]:
                staff = [[g, t] for g in group]
if staff is None:
    sys.exit(f"no staff found; long dark rows: {lines}")
thickness = staff[0][1]
spacing = staff[1][0] - staff[0][0]
left, length = long_rows[staff[0][0]]
right = left + length
clef_end = left + length * 2 // 5  # the clef stands in the lines' first part

# The head: the widest dark blob between the lines' ends that is not a line.
line_rows = {y for top, t in lines for y in range(top, top + t)}
top_limit, bottom_limit = staff[0][0] - 4 * spacing, staff[4][0] + 5 * spacing
best = None
for y in range(max(0, top_limit), min(height, bottom_limit)):
    if y in line_rows:
        continue
    for start, length in runs(row(y)[clef_end:right]):
        if spacing // 2 < length < 2 * spacing and (best is None or length > best[2]):
            best = (y, clef_end + start, length)
if best is None:
    sys.exit("no note head found")
_, hx, hw = best
cx = hx + hw // 2
column = bytes(data[y * width + cx] for y in range(height))
# The head's rows: the dark run down its middle column around the widest row,
# less a stem (a stem runs on much further).
head_rows = [r for r in runs(column) if r[0] <= best[0] < r[0] + r[1]][0]
htop, hheight = head_rows
if hheight > 2 * spacing:  # the stem joins the head: keep the head's own rows
    widths = [(y, max((l for _, l in runs(row(y)[left:right])), default=0))
              for y in range(htop, htop + hheight)]
    rows_wide = [y for y, w in widths if w > hw // 3]
    htop, hheight = rows_wide[0], rows_wide[-1] - rows_wide[0] + 1
hmid = htop + hheight // 2
mid_row = row(hmid)
hleft = hmid_runs = [r for r in runs(mid_row) if r[0] <= cx < r[0] + r[1]][0]
hl, hwidth = hleft


def smeared(values):
    return sum(1 for v in values if 64 <= v <= 192)


# Smeared pixels: through the lines at a column clear of the head and the
# clef, and at the head's edges along its middle row and column.
probe = right - 10
line_blur = smeared(data[y * width + probe] for top, t in staff for y in range(top - 2, top + t + 2))
head_blur = (smeared(mid_row[hl - 3:hl + 3]) + smeared(mid_row[hl + hwidth - 3:hl + hwidth + 3]))
print("lines", *[top for top, _ in staff], "thickness", thickness, "spacing", spacing,
      "head", htop, htop + hheight - 1, hx, hx + hw - 1, "lineblur", line_blur,
      "headblur", head_blur)

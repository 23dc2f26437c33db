#!/usr/bin/env python3
# derive_weekly.py --- turns the monthly station normals into the weekly station averages (NL/nnn_avg.env).
#
# Run by hand after a change of normals_1991_2020.tsv:  python3 data/env/derive_weekly.py
# Method: the monthly means (per day) are spread over the 365 days of a year by a smooth curve that
# keeps every month's total (linear interpolation between mid-month points, corrected iteratively until
# each month's mean matches its normal). A week k covers days 7k-6 .. 7k of the 52-week year; its
# temperature is the mean of its 7 days, its rain and reference evaporation the sums (mm per week).
# Day 365 (31 December) falls outside the 52 weeks, as it does in the program's calendar.
import os

MONTH_DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
HERE = os.path.dirname(os.path.abspath(__file__))


def read_normals(path):
    stations = {}
    with open(path, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f if line.strip() and not line.startswith("#")]
    header, rows = rows[0], rows[1:]
    assert header[:3] == ["station", "name", "quantity"] and len(header) == 15
    for r in rows:
        st = stations.setdefault(int(r[0]), {"name": r[1]})
        st[r[2]] = [float(v) for v in r[3:15]]
    return stations


def month_of_days():
    out = []
    for m, n in enumerate(MONTH_DAYS):
        out += [m] * n
    return out


def mid_points():
    mids, start = [], 0
    for n in MONTH_DAYS:
        mids.append(start + n / 2.0)
        start += n
    return mids


def interpolate_cyclic(values, mids, day):
    # day is the centre of a day (0.5 .. 364.5); cyclic over the year
    for i in range(12):
        a, b = mids[i], mids[(i + 1) % 12] + (365 if i == 11 else 0)
        d = day if day >= mids[0] else day + 365
        if a <= d < b:
            t = (d - a) / (b - a)
            return values[i] * (1 - t) + values[(i + 1) % 12] * t
    raise AssertionError(day)


def daily_curve(monthly_means):
    """Smooth daily values whose monthly means equal monthly_means."""
    mids, months = mid_points(), month_of_days()
    days = [i + 0.5 for i in range(365)]
    curve = [interpolate_cyclic(monthly_means, mids, d) for d in days]
    for _ in range(200):
        sums = [0.0] * 12
        for v, m in zip(curve, months):
            sums[m] += v
        resid = [monthly_means[m] - sums[m] / MONTH_DAYS[m] for m in range(12)]
        if max(abs(r) for r in resid) < 1e-9:
            break
        corr = [interpolate_cyclic(resid, mids, d) for d in days]
        curve = [v + c for v, c in zip(curve, corr)]
    return curve


def weekly(monthly, kind):
    per_day = monthly if kind == "mean" else [v / n for v, n in zip(monthly, MONTH_DAYS)]
    curve = daily_curve(per_day)
    assert min(curve) > (-30 if kind == "mean" else 0), "curve leaves its range"
    out = []
    for k in range(52):
        part = curve[7 * k: 7 * k + 7]
        out.append(sum(part) / 7 if kind == "mean" else sum(part))
    return out


def write_station(number, st, folder):
    t, rain, et = weekly(st["Tg"], "mean"), weekly(st["RH"], "sum"), weekly(st["EV24"], "sum")
    path = os.path.join(folder, "%03d_avg.env" % number)
    lines = [
        "Kavrel weerstation %03d %s: gemiddeld jaar" % (number, st["name"]),
        "Bron: KNMI klimaatnormalen 1991-2020 (maandwaarden), verdeeld over 52 weken",
        "Tc: etmaalgemiddelde temperatuur (graden C); Rain: neerslag (mm per week)",
        "ET0: referentiegewasverdamping volgens Makkink (mm per week)",
        "  wk    Tc  Rain   ET0",
        "-" * 70,
    ]
    for k in range(52):
        lines.append("%4d %5.1f %5.1f %5.1f" % (k + 1, t[k], rain[k], et[k]))
    with open(path, "w", encoding="ascii", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")


def main():
    stations = read_normals(os.path.join(HERE, "normals_1991_2020.tsv"))
    folder = os.path.join(HERE, "NL")
    os.makedirs(folder, exist_ok=True)
    for number, st in sorted(stations.items()):
        write_station(number, st, folder)


if __name__ == "__main__":
    main()

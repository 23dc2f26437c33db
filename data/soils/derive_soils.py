#!/usr/bin/env python3
# derive_soils.py --- fits the soil list's water values (SMO, GAM, CRc, CRx) to the Staring series.
#
# Run by hand after a change of staring.tsv:  python3 data/soils/derive_soils.py
# It prints one row per soil with the fitted values, which are copied into data/lists/soils.tsv.
#
# Retention curve of the program: theta(h) = SMO * exp(-GAM * (ln h)^2), h the suction in cm. Fitted by
# least squares on theta over pF 1.0 to 4.2 in steps of 0.1, with theta(h) from the
# Mualem-van Genuchten curve of the Staring building block of the soil.
# Capillary rise of the program: 7 * exp((CRc - d) / CRx) mm per week at a distance d (cm) above the
# groundwater. CRc is the height at which steady upward flow reaches 7 mm per week (1 mm/d) and
# CRc - CRx * ln 3 the height for 21 mm per week (3 mm/d), both found from the Darcy integral
# z(q) = integral over h from 0 to 1000 cm of dh / (1 + q / K(h)), K(h) from Mualem-van Genuchten.
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def theta(p, h):
    tr, ts, a, n = p["tr"], p["ts"], p["alpha"], p["n"]
    m = 1 - 1 / n
    return tr + (ts - tr) / (1 + (a * h) ** n) ** m


def conductivity(p, h):
    a, n, ks, lam = p["alpha"], p["n"], p["ks"], p["l"]
    m = 1 - 1 / n
    se = 1 / (1 + (a * h) ** n) ** m
    return ks * se ** lam * (1 - (1 - se ** (1 / m)) ** m) ** 2


def fit_retention(p):
    # For a given GAM the curve is linear in SMO, so SMO follows in closed form; GAM by a fine scan.
    hs = [10 ** (k / 10) for k in range(10, 43)]
    ths = [theta(p, h) for h in hs]
    best = None
    for i in range(1, 2001):
        gam = i * 0.00005
        g = [math.exp(-gam * math.log(h) ** 2) for h in hs]
        smo = sum(t * x for t, x in zip(ths, g)) / sum(x * x for x in g)
        err = sum((smo * x - t) ** 2 for t, x in zip(ths, g))
        if best is None or err < best[0]:
            best = (err, smo, gam)
    return best[1], best[2]


def rise_height(p, q, top=1000.0):
    # trapezoid rule on a logarithmic grid of suctions from 0.01 cm to top
    z, prev_h, prev_f = 0.0, 0.0, 1 / (1 + q / conductivity(p, 1e-6))
    steps = 4000
    for i in range(1, steps + 1):
        h = 0.01 * (top / 0.01) ** (i / steps)
        f = 1 / (1 + q / conductivity(p, h))
        z += (h - prev_h) * (f + prev_f) / 2
        prev_h, prev_f = h, f
    return z


def main():
    with open(os.path.join(HERE, "staring.tsv"), encoding="utf-8") as f:
        rows = [l.rstrip("\n").split("\t") for l in f if l.strip() and not l.startswith("#")]
    head = rows[0]
    for r in rows[1:]:
        p = dict(zip(head, r))
        for k in ("tr", "ts", "alpha", "n", "ks", "l"):
            p[k] = float(p[k])
        smo, gam = fit_retention(p)
        d1, d3 = rise_height(p, 0.1), rise_height(p, 0.3)
        crc, crx = d1, (d1 - d3) / math.log(3)
        worst = max(abs(smo * math.exp(-gam * math.log(10 ** (k / 10)) ** 2) - theta(p, 10 ** (k / 10)))
                    for k in range(10, 43))
        print("%s\t%s\tSMO %.3f\tGAM %.4f\tCRc %.1f\tCRx %.1f\tmax error %.3f" % (
            p["block"], p["soil"], smo, gam, crc, crx, worst))


if __name__ == "__main__":
    main()

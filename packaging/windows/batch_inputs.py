#!/usr/bin/env python3
"""Batch input lines for comparing two builds of corecalc-batch.

  batch_inputs.py cases CASES_DIR OUT_DIR
      one FILE.jsonl per case file: the "input" of each case, one per line
  batch_inputs.py random CASES_DIR OUT_DIR [COUNT] [SEED]
      COUNT (1000) random cases per calculator window, one file per window

The random cases learn each window's fields, lists and buttons from the case
files (every window with a button there is a calculator), then type random
texts into a random part of the fields and press random buttons. The texts
lean towards the magnitudes the case files use, with the edge cases that find
faults: zero, negatives, cut-off digits, exponents, blanks and non-numbers.
"""
import json
import pathlib
import random
import sys


def read_cases(cases_dir):
    for path in sorted(pathlib.Path(cases_dir).glob("*.jsonl")):
        for line in path.read_text(encoding="utf-8").splitlines():
            if line.strip() and not line.startswith("#"):
                yield path, json.loads(line)


def dump(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def write_case_inputs(cases_dir, out_dir):
    files = {}
    for path, case in read_cases(cases_dir):
        files.setdefault(path.name, []).append(dump(case["input"]))
    for name, lines in files.items():
        (out_dir / name).write_text("\n".join(lines) + "\n", encoding="utf-8")


class Window:
    def __init__(self):
        self.fields = {}  # name -> texts seen
        self.lists = {}  # name -> choices seen
        self.buttons = set()


def learn_windows(cases_dir):
    windows = {}
    for _, case in read_cases(cases_dir):
        line = case["input"]
        # Refused lines name unknown controls on purpose: nothing to learn there.
        if "error" in case.get("expect", {}):
            continue
        if not isinstance(line, dict) or not isinstance(line.get("window"), str):
            continue
        window = windows.setdefault(line["window"], Window())
        for step in line.get("steps", []):
            if not isinstance(step, dict):
                continue
            for name, text in (step.get("set") or {}).items():
                window.fields.setdefault(name, set()).add(str(text))
            for name, text in (step.get("choose") or {}).items():
                window.lists.setdefault(name, set()).add(str(text))
            if isinstance(step.get("press"), str):
                window.buttons.add(step["press"])
    return {name: w for name, w in windows.items() if w.buttons}


def as_number(text):
    try:
        return float(text)
    except ValueError:
        return None


def random_text(rng, seen):
    roll = rng.random()
    numbers = [n for n in map(as_number, seen) if n is not None and n != 0]
    if roll < 0.04:
        return ""
    if roll < 0.06:
        return rng.choice([" ", "abc", "1..2", "--3", "1e", "+", "1,5", "１２"])
    if roll < 0.09:
        return "0"
    if roll < 0.11:
        return rng.choice(["1e3", "2.5E-2", "-1e-30", "1e30", "79228162514264337593543950335", ".1234567890123456789012345678901"])
    if roll < 0.14:
        return rng.choice(sorted(seen))
    base = abs(rng.choice(numbers)) if numbers else 10.0
    value = base * rng.uniform(0.2, 3.0)
    if rng.random() < 0.05:
        value = -value
    digits = rng.choice([0, 0, 1, 2, 3, 5, 9])
    text = f"{value:.{digits}f}"
    return text


def random_case(rng, name, window):
    steps = []
    fields = sorted(window.fields)
    chosen = [f for f in fields if rng.random() < 0.85]
    if window.lists and rng.random() < 0.7:
        steps.append({"choose": {n: rng.choice(sorted(c)) for n, c in sorted(window.lists.items())}})
    steps.append({"set": {f: random_text(rng, window.fields[f]) for f in chosen}})
    buttons = sorted(window.buttons)
    for _ in range(rng.choice([1, 1, 2, 3])):
        steps.append({"press": rng.choice(buttons)})
        if rng.random() < 0.2 and fields:
            steps.append({"set": {rng.choice(fields): random_text(rng, window.fields[rng.choice(fields)])}})
    return {"window": name, "steps": steps}


def write_random_inputs(cases_dir, out_dir, count, seed):
    for name, window in sorted(learn_windows(cases_dir).items()):
        rng = random.Random(f"{seed}:{name}")
        lines = [dump(random_case(rng, name, window)) for _ in range(count)]
        (out_dir / f"random_{name}.jsonl").write_text("\n".join(lines) + "\n", encoding="utf-8")


def main(argv):
    if len(argv) < 4 or argv[1] not in ("cases", "random"):
        sys.exit(__doc__)
    out_dir = pathlib.Path(argv[3])
    out_dir.mkdir(parents=True, exist_ok=True)
    if argv[1] == "cases":
        write_case_inputs(argv[2], out_dir)
    else:
        count = int(argv[4]) if len(argv) > 4 else 1000
        seed = argv[5] if len(argv) > 5 else "corecalc"
        write_random_inputs(argv[2], out_dir, count, seed)


if __name__ == "__main__":
    main(sys.argv)

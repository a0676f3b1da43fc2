#!/usr/bin/env python3
"""Reads an exported EDE file with Python's csv reader (";", strict) and checks
its shape: 8 fields per record with the last empty, the mandatory columns
filled, type, instance and unit integers. Exit code 0 when the file passes."""
import csv
import sys


def main(path):
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\xef\xbb\xbf"):
        return "byte-order mark"
    if not data.endswith(b"\r\n") or b"\n" in data.replace(b"\r\n", b""):
        return "lines must end with CR LF"
    text = data.decode("latin-1")
    rows = list(csv.reader(text.splitlines(), delimiter=";", strict=True))
    if len(rows) < 7:
        return "fewer than 7 header lines"
    for n, row in enumerate(rows, 1):
        if len(row) != 8 or row[7] != "":
            return "record %d has %d fields: %r" % (n, len(row), row)
    for n, row in enumerate(rows[7:], 8):
        if any(not row[i] for i in range(5)):
            return "record %d misses a mandatory column" % n
        for i in (3, 4, 6):
            try:
                int(row[i])
            except ValueError:
                return "record %d column %d is no integer: %r" % (n, i + 1, row[i])
    return None


if __name__ == "__main__":
    error = main(sys.argv[1])
    if error:
        print(error)
        sys.exit(1)

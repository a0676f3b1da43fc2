#!/usr/bin/env python3
"""Checks CANopen EDS files as a strict INI reader and an engineering tool would.

Usage: eds_check.py FILE...   (exit 0 when every file passes)

Per file: ASCII, every line ended by CR LF; a strict INI reader (no
duplicate section or key, no interpolation, keys as written) reads it; each
SupportedObjects of the object lists equals the number of entries listed and
each listed object has its section, and every object section is listed once;
each SubNumber equals the sub-sections of its object; ObjectType and
AccessType are CANopen values; every PDO mapping value 0xIIIISS08 names an
existing 8-bit object.
"""

import configparser
import re
import sys

OBJECT_TYPES = {0x2, 0x5, 0x6, 0x7, 0x8, 0x9}
ACCESS_TYPES = {"ro", "wo", "rw", "rwr", "rww", "const"}
EIGHT_BIT_TYPES = {0x1, 0x2, 0x5}  # BOOLEAN, INTEGER8, UNSIGNED8
LISTS = ("MandatoryObjects", "OptionalObjects", "ManufacturerObjects")


def check(path):
    errors = []
    raw = open(path, "rb").read()
    try:
        text = raw.decode("ascii")
    except UnicodeDecodeError as e:
        return ["not ASCII: %s" % e]
    if not text.endswith("\r\n"):
        errors.append("the last line does not end in CR LF")
    if re.search(r"(?<!\r)\n", text) or re.search(r"\r(?!\n)", text):
        errors.append("a line does not end in CR LF")
    ini = configparser.ConfigParser(strict=True, interpolation=None)
    ini.optionxform = str
    try:
        ini.read_string(text)
    except configparser.Error as e:
        return errors + ["INI: %s" % e]

    objects = {}  # index -> section name
    subs = {}  # index -> set of sub-indexes
    for name in ini.sections():
        m = re.fullmatch(r"([0-9A-F]{4})(?:sub([0-9A-F]+))?", name)
        if not m:
            continue
        index = int(m.group(1), 16)
        if m.group(2) is None:
            objects[index] = name
        else:
            subs.setdefault(index, set()).add(int(m.group(2), 16))

    listed = {}
    for lst in LISTS:
        if not ini.has_section(lst):
            errors.append("no [%s]" % lst)
            continue
        sec = ini[lst]
        n = int(sec.get("SupportedObjects", "-1"), 0)
        keys = [k for k in sec if k != "SupportedObjects"]
        if sorted(keys, key=int) != [str(i) for i in range(1, n + 1)]:
            errors.append("[%s] SupportedObjects=%d does not match its entries %s" % (lst, n, keys))
        for k in keys:
            index = int(sec[k], 0)
            if index in listed:
                errors.append("object 0x%04X listed twice" % index)
            listed[index] = lst
            if index not in objects:
                errors.append("[%s] %s=0x%04X has no section" % (lst, k, index))
    for index in objects:
        if index not in listed:
            errors.append("[%s] is in no object list" % objects[index])

    for index, name in objects.items():
        sec = ini[name]
        have = subs.get(index, set())
        if "SubNumber" in sec:
            n = int(sec["SubNumber"], 0)
            if n != len(have):
                errors.append("[%s] SubNumber=%d but %d sub-sections" % (name, n, len(have)))
        elif have:
            errors.append("[%s] has sub-sections but no SubNumber" % name)
    for index in subs:
        if index not in objects:
            errors.append("sub-sections of 0x%04X without its object" % index)

    for name in ini.sections():
        sec = ini[name]
        if "ObjectType" in sec and int(sec["ObjectType"], 0) not in OBJECT_TYPES:
            errors.append("[%s] ObjectType=%s" % (name, sec["ObjectType"]))
        if "AccessType" in sec and sec["AccessType"] not in ACCESS_TYPES:
            errors.append("[%s] AccessType=%s" % (name, sec["AccessType"]))

    for name in ini.sections():
        m = re.fullmatch(r"(1[67AB][0-9A-F]{2})sub([0-9A-F]+)", name)
        if not m or int(m.group(2), 16) == 0:
            continue
        value = ini[name].get("DefaultValue", "")
        v = re.fullmatch(r"0x([0-9A-F]{4})([0-9A-F]{2})([0-9A-F]{2})", value)
        if not v:
            errors.append("[%s] mapping value %r" % (name, value))
            continue
        target = "%ssub%X" % (v.group(1), int(v.group(2), 16))
        if v.group(3) != "08":
            errors.append("[%s] maps %s with %s bits" % (name, target, int(v.group(3), 16)))
        if not ini.has_section(target):
            errors.append("[%s] maps the missing object %s" % (name, target))
        elif int(ini[target].get("DataType", "0"), 0) not in EIGHT_BIT_TYPES:
            errors.append("[%s] maps %s, which is not 8 bits" % (name, target))
    return errors


def main(paths):
    if not paths:
        print("no EDS files to check")
        return 1
    failed = 0
    for p in paths:
        errors = check(p)
        for e in errors:
            print("%s: %s" % (p, e))
        failed += bool(errors)
    print("%d EDS files checked, %d failed" % (len(paths), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

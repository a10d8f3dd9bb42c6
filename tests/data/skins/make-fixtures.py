#!/usr/bin/env python3
"""Writes the skin packages the skin tests read. Rerunnable: fixed dates, same bytes."""

import pathlib
import zipfile

HERE = pathlib.Path(__file__).resolve().parent
DATE = (2026, 1, 1, 0, 0, 0)


def package(name, members):
    with zipfile.ZipFile(HERE / name, "w") as archive:
        for member, text in members:
            info = zipfile.ZipInfo(member, date_time=DATE)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            archive.writestr(info, text)


def scheme(accent):
    return f"[Colors]\nAccent={accent}\nAccentText=#ffffff\nStatusBar={accent}\n"


def main():
    package("two-schemes.cjstyles", [
        ("THEMES_INI", "[Package]\nName=Fixture\n"),
        ("NORMALRED_INI", scheme("#a01818")),
        ("Normal Dark Teal_INI", scheme("#0d5c5c") + "Text=not-a-colour\n"),
        ("readme.txt", "not a scheme\n"),
        ("lower_ini", scheme("#123456")),
        # Would land beside the unpack folder; a package never writes outside it.
        ("../ESCAPED_INI", scheme("#000000")),
    ])
    package("no-schemes.wvstyles", [("THEMES_INI", "[Package]\n"), ("readme.txt", "x\n")])
    # Two megabytes of one letter squeeze into a few kilobytes: far beyond any package.
    package("inflates.wvstyles", [("NORMALBIG_INI", "[Colors]\n" + "A" * (2 << 20))])
    good = (HERE / "two-schemes.cjstyles").read_bytes()
    (HERE / "truncated.wvstyles").write_bytes(good[: len(good) // 2])
    (HERE / "not-a-zip.wvstyles").write_bytes(b"[Colors]\nAccent=#ff0000\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Builds the default skin package resources/styles/quarrion.wvstyles from the scheme sources
beside it. Each "<Name>.ini" becomes the member "<NAME>_INI". The archive is byte for byte the
same on every run (fixed dates, sorted members), so rerunning it changes nothing unless a source
changed."""

import pathlib
import zipfile

STYLES = pathlib.Path(__file__).resolve().parent.parent / "styles"
PACKAGE = STYLES / "quarrion.wvstyles"


def main():
    sources = sorted(STYLES.glob("*.ini"))
    with zipfile.ZipFile(PACKAGE, "w") as archive:
        for source in sources:
            info = zipfile.ZipInfo(source.stem.upper() + "_INI", date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            archive.writestr(info, source.read_bytes())
    print(f"{PACKAGE}: {len(sources)} members")


if __name__ == "__main__":
    main()

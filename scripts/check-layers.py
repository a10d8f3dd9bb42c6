#!/usr/bin/env python3
"""Fails when an #include in src/ points up the layers, naming the file and the include.

From the bottom: core, app (settings, data folder, the seams to the faces), the feature rules
(src/<feature>/), the command layer and the project document, the feature workflows
(src/<feature>/run/), and the faces (src/<feature>/ui/, src/ui/, src/cli/). A file may include
its own layer and the layers below. Feature rules also never prompt: the seams that ask the user
for a file or open a web page belong to the workflows and the faces.
"""
import pathlib
import re
import sys

LAYERS = ["core", "app", "feature rules", "commands and project", "feature workflows", "faces"]
FIXED = {"core": 0, "app": 1, "commands": 3, "project": 3, "ui": 5, "cli": 5}
# Headers of the app layer that only a workflow or a face may include.
PROMPTS = {"app/PromptForFile.h", "app/OpenUrl.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(parts):
    """The layer of a path inside src/, given as its folder names (the file name dropped)."""
    if not parts:
        return None
    top = parts[0]
    if top in FIXED:
        return FIXED[top]
    if len(parts) > 1 and parts[1] == "run":
        return 4
    if len(parts) > 1 and parts[1] == "ui":
        return 5
    return 2


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src").resolve()
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        rel = path.relative_to(src)
        own = layer_of(rel.parts[:-1])
        if own is None:
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or "/" not in match.group(1):
                continue
            target = match.group(1)
            other = layer_of(pathlib.PurePosixPath(target).parts[:-1])
            if other is None:
                continue
            if other > own:
                faults.append(f"src/{rel}:{number}: includes \"{target}\" ({LAYERS[other]}) "
                              f"from {LAYERS[own]}: includes must point down")
            elif target in PROMPTS and own == 2:
                faults.append(f"src/{rel}:{number}: includes \"{target}\" from {LAYERS[own]}: "
                              "only a workflow or a face asks the user")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) break the layers", file=sys.stderr)
        return 1
    print("layers: every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())

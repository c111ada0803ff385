#!/usr/bin/env python3
"""Checks scene files against assets/scenes/scene.schema.json.

    validate_scenes.py SCHEMA FOLDER [--expect-invalid]

Every *.json of FOLDER (but schema files and to-come.json) is a scene; every file under FOLDER/fragments is a
fragment. Each problem is printed with its file and JSON path. With --expect-invalid every file
must be rejected instead (the schema's own test: it must catch what the loader refuses).
"""
import json
import pathlib
import sys

from jsonschema import Draft202012Validator


def problems(validator, doc):
    for error in sorted(validator.iter_errors(doc), key=lambda e: [str(p) for p in e.absolute_path]):
        # "is not valid under any of the given schemas" says little: name the deepest miss.
        while error.context:
            error = max(error.context, key=lambda e: len(e.absolute_path))
        where = "/" + "/".join(str(p) for p in error.absolute_path)
        yield f"{where}: {error.message}"


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    schema = json.loads(pathlib.Path(argv[1]).read_text(encoding="utf-8"))
    Draft202012Validator.check_schema(schema)
    folder = pathlib.Path(argv[2])
    expect_invalid = "--expect-invalid" in argv[3:]

    scene = Draft202012Validator(schema)
    fragment = Draft202012Validator({"$schema": schema["$schema"], "$defs": schema["$defs"], "$ref": "#/$defs/fragment"})
    # to-come.json lists the scenes not built yet; it is no scene.
    files = [(f, scene) for f in sorted(folder.glob("*.json")) if ".schema." not in f.name and f.name != "to-come.json"]
    files += [(f, fragment) for f in sorted((folder / "fragments").glob("**/*.json"))]
    if not files:
        print(f"{folder}: no scene files", file=sys.stderr)
        return 1

    failed = False
    for path, validator in files:
        try:
            doc = json.loads(path.read_text(encoding="utf-8"))
        except json.JSONDecodeError as e:
            found = [f"not valid JSON: {e}"]
        else:
            found = list(problems(validator, doc))
        if expect_invalid:
            if found:
                print(f"{path.name}: rejected as it should be ({found[0]})")
            else:
                print(f"{path.name}: accepted, but it is not a valid scene", file=sys.stderr)
                failed = True
        else:
            for p in found:
                print(f"{path}: {p}", file=sys.stderr)
            failed |= bool(found)
    if not failed:
        print(f"{len(files)} files checked")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

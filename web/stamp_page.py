#!/usr/bin/env python3
"""Writes the page, its manifests and its service worker for one build of the game in DIR.

The build's version is a hash of every file the page needs, so a new build gets a new
cache and the page asks for its files with that version in their address. The page's
texts come from the game's text table (DIR/page-texts.json, written by the build's
page-texts tool): the page gets every language's, and each language its manifest
(manifest.webmanifest for the fallback language, manifest.CODE.webmanifest for the rest).
  stamp_page.py SOURCE_DIR DIR [SALT]   SALT: mixed into the version (tests of an update)
"""
import hashlib
import json
import re
import sys
from pathlib import Path

# Built next to the page; the page, the worker and the manifest come from SOURCE_DIR.
BUILT = ["mergewall.js", "mergewall.wasm", "mergewall.data",
         "icon-192.png", "icon-512.png", "icon-maskable-512.png"]
TEXTS = "page-texts.json"
SOURCES = ["index.html", "sw.js", "manifest.webmanifest"]
# The files the page downloads before the game starts: their sizes drive its loading bar.
DOWNLOADED = BUILT[:3]


def script_json(value):
    """JSON that is safe inside a <script> element: no "</script>" can end it early."""
    return json.dumps(value, ensure_ascii=False).replace("<", "\\u003c")


def manifest_name(code, fallback):
    return "manifest.webmanifest" if code == fallback else f"manifest.{code}.webmanifest"


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    src, out = Path(sys.argv[1]), Path(sys.argv[2])
    salt = sys.argv[3] if len(sys.argv) == 4 else ""
    texts = json.loads((out / TEXTS).read_text(encoding="utf-8"))
    fallback, page_texts = texts["fallback"], texts["page"]
    for code in page_texts:
        if not re.fullmatch(r"[a-z]{2,8}", code):
            sys.exit(f"stamp_page: {code!r} is no language code")
    digest = hashlib.sha256(salt.encode())
    for name in BUILT + [TEXTS]:
        digest.update((out / name).read_bytes())
    for name in SOURCES:
        digest.update((src / name).read_bytes())
    version = digest.hexdigest()[:12]
    sizes = json.dumps({name: (out / name).stat().st_size for name in DOWNLOADED})
    page = (src / "index.html").read_text(encoding="utf-8")
    page = (page.replace("@MW_VERSION@", version).replace("@MW_SIZES@", sizes)
            .replace("@MW_TEXTS@", script_json(page_texts)).replace("@MW_FALLBACK@", fallback))
    (out / "index.html").write_text(page, encoding="utf-8")
    template = (src / "manifest.webmanifest").read_text(encoding="utf-8")
    manifests = []
    for code, one in page_texts.items():
        name = manifest_name(code, fallback)
        manifest = template.replace("@MW_LANG@", code).replace(
            "@MW_DESCRIPTION@", json.dumps(one["description"], ensure_ascii=False))
        (out / name).write_text(manifest, encoding="utf-8")
        manifests.append(name)
    files = ["./", "index.html"] + manifests + [f"{n}?v={version}" for n in DOWNLOADED] + BUILT[3:]
    worker = (src / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("@MW_VERSION@", version).replace("@MW_FILES@", json.dumps(files))
    (out / "sw.js").write_text(worker, encoding="utf-8")
    print(version)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the page and its service worker for one build of the game in DIR.

The build's version is a hash of every file the page needs, so a new build gets a new
cache and the page asks for its files with that version in their address.
  stamp_page.py SOURCE_DIR DIR [SALT]   SALT: mixed into the version (tests of an update)
"""
import hashlib
import json
import sys
from pathlib import Path

# Built next to the page; the page, the worker and the manifest come from SOURCE_DIR.
BUILT = ["mergewall.js", "mergewall.wasm", "mergewall.data",
         "icon-192.png", "icon-512.png", "icon-maskable-512.png"]
SOURCES = ["index.html", "sw.js", "manifest.webmanifest", "manifest.zh.webmanifest"]
# The files the page downloads before the game starts: their sizes drive its loading bar.
DOWNLOADED = BUILT[:3]


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    src, out = Path(sys.argv[1]), Path(sys.argv[2])
    salt = sys.argv[3] if len(sys.argv) == 4 else ""
    digest = hashlib.sha256(salt.encode())
    for name in BUILT:
        digest.update((out / name).read_bytes())
    for name in SOURCES:
        digest.update((src / name).read_bytes())
    version = digest.hexdigest()[:12]
    sizes = json.dumps({name: (out / name).stat().st_size for name in DOWNLOADED})
    page = (src / "index.html").read_text(encoding="utf-8")
    page = page.replace("@MW_VERSION@", version).replace("@MW_SIZES@", sizes)
    (out / "index.html").write_text(page, encoding="utf-8")
    manifests = ["manifest.webmanifest", "manifest.zh.webmanifest"]
    for name in manifests:
        (out / name).write_bytes((src / name).read_bytes())
    files = ["./", "index.html"] + manifests + [f"{n}?v={version}" for n in DOWNLOADED] + BUILT[3:]
    worker = (src / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("@MW_VERSION@", version).replace("@MW_FILES@", json.dumps(files))
    (out / "sw.js").write_text(worker, encoding="utf-8")
    print(version)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Completes a linked web build into the site the server publishes.

    site.py BUILD_DIR SOURCE_DIR

Writes the wasm's size into index.html (the page's progress bar counts its bytes), copies the
manifest, writes the service worker with a version taken from the files it caches, and puts
beside each text file and the wasm a gzip (.gz) and a brotli (.br) copy for the server to send.
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

CACHED = ["index.html", "index.js", "index.wasm", "manifest.webmanifest",
          "icon-192.png", "icon-512.png", "apple-touch-icon.png", "favicon.png"]
COMPRESSED = ["index.html", "index.js", "index.wasm", "manifest.webmanifest", "sw.js"]


def main():
    build, source = sys.argv[1], sys.argv[2]
    path = lambda name: os.path.join(build, name)
    page = open(path("index.html"), encoding="utf-8").read()
    page = page.replace("@WASM_BYTES@", str(os.path.getsize(path("index.wasm"))))
    open(path("index.html"), "w", encoding="utf-8").write(page)
    shutil.copyfile(os.path.join(source, "manifest.webmanifest"), path("manifest.webmanifest"))

    digest = hashlib.sha256()
    for name in CACHED:
        digest.update(name.encode() + b"\0" + open(path(name), "rb").read())
    worker = open(os.path.join(source, "sw.js"), encoding="utf-8").read()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(CACHED))
    open(path("sw.js"), "w", encoding="utf-8").write(worker)

    brotli = [subprocess.Popen(["brotli", "-f", "-q", "11", "-o", path(n + ".br"), path(n)]) for n in COMPRESSED]
    for name in COMPRESSED:
        with open(path(name), "rb") as f, gzip.GzipFile(path(name + ".gz"), "wb", 9, mtime=0) as out:
            shutil.copyfileobj(f, out)
    if any(p.wait() != 0 for p in brotli):
        sys.exit("site.py: brotli failed")


if __name__ == "__main__":
    main()

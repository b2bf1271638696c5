#!/usr/bin/env python3
"""Rewrites a zip archive so that its bytes depend on its files' names and contents
alone: entries in name order, each dated EPOCH (seconds, UTC), no extra fields (which
would carry access and change times, and the builder's user and group), and the same
attributes for every file of a kind.

usage: reproducible-zip.py ARCHIVE EPOCH
"""
import os
import sys
import time
import zipfile

ZIP_EARLIEST = 315532800  # 1980-01-01, the first time a zip entry can hold


def main():
    path, epoch = sys.argv[1], int(sys.argv[2])
    with zipfile.ZipFile(path) as archive:
        entries = sorted((info.filename, info.external_attr >> 16, archive.read(info))
                         for info in archive.infolist())
    date = time.gmtime(max(epoch, ZIP_EARLIEST))[:6]
    rewritten = path + ".tmp"
    with zipfile.ZipFile(rewritten, "w") as archive:
        for name, mode, data in entries:
            info = zipfile.ZipInfo(name, date_time=date)
            info.create_system = 3  # Unix, so that the mode below means what it says
            info.external_attr = (0o100755 if mode & 0o111 else 0o100644) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, data, compresslevel=9)
    os.replace(rewritten, path)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The Windows program's resources, read with icoutils' wrestool: the version
information that Explorer shows in the file's Properties (the project's
version, the licence's copyright holder), the icon at 16, 32, 48 and 256
pixels, and the application manifest (run as the user, on Windows 8 to 11).

usage: resources_test.py PROGRAM.exe LICENSE VERSION
"""
import re
import shutil
import struct
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ElementTree

PROGRAM = LICENSE = VERSION = None
ICON_GROUP, VERSION_INFO, MANIFEST = 14, 16, 24
WINDOWS_8 = "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"
WINDOWS_8_1 = "{1f676c76-80e1-4239-95bb-83d0f6d0da78}"
WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"


def resource(kind):
    """The program's resource of the given type, as bytes."""
    return subprocess.run(["wrestool", "--extract", "--raw", f"--type={kind}",
                           PROGRAM],
                          check=True, capture_output=True).stdout


def align(offset):
    return (offset + 3) & ~3


class Block:
    """One block of a version resource: a key, a value, blocks within."""

    def __init__(self, data, offset=0):
        length, value_length, is_text = struct.unpack_from("<HHH", data, offset)
        end = offset + length
        start = offset + 6
        key_end = start
        while data[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        self.key = data[start:key_end].decode("utf-16-le")
        position = align(key_end + 2)
        size = value_length * 2 if is_text else value_length
        self.value = data[position:position + size]
        if is_text:
            self.value = self.value.decode("utf-16-le").rstrip("\0")
        position = align(position + size)
        self.blocks = []
        while position < end:
            block = Block(data, position)
            self.blocks.append(block)
            position = align(position + block.length)
        self.length = length

    def block(self, key):
        return next(block for block in self.blocks if block.key == key)


class ResourcesTest(unittest.TestCase):
    def test_the_version_and_whose_it_is(self):
        info = Block(resource(VERSION_INFO))
        self.assertEqual(info.key, "VS_VERSION_INFO")
        fixed = struct.unpack_from("<13L", info.value)
        self.assertEqual(fixed[0], 0xFEEF04BD, "the fixed file information")
        numbers = [int(n) for n in VERSION.split(".")] + [0]
        packed = ((numbers[0] << 16 | numbers[1]), (numbers[2] << 16 | numbers[3]))
        self.assertEqual(fixed[2:4], packed, "the file's version")
        self.assertEqual(fixed[4:6], packed, "the product's version")
        strings = info.block("StringFileInfo").block("040904B0")
        values = {block.key: block.value for block in strings.blocks}
        with open(LICENSE) as licence:
            copyright_line = next(line.strip() for line in licence
                                  if line.startswith("Copyright "))
        holder = re.sub(r"^Copyright \(c\) [0-9]+ ", "", copyright_line)
        self.assertEqual(values, {
            "CompanyName": holder,
            "FileDescription": "King's Dungeon",
            "FileVersion": VERSION,
            "InternalName": "kings-dungeon",
            "LegalCopyright": copyright_line,
            "OriginalFilename": "kings-dungeon.exe",
            "ProductName": "King's Dungeon",
            "ProductVersion": VERSION,
        })
        translation = info.block("VarFileInfo").block("Translation").value
        self.assertEqual(struct.unpack("<HH", translation), (0x409, 1200))

    def test_the_icon_in_four_sizes(self):
        reserved, kind, count = struct.unpack_from("<HHH", resource(ICON_GROUP))
        self.assertEqual((reserved, kind), (0, 1), "a group of icons")
        entries = [struct.unpack_from("<BBBBHHLH", resource(ICON_GROUP),
                                      6 + 14 * i) for i in range(count)]
        # A width of 0 stands for 256.
        sizes = sorted((width or 256, height or 256)
                       for width, height, *_ in entries)
        self.assertEqual(sizes, [(16, 16), (32, 32), (48, 48), (256, 256)])
        self.assertTrue(all(entry[5] == 32 for entry in entries),
                        "every size with its transparency")

    def test_the_manifest(self):
        manifest = ElementTree.fromstring(resource(MANIFEST))
        names = {"v1": "urn:schemas-microsoft-com:asm.v1",
                 "v3": "urn:schemas-microsoft-com:asm.v3",
                 "c": "urn:schemas-microsoft-com:compatibility.v1"}
        level = manifest.find(
            "v3:trustInfo/v3:security/v3:requestedPrivileges/"
            "v3:requestedExecutionLevel", names)
        self.assertEqual(level.get("level"), "asInvoker")
        self.assertEqual(level.get("uiAccess"), "false")
        systems = [os.get("Id") for os in manifest.findall(
            "c:compatibility/c:application/c:supportedOS", names)]
        self.assertEqual(systems, [WINDOWS_8, WINDOWS_8_1, WINDOWS_10_AND_11])


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    PROGRAM, LICENSE, VERSION = sys.argv[1:4]
    if shutil.which("wrestool") is None:
        sys.exit("the resources are read with wrestool: install icoutils")
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)

#!/usr/bin/env python3
"""Writes the committed hostile files of this folder. Files that are big only in what they
claim are kept here; files that are big on disk are made by the test in a temporary folder."""
import struct
import sys
import zlib
from pathlib import Path

here = Path(__file__).resolve().parent


def dos_time():
    return (5 << 11) | (6 << 5) | 4, ((2021 - 1980) << 9) | (3 << 5) | 4


class Zip:
    """A ZIP writer that states whatever its caller says: names, sizes, modes, offsets."""

    def __init__(self):
        self.body = bytearray()
        self.central = []

    def add(self, name, data, declared=None, method=8, unix_mode=None, local_offset=None,
            compressed=None, crc=None):
        if isinstance(name, str):
            name = name.encode()
        if compressed is None:
            if method == 8:
                c = zlib.compressobj(9, zlib.DEFLATED, -15)
                compressed = c.compress(data) + c.flush()
            else:
                compressed = data
        size = len(data) if declared is None else declared
        crc = zlib.crc32(data) if crc is None else crc
        t, d = dos_time()
        if local_offset is None:
            local_offset = len(self.body)
            self.body += struct.pack('<IHHHHHIIIHH', 0x04034b50, 20, 0, method, t, d, crc,
                                     len(compressed), size, len(name), 0)
            self.body += name + compressed
        made_by = (3 << 8 | 20) if unix_mode is not None else 20
        external = (unix_mode << 16) if unix_mode is not None else 0
        self.central.append(struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, made_by, 20, 0,
                                        method, t, d, crc, len(compressed), size, len(name),
                                        0, 0, 0, 0, external, local_offset) + name)
        return local_offset

    def bytes(self):
        cd = b''.join(self.central)
        n = len(self.central)
        return bytes(self.body) + cd + struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, n, n, len(cd),
                                                   len(self.body), 0)


def names(*lines):
    return ''.join(line + '\n' for line in lines).encode()


def write(name, data):
    (here / name).write_bytes(data)


def main():
    inside = names('first-inside.com', 'second-inside.com', 'third-inside.com')

    z = Zip()
    for bad in ['../escape-relative.com.txt', '/tmp/zantry-escape-absolute.txt',
                'C:/escape-drive.txt', 'c:escape-drive-relative.txt', '..\\escape-backslash.txt',
                'sub/../../escape-nested.txt', 'sub\\..\\..\\escape-nested-backslash.txt',
                'control\x01name.txt', 'tab\tname.txt', 'nul\0name.txt', 'del\x7fname.txt']:
        z.add(bad, names('escaped.com'))
    z.add('good/names.txt', inside)
    write('zip-slip-names.zip', z.bytes())

    # The largest member is the one that would escape: nothing is read, nothing escapes.
    z = Zip()
    z.add('small.txt', names('small.com'))
    z.add('../../largest-escapes.txt', inside)
    write('zip-slip-largest.zip', z.bytes())

    # Members named like the files the program keeps in its data folder.
    z = Zip()
    for own in ['filtersets.bin', 'tempfile.zip', '../filtersets.bin', '../tempfile.zip',
                '../../filtersets.bin', 'unpacked/../../filtersets.bin']:
        z.add(own, b'overwritten')
    z.add('names.txt', inside)
    write('own-file-names.zip', z.bytes())

    # A link out of the folder, then a member written through it, then a link as the largest.
    z = Zip()
    z.add('link', b'/tmp', method=0, unix_mode=0o120777)
    z.add('link/through-link.txt', names('through.com'))
    z.add('dotlink', b'..', method=0, unix_mode=0o120777)
    z.add('dotlink/through-dotlink.txt', names('through.com'))
    z.add('names.txt', inside)
    write('symlink-members.zip', z.bytes())

    z = Zip()
    z.add('biglink', b'/etc/' + b'x' * 400, method=0, unix_mode=0o120777)
    z.add('names.txt', names('small.com'))
    write('symlink-largest.zip', z.bytes())

    # 42 MiB of zeros compress to 42 KB; 420 directory entries share that one member, so the
    # archive claims 17.6 GB in 66 KB.
    mib = 1 << 20
    zeros = bytes(42 * mib)
    c = zlib.compressobj(9, zlib.DEFLATED, -15)
    deflated = c.compress(zeros) + c.flush()
    crc = zlib.crc32(zeros)
    z = Zip()
    first = z.add('bomb000.txt', b'', declared=len(zeros), compressed=deflated, crc=crc)
    for i in range(1, 420):
        z.add('bomb%03d.txt' % i, b'', declared=len(zeros), compressed=deflated, crc=crc,
              local_offset=first)
    write('zip-bomb.zip', z.bytes())

    # One member that says it holds 20 bytes and inflates to 42 MiB.
    z = Zip()
    z.add('liar.txt', b'', declared=20, compressed=deflated, crc=crc)
    write('member-lies-about-size.zip', z.bytes())

    whole = Zip()
    whole.add('names.txt', inside * 40)
    data = whole.bytes()
    write('truncated.zip', data[:len(data) // 2])
    write('not-a-zip.zip', b'This is a text file with a .zip name.\nexample.com\n')

    project = (here / 'project-sample.zntl').read_bytes()
    write('truncated-project.zntl', project[:-7])
    list_class = bytes.fromhex('ffff00000c00') + b'CStringArray'
    write('giant-list-count-project.zntl', bytes.fromhex('ff7f') + list_class +
          bytes.fromhex('0000'))
    write('giant-entry-count-project.zntl', bytes.fromhex('0100') + list_class +
          bytes.fromhex('ffffffffffff') + b'\xff\xfe\xff\x01a\x00')
    # Every list after the first refers back to the first one.
    write('back-reference-flood-project.zntl', bytes.fromhex('5b00') + list_class +
          bytes.fromhex('0000') + bytes.fromhex('0200') * 90)

    sets = (here / 'filtersets-sample.bin').read_bytes()
    rows_at = sets.index(bytes.fromhex('ffff0100')) - 4
    write('truncated-filtersets.bin', sets[:len(sets) * 2 // 3])
    write('giant-row-count-filtersets.bin',
          sets[:rows_at] + bytes.fromhex('ffffff7f') + sets[rows_at + 4:])
    # 20,000 rows, all but the first a reference back to the first row object.
    second_row = sets.index(bytes.fromhex('01801200'), rows_at)
    write('back-reference-flood-filtersets.bin',
          sets[:rows_at] + struct.pack('<I', 20000) + sets[rows_at + 4:second_row] +
          bytes.fromhex('0200') * 19999)

    write('invalid-utf8.txt', b'valid-one.com\n\xff\xfe\xfd.com\nbad\xc3(utf8.com\n'
          b'over\xc0\xaflong.com\n\xed\xa0\x80surrogate.com\nvalid-two.com\ncut\xe2\x82')
    write('utf16le-lone-surrogates.txt', b'\xff\xfe' + 'first-utf16.com\n'.encode('utf-16-le') +
          'lone'.encode('utf-16-le') + b'\x00\xd8' + '.com\n'.encode('utf-16-le') +
          b'\x00\xdc' + 'low.com\n'.encode('utf-16-le') + 'second-utf16.com\n'.encode(
              'utf-16-le') + b'\x3d\xd8')
    write('utf16le-without-bom.txt', 'first.com\nsecond.com\n'.encode('utf-16-le'))
    write('nul-in-names.txt', b'good-before.com\nexa\x00mple.com\n\x00\x00\x00\n'
          b'trailing.com\x00\ngood-after.com\n')
    write('markup-nesting.xml', b'<?xml version="1.0"?>\n' + b'<' * 20000 + b'\n' +
          b'>' * 20000 + b'x.com\n<a>first-xml.com</a>\n')


if __name__ == '__main__':
    sys.exit(main())

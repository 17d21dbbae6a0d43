#!/usr/bin/env python3
"""Makes the hostile workbooks of tests/sheet/workbooks from sinif.xlsx (which
LibreOffice made from a class list). Run once from this folder; the files it
writes are committed, and the tests never run it."""

import zipfile

SOURCE = "sinif.xlsx"


def parts(name=SOURCE):
    with zipfile.ZipFile(name) as source:
        return {info.filename: source.read(info) for info in source.infolist()}


def write(name, entries, extra=()):
    with zipfile.ZipFile(name, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as out:
        for entry, data in list(entries.items()) + list(extra):
            out.writestr(entry, data)


def with_sheet(name, sheet_xml, source=SOURCE):
    entries = parts(source)
    entries["xl/worksheets/sheet1.xml"] = sheet_xml
    write(name, entries)


SHEET_START = (b'<?xml version="1.0" encoding="UTF-8"?>\n'
               b'<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
               b"<sheetData>")
SHEET_END = b"</sheetData></worksheet>"

# Not a zip, though named as a workbook.
open("zip-degil.xlsx", "wb").write(b"NO;NOT\r\n1;50\r\n")
# A workbook cut in half.
whole = open(SOURCE, "rb").read()
open("yarim.xlsx", "wb").write(whole[: len(whole) // 2])
# A zip of no workbook.
write("duz.zip", {"notlar.txt": b"1;50\r\n"})
# Entries named as paths out of the folder, beside a good workbook.
write("yollu.xlsx", parts(), [("../x", b"kacis"), ("/tmp/delkamo-kacis", b"kacis")])
# A zip bomb: 20 MB of blanks inside the sheet's XML, inflated past 100 times the file.
with_sheet("bomba.xlsx", SHEET_START + b" " * (20 * 1024 * 1024) + SHEET_END)
# A million rows: the import stops after the first thousand.
with_sheet("milyon.xlsx", SHEET_START + b"<row><c><v>50</v></c></row>" * 1_000_000 + SHEET_END)
# A cell of 10 MB.
with_sheet("uzun-hucre.xlsx", SHEET_START + b'<row r="1"><c r="A1" t="inlineStr"><is><t>'
           + b"A" * (10 * 1024 * 1024) + b"</t></is></c></row>" + SHEET_END)
# An external entity, and a billion laughs.
with_sheet("dis-varlik.xlsx",
           b'<?xml version="1.0"?>\n<!DOCTYPE w [<!ENTITY e SYSTEM "file:///etc/passwd">]>'
           b'<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
           b'<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>&e;</t></is></c></row>'
           + SHEET_END)
laughs = b"".join(b'<!ENTITY l%d "&l%d;&l%d;&l%d;&l%d;&l%d;&l%d;&l%d;&l%d;&l%d;&l%d;">'
                  % ((i,) + (i - 1,) * 10) for i in range(1, 10))
entries = parts()
entries["xl/workbook.xml"] = (b'<?xml version="1.0"?>\n<!DOCTYPE w [<!ENTITY l0 "lol">'
                              + laughs + b"]>" + entries["xl/workbook.xml"].split(b"?>", 1)[1]
                              .replace(b'name="S', b'name="&l9;S', 1))
write("kahkaha.xlsx", entries)
# A formula whose value the file does not hold.
with_sheet("formul.xlsx", parts()["xl/worksheets/sheet1.xml"]
           .replace(b"<f aca=\"false\">40+45</f><v>85</v>", b"<f>40+45</f>"))
# An encrypted workbook: the OLE2 file Office writes, whose stream EncryptedPackage
# holds the zip (only the header and the directory entry's name matter here).
ole = bytearray(1536)
ole[0:8] = b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"
ole[1024:1024 + 34] = "EncryptedPackage".encode("utf-16-le") + b"\0\0"
open("sifreli.xlsx", "wb").write(bytes(ole))
# An encrypted OpenDocument spreadsheet: its manifest says how content.xml is encrypted.
ods = parts("sinif.ods")
ods["META-INF/manifest.xml"] = ods["META-INF/manifest.xml"].replace(
    b'manifest:full-path="content.xml" manifest:media-type="text/xml"/>',
    b'manifest:full-path="content.xml" manifest:media-type="text/xml">'
    b'<manifest:encryption-data manifest:checksum-type="SHA1/1K" manifest:checksum="x">'
    b'<manifest:algorithm manifest:algorithm-name="Blowfish CFB" manifest:initialisation-vector="x"/>'
    b"</manifest:encryption-data></manifest:file-entry>")
with zipfile.ZipFile("sifreli.ods", "w") as out:
    out.writestr("mimetype", ods.pop("mimetype"), zipfile.ZIP_STORED)
    for entry, data in ods.items():
        out.writestr(entry, data, zipfile.ZIP_DEFLATED)
# A million rows in an .ods as one row repeated, each of 16384 cells.
with zipfile.ZipFile("milyon.ods", "w") as out:
    out.writestr("mimetype", "application/vnd.oasis.opendocument.spreadsheet", zipfile.ZIP_STORED)
    out.writestr("content.xml",
                 '<?xml version="1.0" encoding="UTF-8"?><office:document-content'
                 ' xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
                 ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
                 ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0">'
                 '<office:body><office:spreadsheet><table:table table:name="A">'
                 '<table:table-row><table:table-cell office:value-type="string"><text:p>Not'
                 "</text:p></table:table-cell></table:table-row>"
                 '<table:table-row table:number-rows-repeated="1000000"><table:table-cell'
                 ' office:value-type="float" office:value="50" table:number-columns-repeated='
                 '"16384"><text:p>50</text:p></table:table-cell></table:table-row>'
                 "</table:table></office:spreadsheet></office:body></office:document-content>",
                 zipfile.ZIP_DEFLATED)

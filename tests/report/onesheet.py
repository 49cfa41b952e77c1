# load_sheet(path, name): one sheet of a workbook read with openpyxl, without parsing the
# others. In a copy in memory every other worksheet part is an empty sheet (its drawings and
# links dropped); the sheet names and order, defined names (print areas), styles and the sheet
# asked for stay whole. A report workbook holds fifteen large sheets, and a report test reads
# one: a fraction of a second instead of seconds. Put before the scripts that call it
# (RunSheetPython in reportfixture.h).
import html, io, posixpath, re, zipfile
import openpyxl

def load_sheet(path, name):
    src = zipfile.ZipFile(path)
    book = src.read('xl/workbook.xml').decode()
    rels = src.read('xl/_rels/workbook.xml.rels').decode()
    targets = {}
    for rel in re.findall(r'<Relationship\b[^>]*>', rels):
        rid = re.search(r'\bId="([^"]+)"', rel).group(1)
        target = re.search(r'\bTarget="([^"]+)"', rel).group(1)
        targets[rid] = target.lstrip('/') if target.startswith('/') else posixpath.normpath(posixpath.join('xl', target))
    keep = None
    others = set()
    for sheet in re.findall(r'<sheet\b[^>]*>', book):
        part = targets[re.search(r'\br:id="([^"]+)"', sheet).group(1)]
        if html.unescape(re.search(r'\bname="([^"]*)"', sheet).group(1)) == name:
            keep = part
        else:
            others.add(part)
    if keep is None:
        raise KeyError(name)
    dropped = {posixpath.join(posixpath.dirname(p), '_rels', posixpath.basename(p) + '.rels') for p in others}
    empty = b'<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData/></worksheet>'
    out = io.BytesIO()
    with zipfile.ZipFile(out, 'w') as dst:
        for item in src.infolist():
            if item.filename in dropped:
                continue
            dst.writestr(item.filename, empty if item.filename in others else src.read(item.filename))
    return openpyxl.load_workbook(io.BytesIO(out.getvalue()))[name]

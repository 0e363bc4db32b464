# Writes a workbook with xlwt from the cells on standard input, one per line:
# "sheet-hex row col kind value-hex" (hex of UTF-8; kind s = text, n = number).
# Usage: xlwt_make.py WORKBOOK
import sys
import xlwt

book = xlwt.Workbook()
sheets = {}
for line in sys.stdin:
    parts = line.split()
    if not parts:
        continue
    name = bytes.fromhex(parts[0]).decode('utf-8')
    row, col, kind = int(parts[1]), int(parts[2]), parts[3]
    value = bytes.fromhex(parts[4]).decode('utf-8') if len(parts) > 4 else ''
    if name not in sheets:
        sheets[name] = book.add_sheet(name)
    sheets[name].write(row, col, float(value) if kind == 'n' else value)
book.save(sys.argv[1])

# Prints the cells of one sheet as xlrd reads them: "row col hex(utf-8 text)" per non-empty cell,
# numbers as '%.15g'. Usage: xlrd_dump.py WORKBOOK SHEET
import sys
import xlrd

book = xlrd.open_workbook(sys.argv[1], logfile=sys.stderr)
sheet = book.sheet_by_name(sys.argv[2])
for r in range(sheet.nrows):
    for c in range(sheet.ncols):
        cell = sheet.cell(r, c)
        if cell.ctype == xlrd.XL_CELL_EMPTY:
            continue
        if cell.ctype == xlrd.XL_CELL_NUMBER:
            text = '%.15g' % cell.value
        elif cell.ctype == xlrd.XL_CELL_TEXT:
            text = cell.value
        else:
            text = '<type %d>' % cell.ctype
        print(r, c, text.encode('utf-8').hex())

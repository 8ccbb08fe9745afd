#pragma once
// The report workbook: a report's cells, styles and page setup written as one SpreadsheetML
// (XML Spreadsheet 2003) file.
#include <QIODevice>
#include <QString>
#include <vector>

class xmlobj;
struct ReportCell;

namespace report {

// Cells of the report in row, then column order; a later cell for the same place replaces an
// earlier one, and cells that lie under a merge of their row are dropped. With `lineModeZero`
// only the cells of line mode 0.
std::vector<const ReportCell*> orderedCells(const xmlobj& rep, bool lineModeZero);

// Writes the whole workbook to `dev`. False when the device failed.
bool XML_gen(const xmlobj& rep, QIODevice* dev);
// A new file of eight unique characters and ".xls" in excel/ of the program folder (created
// when missing); its full name goes to rep.XMLNAME. Tells the user and returns false on failure.
bool writeWorkbookFile(xmlobj& rep);
// Writes the file and opens it in the user's spreadsheet application.
bool writeAndOpenWorkbook(xmlobj& rep);

} // namespace report

// HtmlPrint.h --- printing an HTML file with its pictures: the document read as printing lays it out,
// and printed on a printer.
#pragma once

#include "platform/Services.h"

#include <QString>
#include <QTextOption>

class QPrinter;
class QTextDocument;

namespace platform {

// Lines of a report break between words only, so a table's column is as wide as its longest word.
inline constexpr QTextOption::WrapMode reportWrapMode = QTextOption::WordWrap;

// Reads the HTML file into `document` (UTF-8 unless it declares otherwise), which finds the pictures it
// names relative to the file's folder. A table's head rows (THEAD) come again on every page the table
// runs onto, but for a table within another table, which repeats none. False when the file cannot be
// read.
bool loadHtmlDocument(const QString& path, QTextDocument& document);

// Prints the document on the printer, page breaks as its tables ask. Failed, naming the printer or
// the output file, when that cannot be written or reports an error.
PrintResult printDocument(const QTextDocument& document, QPrinter& printer);

} // namespace platform

// HtmlPrint.cpp --- printing an HTML file with its pictures.
#include "platform/HtmlPrint.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QStringDecoder>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

namespace platform {

namespace {

// Printing lays out the repeated head of a table that lies within another table's cell on the wrong
// page (it counts the pages from the top of that cell): only a table that no other table holds repeats
// its head.
void repeatHeadsOfOuterTablesOnly(QTextFrame* frame, bool withinTable)
{
    for (QTextFrame* child : frame->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(child);
        if (table && withinTable && table->format().headerRowCount() > 0) {
            QTextTableFormat format = table->format();
            format.setHeaderRowCount(0);
            table->setFormat(format);
        }
        repeatHeadsOfOuterTablesOnly(child, withinTable || table);
    }
}

} // namespace

bool loadHtmlDocument(const QString& path, QTextDocument& document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    // The document's own address, which the copy that printing lays out keeps too: pictures by a
    // relative name are found from it.
    document.setMetaInformation(QTextDocument::DocumentUrl,
                                QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString());
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(reportWrapMode);
    document.setDefaultTextOption(option);
    document.setHtml(decoder.decode(bytes));
    repeatHeadsOfOuterTablesOnly(document.rootFrame(), false);
    return true;
}

PrintResult printDocument(const QTextDocument& document, QPrinter& printer)
{
    const QString output = printer.outputFileName();
    const QString where = output.isEmpty() ? printer.printerName() : output;
    if (!output.isEmpty()) {
        // The document's own printing would say nothing of a file it cannot write.
        QFile probe(output);
        if (!probe.open(QIODevice::WriteOnly))
            return {PrintOutcome::Failed, where.toStdString() + ": " + probe.errorString().toStdString()};
    }
    document.print(&printer);
    if (printer.printerState() == QPrinter::Error)
        return {PrintOutcome::Failed, where.toStdString()};
    return {PrintOutcome::Printed, {}};
}

} // namespace platform

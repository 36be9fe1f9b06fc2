/*
 * Copies a job's settings out of a QPrinter and writes them back, so that a printer can be
 * returned to a captured state. The page-setup scale travels in the struct alone: from takes it as
 * an argument, and applyTo leaves it out because QPrinter has no setting for it.
 */
#include "pdfedit/print/MFPPrintSettings.h"

namespace pdfedit {

MFPPrintSettings MFPPrintSettings::from(const QPrinter& printer, std::optional<double> scalingFactor)
{
    MFPPrintSettings settings;
    settings.printerName = printer.printerName();
    settings.pageLayout = printer.pageLayout();
    settings.colorMode = printer.colorMode();
    settings.duplex = printer.duplex();
    settings.copyCount = printer.copyCount();
    settings.collateCopies = printer.collateCopies();
    settings.outputFileName = printer.outputFileName();
    settings.scalingFactor = scalingFactor;
    return settings;
}

void MFPPrintSettings::applyTo(QPrinter& printer) const
{
    printer.setOutputFileName(outputFileName);
    // The queue is named only for a job without an output file; with one, the printer's name stays
    // as it was.
    if (outputFileName.isEmpty())
        printer.setPrinterName(printerName);
    printer.setPageLayout(pageLayout);
    printer.setColorMode(colorMode);
    printer.setDuplex(duplex);
    printer.setCopyCount(copyCount);
    printer.setCollateCopies(collateCopies);
    // The struct carries no page range, so one left on the printer by an earlier job is cleared
    // here; 0 to 0 means none is set.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
}

} // namespace pdfedit

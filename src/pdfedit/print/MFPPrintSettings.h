#pragma once

#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <optional>

namespace pdfedit {

// What a print job takes from the kept printer: the queue, the paper and its
// layout, colour, sides and copies, and our page-setup scale. Copied out of a
// printer and back into one, so that a job or a reset can restore them.
struct MFPPrintSettings {
    QString printerName;
    QPageLayout pageLayout;
    QPrinter::ColorMode colorMode = QPrinter::Color;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    int copyCount = 1;
    bool collateCopies = true;
    QString outputFileName;
    // The page setup's scale, 1.0 = 100 %; none until the user sets one.
    std::optional<double> scalingFactor;

    static MFPPrintSettings from(const QPrinter& printer, std::optional<double> scalingFactor);
    void applyTo(QPrinter& printer) const;
    bool operator==(const MFPPrintSettings&) const = default;
};

} // namespace pdfedit

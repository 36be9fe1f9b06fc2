#pragma once

#include <QString>

namespace pdfedit {

// What the PDF editor asks of the application core when it saves: whether a
// picture page allows high compression, and whether its resolution allows
// the detail settings (text recognition, correction).
class PDFEditNeighbours {
public:
    virtual ~PDFEditNeighbours() = default;
    virtual bool pdfHighCompressionAvailable(const QString& path) const = 0;
    virtual bool resolutionAvailable(const QString& path) const = 0;
};

} // namespace pdfedit

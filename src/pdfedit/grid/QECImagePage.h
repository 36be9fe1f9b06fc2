#pragma once

#include "pdfedit/grid/QECImageFile.h"

namespace pdfedit {

// A page of the PDF editor: a whole picture file (page number -1) or page n
// of a PDF (1-based), turned in quarter turns. Angles are degrees, positive
// to the left, always one of -180, -90, 0, 90, 180.
class QECImagePage : public QECImageFile {
public:
    // Longest side of a PDF page's thumbnail.
    static constexpr int kThumbnailLimit = 120;

    static std::shared_ptr<QECImagePage> imagePageAtPath(const QString& path, int pdfPageNo);
    static QString pageNoString(int number) { return QString::number(number); }
    // Whether the path names a PDF, whatever the case of its extension.
    static bool isPDFPath(const QString& path);
    // What the thumbnail request stores for a rendered PDF page (null: it
    // could not be rendered).
    static QVariantMap previewFromRendering(const QImage& rendering);

    int pageNo() const { return m_pageNo; }
    void setPageNo(int pageNo) { m_pageNo = pageNo; }
    float angle() const { return m_angle; }
    // One quarter turn, to the right when `right`, else to the left.
    void setRotate(bool right);
    // The whole page turned by its angle; null (and the page invalid) when unreadable.
    QImage image();

    // The file manager's answer to the PDF-page request.
    void pdfDataPrepared(const QVariantMap& data) { dataPrepared(data); }

private:
    QECImagePage(const QString& path, int pageNo);
    void requestData() override;
    void didPrepare() override;

    int m_pageNo = -1;
    float m_angle = 0;
};

} // namespace pdfedit

#pragma once

#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <memory>

namespace pdfedit {

// Posted with the file object as sender whenever its data request ends, well or badly.
inline const QString kQECImageFilePrepared = QStringLiteral("QECImageFilePrepared");

// One picture file of the PDF editor's page list with its thumbnail, which the
// file manager delivers later on the GUI thread. Shared by the cells of the
// grids and the undo record; GUI thread only.
class QECImageFile {
public:
    virtual ~QECImageFile();
    QECImageFile(const QECImageFile&) = delete;
    QECImageFile& operator=(const QECImageFile&) = delete;

    // A new object that has asked for its data, or null for a file the
    // loader cannot read as a picture.
    static std::shared_ptr<QECImageFile> imageFileAtPath(const QString& path);
    static bool isImageFileAtPath(const QString& path);

    const QString& path() const { return m_path; }
    QString name() const;
    // Null while loading, and for good once the file proved unreadable.
    QImage thumbnail();
    void setThumbnail(const QImage& thumbnail) { m_thumbnail = thumbnail; }
    bool hasThumbnail() const { return !m_invalid && !m_thumbnail.isNull(); }
    bool isInvalid() const { return m_invalid; }
    // The name the drag data and the object registry know this object by.
    QString identity() const { return QString::number(m_identity); }

    // The name fitted to `width` with "..." in place of what does not fit.
    QString ellipsedName(const QFont& font, qreal width) const;
    // The thumbnail fitted to `size` at opacity 0.7; null without a thumbnail.
    QImage draggingImage(const QSizeF& size);

    // The file manager's answer to the picture-file request.
    void dataPrepared(const QVariantMap& data);

protected:
    explicit QECImageFile(QString path);
    // Registers the new object and issues its data request.
    static void start(const std::shared_ptr<QECImageFile>& file);
    virtual void requestData();
    void requestPictureData();
    void markInvalid();
    // After a request's answer has been stored and announced.
    virtual void didPrepare() { }

private:
    QString m_path;
    QImage m_thumbnail;
    QImage m_draggingImage;
    bool m_invalid = false;
    std::uint64_t m_identity = 0;
};

} // namespace pdfedit

#pragma once

#include "pdfedit/PdfEditServices.h"
#include "pdfedit/mendora/CorrectionPicture.h"

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Listora;
}

namespace pdfedit {

class MendoraEngine;
class MendoraNeighbours;

// One image-correction run at a time: the pictures of the run (the checked
// ones of the current list, or the selected one), handed to the correction
// engine through the callback table; the corrected copies the engine hands
// back are saved beside their originals and take their places in the tray.
// The callbacks reach the controller made last (there is one in the program).
class MendoraControler : public QObject, public CorrectionRunService {
    Q_OBJECT
public:
    MendoraControler(MendoraEngine& engine, MendoraNeighbours& neighbours, QObject* parent = nullptr);
    ~MendoraControler() override;

    // The controller the callbacks reach; null when there is none.
    static MendoraControler* sharedMendoraControler();

    void mendoraAction(bool taskButton) override;
    bool isColorCorrectProcessed() const override { return m_isColorCorrectProcessed; }
    // Caches emptied, the run over, "MFPMendoraClose" posted.
    void endMendora();

    // Pictures of the run, indexed from 0.
    std::int32_t numberOfFiles() const;
    std::optional<QString> imagePathAtIndex(std::int32_t index) const;
    // The picture at least `required` large (0 in either: full size); null when unknown or unreadable.
    QImage imageAtIndex(std::int32_t index, QSize required);
    // The picture's pixel size and resolution (zero for an unknown picture).
    QSize sizeAtIndex(std::int32_t index, QPointF* resolution) const;
    // The picture's APP1 block, kept until released; null when it has none.
    const std::vector<std::uint8_t>* getExifHeaderAtIndex(std::int32_t index);
    // Whether a block was held.
    bool releaseExifHeaderAtIndex(std::int32_t index);

    // Hands out the picture as 24-bit RGB rows, kept until released (answers of the table).
    std::int32_t handOutImage(
        std::int32_t index, CorrectionImageInfo* info, MDBitmapInfoHeader** header, void** pixels);
    void releaseImageAtIndex(std::int32_t index);
    // Checks what the engine hands back and saves it (answers of the table).
    std::int32_t saveCorrectedImage(std::int32_t index, const char* name, const char* folder, std::int32_t fileType,
        const CorrectionImageInfo* info, const MDBitmapInfoHeader* header, const void* pixels);
    // Writes the picture under the first free name of `basePath` with the
    // type's extension (".tif" for 4, else ".jpg"); the tray and grid take it.
    bool saveImageToPath(
        const QString& basePath, const QImage& image, std::int32_t fileType, bool autoCorrect, std::int32_t index);

    void saveWindowPosition(const QRectF& rect);
    QRectF windowRect() const { return m_windowRect; }

    QString errMessage() const { return m_errMsg; }
    std::int32_t errType() const { return m_errType; }
    // The error text as UTF-8, owned by the controller; null when none.
    const char* errMessageUtf8() const { return m_errMsg.isNull() ? nullptr : m_errMsgUtf8.constData(); }

    // Bytes a picture copy may take either way (tests lower it).
    void setPixelByteLimit(std::uint64_t limit) { m_pixelByteLimit = limit; }

Q_SIGNALS:
    // A corrected copy was saved: it is to take its source's place in the
    // tray and be checked in the grid (connected where the program is made).
    void copySaved(const QString& source, const QString& copy);

private:
    struct CacheEntry;

    void createPathCacheAtSelectImage(bool taskButton);
    CacheEntry* entry(std::int32_t index) const;
    void setError(const char* key);

    MendoraEngine& m_engine;
    MendoraNeighbours& m_neighbours;
    platform::Listora* m_listora = nullptr;
    std::vector<std::unique_ptr<CacheEntry>> m_caches;
    QRectF m_windowRect;
    bool m_isColorCorrectProcessed = false;
    QString m_errMsg;
    QByteArray m_errMsgUtf8;
    std::int32_t m_errType = 2;
    std::uint64_t m_pixelByteLimit = mendora::kMaxPixelBytes;
};

} // namespace pdfedit

/*
 * Composes the tool-tip text of a grid's pictures and finds the text under a point. Both setters
 * first pass the record through fileGridRecord, which finishes scanned pages and film itself and
 * hands back only memory-card and disk pictures. For those the setters gather date, dimensions and
 * size, one from the import object and the other from the file, and store heading plus body in the
 * record. The rectangles are kept apart from this: add takes text already made, and at looks it
 * up.
 */
#include "pictureview/PicGridToolTips.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/Titles.h"
#include "pictureview/HistoryKeys.h"
#include "pictureview/PictureTrouble.h"
#include "platform/classic/DateTime.h"
#include "platform/classic/FourCharCode.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/Strings.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/ingesta/NSImageImporter.h"

#include <QDate>

namespace pictureview {

using platform::CIngesta;
using platform::PicData;
using platform::PixelRect;

namespace {

QString nameLine(const QString& name)
{
    return platform::LocalizedString("IDS_SCAN2_MSG_16").arg(name);
}

QString dateLine(const QDate& shownDate)
{
    // The date goes through the short date text and back, as the date trees read it.
    const QDate date = QDate::fromString(platform::mfp_Str_DateTimeRecToShortStr(shownDate), history::kDateFormat);
    const QString label = core::mfp_Util_MakeDateString(
        QString::number(date.year()), QString::number(date.month()), QString::number(date.day()));
    return platform::LocalizedString("IDS_SCAN2_MSG_7").arg(label);
}

// The name and date lines of a named picture; nothing for an unnamed one.
QString heading(const PicData& record, const QDate& date)
{
    // The test is for a null name, so a name that is empty but not null still gets both lines.
    if (record.displayName.isNull())
        return {};
    return nameLine(record.displayName) + '\n' + dateLine(date) + '\n';
}

QString dimensionsLine(const QString& width, const QString& height)
{
    return platform::LocalizedString("IDS_SCAN2_MSG_8").arg(width, height);
}

QString sizeLine(const QString& size)
{
    return platform::LocalizedString("IDS_SCAN2_MSG_9").arg(size);
}

// An invalid picture says why it cannot be shown after its empty figures.
QString invalidBody(const QString& path)
{
    return dimensionsLine(QStringLiteral("-"), QStringLiteral("-")) + '\n' + sizeLine(QStringLiteral("-")) + '\n' +
        PictureTroubleText(path);
}

QString bodyFor(bool isPDF, const PixelRect& rect, std::int64_t size)
{
    const QString sizeText = sizeLine(platform::mfp_Str_DataSizeStr(size));
    // A PDF shows its size alone; the pixel rectangle passed in is ignored.
    if (isPDF)
        return sizeText;
    return dimensionsLine(QString::number(rect.width()), QString::number(rect.height())) + '\n' + sizeText;
}

platform::FSSpec fileOf(const PicData& record)
{
    // The record's own file reference wins; the path is used only when there is none.
    return record.fileSpec.isNone() ? platform::FSSpec::fromPath(record.pathNSStr) : record.fileSpec;
}

// A scanned page or film picture: its pixel dimensions after trimming and turning.
QString scannedText(const PicData& record)
{
    if (!record.isValid())
        return dimensionsLine(QStringLiteral("-"), QStringLiteral("-"));
    const platform::FSSpec file = fileOf(record);
    PixelRect rect;
    CIngesta::GetFileInfoFromFSSpec(file, &rect, nullptr, nullptr);
    const std::int32_t mediaMode = core::gMFPGlobal.MediaMode;
    // Trimming comes before turning: the rectangle is cut in the file's own orientation, and only
    // the printed figures are swapped below.
    if ((mediaMode == core::kMediaDocument || mediaMode == core::kMediaFilm) && !record.trimRect.isFull())
        CIngesta::GetTrimmingRect(file, record.trimRect, rect);
    const QString width = QString::number(rect.width());
    const QString height = QString::number(rect.height());
    // An odd number of quarter turns swaps the sides: 2480 x 3508 turned once reads 3508 x 2480,
    // turned twice 2480 x 3508 again.
    return record.quarterTurns % 2 == 0 ? dimensionsLine(width, height) : dimensionsLine(height, width);
}

bool isFileGrid(std::int32_t mode)
{
    return mode == core::kMediaMemoryCard || mode == core::kMediaDisk;
}

// A scanned page or film picture gets its text here; a picture of a
// memory-card or disk grid is answered for its caller to compose.
PicData* fileGridRecord(PicData* records, std::int32_t index, std::int32_t mode)
{
    // The array's length is not known here, so the caller must keep the index below it.
    if (!records || index < 0)
        return nullptr;
    PicData& record = records[index];
    if (isFileGrid(mode))
        return &record;
    // The text is complete at this point, and the null answer tells the setter to leave the record
    // alone.
    record.toolTipText = scannedText(record);
    return nullptr;
}

} // namespace

void PicGridToolTips::setFromImport(PicData* records, std::int32_t index, std::int32_t mode, CIngesta* cache)
{
    PicData* const fileRecord = fileGridRecord(records, index, mode);
    if (!fileRecord)
        return;
    PicData& record = *fileRecord;
    // Zero seconds means no date yet. A date found is kept, so later calls skip the lookup; after
    // a failure it stays zero and the next call asks again. Unnamed pictures are passed over
    // because their heading is empty anyway.
    if (!record.displayName.isNull() && record.dateSecs == 0 && cache) {
        QDateTime date;
        if (cache->GetDateAt(record.cacheIndex, date) == platform::noErr)
            record.dateSecs = platform::DateTimeToSeconds(date);
    }
    QString body;
    if (!record.isValid() || !cache) {
        platform::FSSpec file;
        // The import object's path is preferred for explaining the trouble; without an import
        // object, or when it gives no file, the record's path serves.
        const bool known = cache && cache->GetFSSpecAt(record.cacheIndex, 0, 0, file) == platform::noErr;
        body = invalidBody(known ? file.qpath() : record.pathNSStr);
    } else {
        std::int64_t size = 0;
        PixelRect rect;
        platform::FSSpec file;
        cache->GetFileSizeAt(record.cacheIndex, size);
        cache->GetPixelRectAt(record.cacheIndex, rect);
        // The type is asked only once the file reference has been obtained; otherwise the picture
        // counts as no PDF and shows its dimensions.
        const bool isPDF = cache->GetFSSpecAt(record.cacheIndex, 0, 0, file) == platform::noErr &&
            CIngesta::GetFileTypeStatic(file) == platform::kTypePDF;
        body = bodyFor(isPDF, rect, size);
    }
    record.toolTipText = heading(record, platform::SecondsToQDate(record.dateSecs)) + body;
}

void PicGridToolTips::setFromFile(PicData* records, std::int32_t index, std::int32_t mode)
{
    PicData* const fileRecord = fileGridRecord(records, index, mode);
    if (!fileRecord)
        return;
    PicData& record = *fileRecord;
    // The date is not stored here: the record may be one of the browser's own.
    QDate date = platform::SecondsToQDate(record.dateSecs);
    // The file is opened for its Exif date only when the record has none and a heading will show
    // it.
    if (record.dateSecs == 0 && !record.displayName.isNull()) {
        const QDateTime shot = platform::NSImage::dateInExif(std::filesystem::path(record.pathNSStr.toStdString()));
        if (shot.isValid())
            date = shot.date();
    }
    QString body;
    if (!record.isValid()) {
        body = invalidBody(record.pathNSStr);
    } else {
        PixelRect rect;
        std::int64_t size = 0;
        platform::OSType type = 0;
        const platform::FSSpec file = fileOf(record);
        CIngesta::GetFileInfoFromFSSpec(file, &rect, &size, &type);
        body = bodyFor(CIngesta::GetFileTypeStatic(file) == platform::kTypePDF, rect, size);
    }
    record.toolTipText = heading(record, date) + body;
}

std::int32_t PicGridToolTips::add(const QRectF& rect, const QString& text)
{
    // Tags only count up, even after remove or clear, so a stale tag cannot remove a newer
    // rectangle.
    const std::int32_t tag = m_nextTag++;
    m_areas[tag] = {rect, text};
    return tag;
}

std::optional<std::pair<QRectF, QString>> PicGridToolTips::at(const QPointF& point) const
{
    // The map is ordered by tag, and tags grow, so where rectangles overlap or share an edge the
    // one added earlier answers.
    for (const auto& [tag, area] : m_areas) {
        if (area.first.contains(point))
            return area;
    }
    return std::nullopt;
}

} // namespace pictureview

/*
 * Paints a thumbnail grid: separators, thumbnails, and over them frames, badges, names and check
 * boxes. Grid rectangles have y growing upwards and are turned over just before they reach the
 * widget. drawRect clears the dirty area and calls drawRows, which composes thumbnails into one
 * image per row, stores that image for later passes, and then draws the overlay of each dirty
 * record straight on the widget. A thumbnail that still has to be loaded is shown as an icon and
 * its record reset to kNone at the end of the pass. The state lives in the PicGridModel and its
 * records, which painting also updates.
 */
#include "pictureview/PicGridPainter.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/Titles.h"
#include "pictureview/PicGridArtwork.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/PicGridNeighbours.h"
#include "pictureview/PicGridStates.h"
#include "platform/foundation/CountedString.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/Strings.h"
#include "platform/fundora/TextFit.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/ingesta/NSImageImporter.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace pictureview {

using platform::PicData;
using namespace gridstate;

namespace {

// Label heights are measured and labels drawn with this same font; the two have to stay together.
QFont nameFont()
{
    QFont font;
    font.setPixelSize(10);
    return font;
}

QFont separatorFont()
{
    QFont font;
    font.setPixelSize(12);
    return font;
}

// A part of an artwork picture given as in a picture whose y grows upwards.
QRectF flippedSource(const QRectF& source, double pictureHeight)
{
    // In a picture 50 high, a strip at y = 0 of height 4 is found at y = 46 of the image.
    return QRectF(source.x(), pictureHeight - source.y() - source.height(), source.width(), source.height());
}

} // namespace

// Keeps a reference, so the grid must outlive its painter.
PicGridPainter::PicGridPainter(PicGridModel& grid)
    : m_grid(grid)
{
}

// Turns a rectangle with y upwards into one with y downwards: in a frame 100 high, y = 10 with
// height 20 becomes y = 70.
QRectF PicGridPainter::toWidget(const QRectF& r) const
{
    return QRectF(r.x(), m_grid.m_frame.height() - r.y() - r.height(), r.width(), r.height());
}

// An invalid record gets the dimmed box whether or not it is checked. The result indexes the kArt
// table in drawRecordOverlay, so the order of the enum and of that table must agree.
PicGridPainter::CheckBoxArt PicGridPainter::checkBoxArtFor(const PicData& record)
{
    const bool highlighted = record.selected;
    if (!record.isValid())
        return highlighted ? CheckBoxArt::SFNoneDimmed : CheckBoxArt::NoneDimmed;
    if (record.checked)
        return highlighted ? CheckBoxArt::SFSelected : CheckBoxArt::Selected;
    return highlighted ? CheckBoxArt::SFNone : CheckBoxArt::None;
}

// Gives no rectangle for a record without a PDF kind or at size level 0, one for kind 1, and two
// overlapping ones for other kinds. labelRect uses the same rectangles to keep the name clear of
// the badges.
std::vector<QRectF> PicGridPainter::pdfBadgeRects(const PicData& record, const QRectF& cell) const
{
    const std::int32_t level = core::gMFPGlobal.thumbnailSizeLevel;
    if (record.pdfKind == 0 || level == 0)
        return {};
    const PicGridArtwork& art = PicGridArtwork::shared();
    const QImage& badge = level == 1 ? art.pdfIcon[0] : art.pdfIcon[1];
    const double offset = level == 1 ? -3 : -10;
    const double step = level == 1 ? 3 : 4;
    const QSizeF size = PointSize(badge);
    // At level 2, in a cell 100 wide at the origin with a 16 by 16 badge, the first lands at x =
    // 81, y = 6 and the second at x = 77, y = 10, so up and to the left.
    const QPointF first(cell.x() + cell.width() - size.width() - 3, cell.y() + size.height() + offset);
    std::vector<QRectF> rects {QRectF(first, size)};
    if (record.pdfKind != 1)
        rects.emplace_back(QPointF(first.x() - step, first.y() + step), size);
    return rects;
}

// Takes its height from record.labelSize, so that must have been measured first, as
// drawRecordOverlay does.
QRectF PicGridPainter::labelRect(const PicData& record, const QRectF& cell) const
{
    // The name starts after the check box: a box 12 wide gives an inset of 21, which leaves 75 of
    // a cell 100 wide once the right margin of 4 is taken off.
    const double inset = 5 + m_grid.checkBoxSize().width() + 4;
    QRectF area(cell.x() + inset, cell.y() + 4 + 1, cell.width() - (4 + inset), record.labelSize.height());
    // A PDF's badge sits at the cell's right edge: the name ends before it rather than under it.
    for (const QRectF& badge : pdfBadgeRects(record, cell))
        if (badge.intersects(area))
            area.setRight(std::min(area.right(), badge.left() - 2));
    return area;
}

// Picks the badge image by the same rule as pdfBadgeRects, whose rectangles are sized from it;
// change both together.
void PicGridPainter::drawPdfBadges(QPainter& painter, const PicData& record, const QRectF& cell) const
{
    const std::int32_t level = core::gMFPGlobal.thumbnailSizeLevel;
    const PicGridArtwork& art = PicGridArtwork::shared();
    const QImage& badge = level == 1 ? art.pdfIcon[0] : art.pdfIcon[1];
    for (const QRectF& rect : pdfBadgeRects(record, cell))
        DrawImagePart(painter, toWidget(rect), badge, QRectF(QPointF(0, 0), PointSize(badge)));
}

QString PicGridPainter::labelText(const PicData& record, std::int32_t index) const
{
    // Unsaved pages are numbered from 1, so index 0 shows as 1; a saved page gets an empty label,
    // which is not drawn.
    if (isScanMode(m_grid.m_mode))
        return record.saved ? QString() : platform::LocalizedString("IDS_SUB_MSG_42").arg(index + 1);
    if (isFileMode(m_grid.m_mode) && core::gMFPGlobal.thumbnailSizeLevel >= 1)
        return record.displayName;
    const QString& name = record.displayName;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Cuts only the last extension and leaves a name that starts with its only dot whole:
    // "a.b.jpg" becomes "a.b", while ".jpg" stays.
    return dot > 0 ? name.left(dot) : name;
}

// The search result heading is settled first, since it shows a count and no date. After that a
// nonzero kind selects a text by the separate mode, and kind 0 shows as much of the date as the
// mode groups by.
QString PicGridPainter::separatorText(const ViewKeepEntry& row) const
{
    if (row.separatorKind == ViewKeepEntry::kSearchResultLabel) {
        const std::int32_t found = m_grid.m_listora ? m_grid.m_listora->numOfItems() : 0;
        if (found == 0)
            return platform::LocalizedString("IDS_SEARCH_NO_PICTURES_FOUND");
        return platform::LocalizedString("IDS_SUB_MSG_31") +
            platform::CountedString(found, "IDS_SUB_MSG_32_ONE", "IDS_SUB_MSG_32");
    }
    const platform::DateTimeRec& date = row.groupDate;
    const QString year = QString::number(date.year);
    const QString month = QString::number(date.month);
    const QString day = QString::number(date.day);
    if (row.separatorKind != 0) {
        const QString label = core::mfp_Util_MakeDateString(year, month, day);
        const std::int32_t kind = row.separatorKind;
        // Mode 4 gives kinds 1 and 2 one heading where mode 5 tells them apart; in modes 4 to 6 a
        // kind outside 1 to 4 falls back to the plain date.
        switch (m_grid.m_separateMode) {
        case 4:
            if (kind == 1 || kind == 2)
                return platform::LocalizedString("IDS_SUBRECENT_MSG_1");
            if (kind == 3)
                return platform::LocalizedString("IDS_SUBRECENT_MSG_2");
            if (kind == 4)
                return platform::LocalizedString("IDS_SUBRECENT_MSG_3");
            return label;
        case 5: {
            static const char* const keys[] = {
                "IDS_SUBRECENT_MSG_4", "IDS_SUBRECENT_MSG_5", "IDS_SUBRECENT_MSG_2", "IDS_SUBRECENT_MSG_3"};
            return kind >= 1 && kind <= 4 ? platform::LocalizedString(keys[kind - 1]) : label;
        }
        case 6: {
            static const char* const keys[] = {
                "IDS_SUBRECENT_MSG_6", "IDS_SUBRECENT_MSG_7", "IDS_SUBRECENT_MSG_8", "IDS_SUBRECENT_MSG_9"};
            // These texts take the date as an argument; the range test keeps kind - 1 inside the
            // table.
            return kind >= 1 && kind <= 4 ? platform::LocalizedString(keys[kind - 1]).arg(label) : label;
        }
        default: return label;
        }
    }
    switch (m_grid.m_separateMode) {
    case 1: return core::mfp_Util_MakeDateString(year, QString(), QString());
    case 2: return core::mfp_Util_MakeDateString(year, month, QString());
    case 3: return core::mfp_Util_MakeDateString(year, month, day);
    default: return platform::mfp_Str_DateTimeRecToShortStr(QDate(date.year, date.month, date.day));
    }
}

void PicGridPainter::drawRect(QPainter& painter, const QRectF& dirty)
{
    painter.fillRect(toWidget(dirty), Qt::white);
    // Must come before drawRows, which tests cells against m_visibleBounds to decide what to load.
    m_grid.refreshVisibleBounds();
    if (m_grid.m_listora && m_grid.m_listora->getPicDataH() && (isScanMode(m_grid.m_mode) || isFileMode(m_grid.m_mode)))
        drawRows(painter, dirty);
    const QRectF band = m_grid.m_trackingRect;
    // A drag to the left or down can give a negative width or height, so the test is for nonzero
    // and the rectangle is normalized afterwards.
    if (band.width() != 0 && band.height() != 0) {
        const QRectF r = toWidget(band.normalized());
        painter.fillRect(r, QColor::fromRgbF(1, 1, 1, 0.2f));
        painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.9f), 1));
        painter.setBrush(Qt::NoBrush);
        // The half-point inset keeps the one-point outline inside the band.
        painter.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

// Chooses the picture for one cell and moves the record's load state on. The checks run from
// cheapest to dearest: invalid record, picture already held, thumbnail from the loader or cache,
// and last the page's file. ownSize tells the caller whether it got an icon rather than a real
// picture, and requested is set when a thumbnail still has to be loaded.
QImage PicGridPainter::thumbnailForCell(
    PicData& record, std::int32_t index, ViewKeepEntry& row, int column, bool& ownSize, bool& requested)
{
    const PicGridArtwork& art = PicGridArtwork::shared();
    PicGridNeighbours* around = m_grid.neighbours();
    // Used for failures as well as successes, so a cell with the invalid icon also counts as drawn
    // in its row.
    auto markDrawn = [&] {
        record.thumbState = kDone;
        ++row.drawnCount;
        row.itemDrawn[std::size_t(column)] = 1;
    };
    // Takes an unreadable picture out of the image list and clears its selection and check mark,
    // so that it does not stay chosen.
    auto invalidate = [&] {
        if (around && !record.pathNSStr.isEmpty())
            around->removeImageFromSelectedImageView(record.pathNSStr);
        record.status = PicData::kThumbnailUnreadable;
        record.selected = 0;
        record.checked = 0;
    };
    // Icons are the default result; the paths that return a real picture set this to false.
    ownSize = true;
    if (!record.isValid())
        return art.invalidPicIcon;
    if (!record.itemImage.isNull()) {
        // A scanned page's picture is drawn: it takes clicks like a loaded thumbnail.
        record.thumbState = kDone;
        ownSize = false;
        return record.itemImage;
    }
    if (isFileMode(m_grid.m_mode)) {
        // Resolving can change the record's validity, which is why it is tested again right after.
        m_grid.mResolvePathAndName(record);
        if (!record.isValid()) {
            markDrawn();
            record.selected = 0;
            record.checked = 0;
            return art.invalidPicIcon;
        }
        // Covers a record never asked for and one marked queued without a load task. Nothing is
        // loaded here: the record becomes a placeholder, and drawRows turns it back to kNone when
        // the pass ends.
        if (record.thumbState == kNone || (record.thumbState == kQueued && record.loadTaskID == 0)) {
            record.thumbState = kPlaceholder;
            requested = true;
            return art.preparePicIcon;
        }
        // The load is under way: the preparing icon stays until thumbImage has arrived.
        if (record.thumbState == kQueued) {
            if (record.thumbImage.isNull())
                return art.preparePicIcon;
            // The record keeps its thumbnail (shared, not copied): a drag shows it.
            m_grid.mSetFlagIfReadPDF(index);
            markDrawn();
            ownSize = false;
            return record.thumbImage;
        }
        // Placeholder drawn earlier in this pass, or already loaded: the import object answers.
        QImage image;
        // Starts as an error, so that with neither a kept thumbnail nor a storage cache the cell
        // ends with the invalid icon.
        platform::OSErr result = platform::fnfErr;
        // The largest size level reads a better thumbnail for records that want one and have not
        // had it yet.
        const bool better = core::gMFPGlobal.thumbnailSizeLevel == 4 &&
            (record.qualityFlags & PicData::kQualityWanted) && !(record.qualityFlags & PicData::kQualityLoaded);
        if (better && m_grid.m_storageCache) {
            record.thumbImage = QImage();
            result = platform::NSImageImporter::getNSImageThumbnailRequiredQualityAt(
                *m_grid.m_storageCache, record.cacheIndex, image);
            if (result == platform::noErr)
                record.thumbImage = image;
            m_grid.m_loadStep.keepThumbnail(index);
            // Set even when the read failed, so the better thumbnail is not tried again on each
            // pass.
            record.qualityFlags |= PicData::kQualityLoaded;
        } else if (record.thumbState == kDone && !record.thumbImage.isNull()) {
            image = record.thumbImage;
            result = platform::noErr;
        } else if (m_grid.m_storageCache) {
            result = platform::NSImageImporter::getNSImageThumbnailAt(*m_grid.m_storageCache, record.cacheIndex, image);
        }
        markDrawn();
        if (result != platform::noErr || image.isNull()) {
            invalidate();
            return art.invalidPicIcon;
        }
        m_grid.mSetFlagIfReadPDF(index);
        if (around)
            around->updateImageInSelectedImageViewIfNeed(record.pathNSStr, image);
        record.thumbImage = image;
        m_grid.m_loadStep.keepThumbnail(index);
        ownSize = false;
        return image;
    }
    // A scanned page whose thumbnail is on its way is not read here.
    if (record.thumbState == kQueued)
        return art.preparePicIcon;
    // Scanned pages and film: the page's file with its turns, mirrors and trim.
    QImage image;
    // Set before the read, so a page that cannot be read is kDone as well; its itemImage stays
    // null, and the file is tried again if the cell is composed again.
    record.thumbState = kDone;
    if (platform::NSImageImporter::getRetouchedNSImage(record.fileSpec, record.trimRect, true, record.quarterTurns,
            record.mirrorH, record.mirrorV, image) != platform::noErr ||
        image.isNull())
        return art.invalidPicIcon;
    // Kept so that later calls return it from the itemImage check above without reading the file.
    record.itemImage = image;
    if (around)
        around->updateImageInSelectedImageViewIfNeed(m_grid.m_listora->path(index), image);
    ownSize = false;
    return image;
}

// Works in three steps: rows from the top down, then the overlays, then the reset of placeholders.
// Row images are composed off screen, and the records' itemRect values set on the way are what the
// overlay step goes by.
void PicGridPainter::drawRows(QPainter& painter, const QRectF& dirty)
{
    // The flag keeps a nested call from drawing while a pass is running; such a call returns at
    // once.
    if (m_grid.m_threadCallBackBusy || m_grid.m_rows.empty())
        return;
    m_grid.m_threadCallBackBusy = true;
    // Remembers whether this call raised m_viewKeepBusy, so that a flag already raised by a caller
    // is left up at the end.
    const bool lockedHere = !m_grid.m_viewKeepBusy;
    m_grid.m_viewKeepBusy = true;
    // Taken before the record pointer is fetched and held until the method returns, which covers
    // each use of records below.
    platform::ListoraLock lock(m_grid.m_listora);
    PicData* records = m_grid.m_listora->getPicDataH();
    const std::int32_t count = m_grid.m_listora->numOfItems();
    const QRectF source = m_grid.mGet1LineSrcRect();
    const int columns = std::clamp(m_grid.m_numOfListHori, 0, kMaxColumns);
    const double cellW = m_grid.m_split1Size.width();
    const double cellH = m_grid.m_split1Size.height();
    // y is the bottom of a separator placed at the current position. In a frame 500 high a first
    // separator spans 478 to 500 and y becomes 456; a following row with cells 100 high then spans
    // 378 to 478.
    double y = m_grid.m_frame.height() - kSeparatorHeight;
    bool go = true;
    bool requested = false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    auto drawRowImage = [&](const QImage& image, double bottom, ViewKeepEntry& row) {
        row.rowRect = QRectF(0, bottom, source.width(), source.height());
        DrawImagePart(painter, toWidget(row.rowRect), image, QRectF(QPointF(0, 0), PointSize(image)));
    };

    for (std::size_t r = 0; r < m_grid.m_rows.size() && go; ++r) {
        ViewKeepEntry& row = m_grid.m_rows[r];
        if (row.separator) {
            const QString text = separatorText(row);
            const QFont font = separatorFont();
            const double h = QFontMetricsF(font).height();
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(toWidget(QRectF(source.x() + 4, y + 11 - h / 2, source.width() - 8, h)),
                Qt::AlignLeft | Qt::AlignVCenter, text);
            painter.setPen(QPen(Qt::darkGray, 0.5));
            const QRectF line = toWidget(QRectF(source.x(), y + 2, source.width() - 4, 0));
            painter.drawLine(line.topLeft(), line.topRight());
            y -= kSeparatorHeight;
            continue;
        }
        const double bottom = y + kSeparatorHeight - cellH;
        auto cellOf = [&](int c) { return QRectF(c * cellW, bottom, cellW, cellH); };

        // A complete row is drawn from its stored image without composing cells, but its records
        // still need their itemRect for the overlays and the load requests.
        if (!row.imagePath.isNull() && row.imageComplete) {
            bool meets = false;
            for (int c = 0; c < columns; ++c) {
                const std::int32_t index = row.items[std::size_t(c)];
                if (index < 0 || index >= count)
                    continue;
                PicData& record = records[index];
                record.itemRect = cellOf(c);
                if (isFileMode(m_grid.m_mode) && record.itemRect.intersects(m_grid.m_visibleBounds))
                    m_grid.m_loadStep.reloadIfDropped(record, index);
                // The stored row image can cover a record that has no thumbnail of its own; one in
                // view that is neither queued nor done is marked for loading all the same.
                if (isFileMode(m_grid.m_mode) && record.itemRect.intersects(m_grid.m_visibleBounds) &&
                    record.thumbState != kQueued && record.thumbState != kDone) {
                    record.thumbState = kPlaceholder;
                    requested = true;
                }
                meets = meets || record.itemRect.intersects(dirty);
            }
            if (meets) {
                // The stored image is read only if a cell of the row is dirty, and scaled if the
                // row's size has changed since.
                const QImage image = m_grid.m_rowImages.read(row.imagePath);
                if (!image.isNull())
                    drawRowImage(image.size() == source.size().toSize() ? image : image.scaled(source.size().toSize()),
                        bottom, row);
            }
            y -= cellH;
            continue;
        }

        // Created at the first dirty cell, so a row outside the dirty area costs no image.
        QImage rowImage;
        bool changed = false;
        for (int c = 0; c < columns && go; ++c) {
            const std::int32_t index = row.items[std::size_t(c)];
            if (index < 0 || index >= count)
                continue;
            const QRectF cell = cellOf(c);
            PicData& record = records[index];
            record.itemRect = cell;
            if (!cell.intersects(dirty)) {
                // Rows go down as y falls, so once the lower edge of the dirty area is above a
                // cell's top no later row can meet it: with dirty.y() = 300 and a cell from 150 to
                // 250 the loop ends.
                if (dirty.y() > cell.top() + cell.height())
                    go = false;
                continue;
            }
            if (rowImage.isNull()) {
                if (!row.imagePath.isNull())
                    rowImage = m_grid.m_rowImages.read(row.imagePath);
                // A stored image of the right size is the base, which keeps the cells not redrawn
                // now; otherwise the row starts white.
                if (rowImage.size() != source.size().toSize()) {
                    rowImage = QImage(source.size().toSize(), QImage::Format_RGB32);
                    rowImage.fill(Qt::white);
                }
            }
            // Lives for one cell only, so no painter is open on the row image when it is drawn and
            // saved below.
            QPainter rowPainter(&rowImage);
            rowPainter.setRenderHint(QPainter::SmoothPixmapTransform);
            // The row image holds a single row, so the cell's vertical position within it is 0.
            const QRectF area(cell.x(), 0, cell.width(), cell.height());
            auto inRow = [&](const QRectF& rect) { return inRowImage(rect, rowImage.height()); };
            rowPainter.fillRect(inRow(area), Qt::white);
            bool ownSize = true;
            const QImage thumbnail = thumbnailForCell(record, index, row, c, ownSize, requested);
            if (!thumbnail.isNull()) {
                const QSizeF size = PointSize(thumbnail);
                // The drawn size, even that of an icon, is kept because drawRecordOverlay places
                // the frame around it.
                record.pixelSize = size;
                record.sizeKnown = 1;
                QRectF dest, checkBox;
                m_grid.mGetPicDestRect(&size, ownSize, area, dest, checkBox);
                DrawImagePart(rowPainter, inRow(dest), thumbnail, QRectF(QPointF(0, 0), size));
            }
            changed = true;
        }
        if (!rowImage.isNull()) {
            drawRowImage(rowImage, bottom, row);
            if (changed) {
                // In the scan modes one composed pass completes the row; in the others the grid
                // decides from the row's state.
                if (isScanMode(m_grid.m_mode))
                    row.imageComplete = 1;
                else
                    m_grid.mCheckLineImageComplete(row);
                m_grid.mDelete1LineImage(std::int32_t(r));
                m_grid.mSaveLineImage(rowImage, row);
            }
        }
        y -= cellH;
    }

    // Overlays wait until the rows are done, since a row image drawn later would cover them.
    for (std::int32_t i = 0; i < count; ++i) {
        if (records[i].itemRect.intersects(dirty))
            drawRecordOverlay(painter, records[i], i);
    }

    m_grid.m_threadCallBackBusy = false;
    // kPlaceholder lasts for one pass only. Back at kNone, a record can be requested again, and
    // while a load is running its visibleTask is cleared as well.
    if (requested) {
        const bool loading = m_grid.m_loadStep.loading();
        for (std::int32_t i = 0; i < count; ++i) {
            if (records[i].thumbState == kPlaceholder) {
                records[i].thumbState = kNone;
                if (loading)
                    records[i].visibleTask = 0;
            }
        }
    }
    if (lockedHere)
        m_grid.m_viewKeepBusy = false;
}

// Draws what lies on top of a thumbnail, later parts over earlier ones: frame, PDF badges,
// selection strips, name, check box. It also brings the record's tool tip and label size up to
// date.
void PicGridPainter::drawRecordOverlay(QPainter& painter, PicData& record, std::int32_t index)
{
    const PicGridArtwork& art = PicGridArtwork::shared();
    const std::int32_t level = core::gMFPGlobal.thumbnailSizeLevel;
    const QRectF cell = record.itemRect;
    if ((record.itemImage.isNull() || record.scanImageID == -1) && record.isValid())
        m_grid.mResolvePathAndName(record);
    // A record whose picture has not been drawn yet is framed as if it had the largest picture
    // size.
    const QSizeF box = record.sizeKnown ? record.pixelSize : m_grid.m_maxPicSize;
    QRectF picture, checkBox;
    m_grid.mGetPicDestRect(&box, false, cell, picture, checkBox);

    // An invalid record loses its tip, and the null text lets a new one be built should it become
    // valid again.
    if (!record.isValid()) {
        m_grid.removeToolTip(record);
        record.toolTipText = QString();
    } else if (record.toolTipTag == 0) {
        // The text is built once and only for a record with a path; with m_isNetwork set it is not
        // built here.
        if (record.toolTipText.isNull() && !record.pathNSStr.isEmpty() && !m_grid.m_isNetwork)
            m_grid.mSetToolTipToData(m_grid.m_listora->getPicDataH(), index);
        if (!record.toolTipText.isNull())
            record.toolTipTag = m_grid.window().addToolTip(cell, record.toolTipText);
    }

    if (record.isValid()) {
        const QImage& frame = record.checked ? art.currentSelectBack(level) : art.currentStdFrame(level);
        const QSizeF f = PointSize(frame);
        auto band = [&](const QRectF& target, const QRectF& from) {
            DrawImagePart(painter, toWidget(target), frame, flippedSource(from, f.height()));
        };
        // The frame is drawn as four bands around the picture, so its middle never covers the
        // thumbnail. For a cell of 100 by 100 at the origin and a picture of 80 by 70 at (10, 20),
        // the bands are 20 below, 10 above and 10 on either side.
        const double below = picture.y() - cell.y();
        const double above = cell.top() + cell.height() - (picture.top() + picture.height());
        const double left = picture.x() - cell.x();
        const double right = cell.right() - picture.right();
        band(QRectF(cell.x(), cell.y(), f.width(), below), QRectF(0, 0, f.width(), below));
        band(QRectF(cell.x(), cell.y() + cell.height() - above, f.width(), above),
            QRectF(0, f.height() - above, f.width(), above));
        band(QRectF(cell.x(), cell.y(), left, f.height()), QRectF(0, 0, left, f.height()));
        band(
            QRectF(cell.right() - right, cell.y(), right, f.height()), QRectF(f.width() - right, 0, right, f.height()));
    }

    drawPdfBadges(painter, record, cell);

    // Only the outer 4 points of the selection frame are drawn, strip by strip, which leaves the
    // picture visible.
    if (record.selected) {
        const QImage& frame = art.currentSelectFrame(level);
        const QSizeF s = PointSize(frame);
        auto strip = [&](const QRectF& target, const QRectF& from) {
            DrawImagePart(painter, toWidget(target), frame, flippedSource(from, s.height()));
        };
        strip(QRectF(cell.x(), cell.y(), s.width(), 4), QRectF(0, 0, s.width(), 4));
        strip(QRectF(cell.x(), cell.y() + cell.height() - 4, s.width(), 4), QRectF(0, s.height() - 4, s.width(), 4));
        strip(QRectF(cell.x(), cell.y(), 4, s.height()), QRectF(0, 0, 4, s.height()));
        strip(QRectF(cell.right() - 4, cell.y(), 4, s.height()), QRectF(s.width() - 4, 0, 4, s.height()));
    }

    const QFont font = nameFont();
    // Measured once from the full name and then kept; labelRect needs only its height, so a
    // shortened label does not matter.
    if (record.labelSize.isEmpty() && !record.displayName.isEmpty())
        record.labelSize = QFontMetricsF(font).size(Qt::TextSingleLine, record.displayName);
    const QRectF labelArea = labelRect(record, cell);
    // Shortened to the width left between the check box and the badges.
    const QString label = platform::mfp_Str_NSStrEllipsed(labelText(record, index), font, int(labelArea.width()));
    if (!label.isEmpty()) {
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(toWidget(labelArea), Qt::AlignLeft | Qt::AlignVCenter, label);
    }

    // Listed in the order of the CheckBoxArt values, which serve as indexes here.
    static constexpr PicGridArtwork::CheckBox kArt[] = {PicGridArtwork::kNone, PicGridArtwork::kNoneDimmed,
        PicGridArtwork::kSelected, PicGridArtwork::kSFNone, PicGridArtwork::kSFNoneDimmed, PicGridArtwork::kSFSelected};
    const QImage& boxArt = art.checkBox[kArt[int(checkBoxArtFor(record))]];
    DrawImagePart(painter, toWidget(checkBox), boxArt, QRectF(QPointF(0, 0), PointSize(boxArt)));
}

} // namespace pictureview

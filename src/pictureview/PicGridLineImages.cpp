// The row images of a grid: each complete row is drawn into one picture,
// kept as a file (and in memory in front of it), so that the row is later
// drawn from that one picture.
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/PicGridStates.h"
#include "platform/foundation/SafeFile.h"
#include "platform/fundora/FileUtil.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <cmath>
#include <optional>
#include <string_view>

namespace pictureview {

using platform::PicData;
using namespace gridstate;

QRectF PicGridModel::mGet1LineSrcRect() const
{
    return QRectF(0, 0, std::trunc(m_contentViewSize.width()) + 1, std::trunc(m_split1Size.height()) + 1);
}

void PicGridModel::mCheckLineImageComplete(ViewKeepEntry& row) const
{
    const PicData* records = m_listora ? m_listora->getPicDataH() : nullptr;
    const std::int32_t count = m_listora ? m_listora->numOfItems() : 0;
    const int columns = std::clamp(m_numOfListHori, 0, kMaxColumns);
    bool complete = true;
    for (int c = 0; c < columns && complete; ++c) {
        const std::int32_t index = row.items[std::size_t(c)];
        if (index == -1)
            continue;
        complete =
            index >= 0 && index < count && records[index].thumbState == kDone && row.itemDrawn[std::size_t(c)] == 1;
    }
    row.imageComplete = complete ? 1 : 0;
}

std::int16_t PicGridModel::mSaveLineImage(const QImage& image, ViewKeepEntry& row)
{
    const platform::DirInfo& folder = core::gMFPGlobal.lineCacheDir;
    if (!folder.ok || folder.dirID.empty())
        return -1;
    platform::FSSpec file;
    const platform::OSErr made = platform::mfp_File_MakeUniqueFIleFSSpec2(folder.dirID, "LI", ".tiff", file);
    if (made != platform::noErr)
        return made;
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(folder.dirID, error);
    const QString path = QString::fromStdString(((error ? folder.dirID : resolved) / file.name).string());
    // Written to a temporary file and renamed over the reserved one, so that
    // a row image is either whole or absent. Not flushed to disk: the folder
    // is emptied at every start.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool written = QImageWriter(&buffer, "tiff").write(image);
    if (written) {
        std::optional<platform::TempFile> out = platform::TempFile::replacing(path.toStdString());
        if (out) {
            out->setFlushOnCommit(false);
            written = out->write(std::string_view(bytes.constData(), std::size_t(bytes.size()))) == platform::noErr &&
                out->commitReplacing() == platform::noErr;
        } else {
            written = false;
        }
    }
    if (!written) {
        QFile::remove(path);
        return -1;
    }
    row.imagePath = path;
    m_rowImages.keep(path, image);
    return platform::noErr;
}

ViewKeepEntry* PicGridModel::rowHolding(std::int32_t index, std::int32_t* rowNumber)
{
    const int columns = std::clamp(m_numOfListHori, 0, kMaxColumns);
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        ViewKeepEntry& row = m_rows[r];
        if (row.separator)
            continue;
        if (std::find(row.items.begin(), row.items.begin() + columns, index) != row.items.begin() + columns) {
            if (rowNumber)
                *rowNumber = std::int32_t(r);
            return &row;
        }
    }
    return nullptr;
}

} // namespace pictureview

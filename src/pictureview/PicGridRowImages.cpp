/*
 * Holds decoded row images in a list ordered by last use, with a running total of their bytes.
 * Reading or keeping an image puts it at the front and trimming takes from the back, so the total
 * has to change with each entry that comes or goes.
 */
#include "pictureview/PicGridRowImages.h"

#include "pictureview/PicGridStates.h"

#include <algorithm>

namespace pictureview {

PicGridRowImages::PicGridRowImages(qsizetype byteBudget)
    : m_budget(byteBudget)
{
}

QImage PicGridRowImages::read(const QString& path)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.path == path; });
    if (found != m_entries.end()) {
        m_entries.splice(m_entries.begin(), m_entries, found);
        return found->image;
    }
    QImage image = gridstate::readRowImage(path);
    if (!image.isNull())
        keep(path, image);
    return image;
}

void PicGridRowImages::keep(const QString& path, const QImage& image)
{
    // Dropping the old entry first leaves one entry per path and takes its bytes off the total; a
    // null image thus only forgets.
    forget(path);
    if (image.isNull())
        return;
    m_entries.push_front({path, image});
    m_bytes += image.sizeInBytes();
    trim();
}

void PicGridRowImages::forget(const QString& path)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.path == path; });
    if (found == m_entries.end())
        return;
    m_bytes -= found->image.sizeInBytes();
    m_entries.erase(found);
}

void PicGridRowImages::clear()
{
    m_entries.clear();
    m_bytes = 0;
}

void PicGridRowImages::trim()
{
    // The size test spares the newest image even when it alone exceeds the budget.
    while (m_bytes > m_budget && m_entries.size() > 1) {
        m_bytes -= m_entries.back().image.sizeInBytes();
        m_entries.pop_back();
    }
}

} // namespace pictureview

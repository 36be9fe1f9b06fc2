/*
 * Guards a page file's content with a hard link beside it, which shares the data: the original
 * survives if the new page replaces the file, not if it is written into it.
 */
#include "scanning/merge/KeptOriginal.h"

#include <QUuid>
#include <cstdio>
#include <system_error>

namespace scanning::merge {

KeptOriginal::KeptOriginal(std::filesystem::path file)
    : m_file(std::move(file))
{
    const std::string unique = QUuid::createUuid().toString(QUuid::Id128).toStdString();
    const std::filesystem::path kept = m_file.parent_path() / ("." + m_file.filename().string() + "." + unique);
    std::error_code error;
    std::filesystem::create_hard_link(m_file, kept, error);
    if (!error)
        m_kept = kept;
}

KeptOriginal::~KeptOriginal()
{
    if (!m_kept.empty()) {
        std::error_code ignored;
        std::filesystem::remove(m_kept, ignored);
    }
}

bool KeptOriginal::restore()
{
    if (m_kept.empty())
        return false;
    if (std::rename(m_kept.c_str(), m_file.c_str()) != 0)
        return false;
    // The second name is used up by the rename, so the destructor has nothing left to remove.
    m_kept.clear();
    return true;
}

} // namespace scanning::merge

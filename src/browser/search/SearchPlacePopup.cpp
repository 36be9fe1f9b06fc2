/*
 * Keeps which of four places a search looks in, together with the folder behind the last one.
 * Construction loads a start folder and selects item 0; later picks and chosen folders only change
 * the stored state. The sub-folder flag does not follow the selection by itself, so
 * setCanSubFolder has to run after a change of item.
 */
#include "browser/search/SearchPlacePopup.h"

#include "browser/search/SearchRecord.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/FileUtil.h"

#include <QFileInfo>

namespace browser {

SearchPlacePopup::SearchPlacePopup()
{
    setupSearchPopup();
}

void SearchPlacePopup::setupSearchPopup()
{
    platform::DirInfo pictures;
    platform::mfp_File_SysDir(platform::kUserDomain, platform::kDocumentsFolderType, true, pictures);
    replaceSearchFolderIndexOfSearchPopUp(pictures.pathNSStr);
    m_selectedIndex = kPlaceDefaultSaveFolder;
}

void SearchPlacePopup::replaceSearchFolderIndexOfSearchPopUp(const QString& path)
{
    m_searchFolderPath = path;
    // The title is the last path component: /home/u/Scans shows Scans, but a path ending in a
    // slash gives an empty title.
    m_searchDisplayFolderName = QFileInfo(path).fileName();
}

void SearchPlacePopup::selectSearchFolder(const FolderChooser& chooser)
{
    // A chooser that is not set counts as a cancel, and the previous folder stays.
    const QString chosen = chooser ? chooser(m_searchFolderPath) : QString();
    if (!chosen.isEmpty())
        replaceSearchFolderIndexOfSearchPopUp(chosen);
    m_selectedIndex = kPlaceChosenFolder;
}

void SearchPlacePopup::selectItem(int index)
{
    // An index outside 0 to 3 leaves the selection as it was.
    if (index >= kPlaceDefaultSaveFolder && index <= kPlaceChosenFolder)
        m_selectedIndex = index;
}

void SearchPlacePopup::setCanSubFolder()
{
    switch (m_selectedIndex) {
    case kPlaceDefaultSaveFolder:
    case kPlaceRecentFiles: m_canSubFolder = false; break;
    case kPlaceChooseFolder:
    case kPlaceChosenFolder: m_canSubFolder = true; break;
    }
}

QStringList SearchPlacePopup::itemTitles() const
{
    using platform::LocalizedString;
    return {LocalizedString(QStringLiteral("IDS_SUB_MSG_39")), LocalizedString(QStringLiteral("IDS_SUB_MSG_40")),
        LocalizedString(QStringLiteral("IDS_SUB_MSG_41")), m_searchDisplayFolderName};
}

} // namespace browser

#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace browser {

// The place pop-up of the search pane as a model: four items, the folder of
// item 3 (first the user's Pictures folder, made when missing), the selected
// item and whether the sub-folder box may be used.
class SearchPlacePopup {
public:
    // Asks the user for one folder, starting in the given one; empty when cancelled.
    using FolderChooser = std::function<QString(const QString& startFolder)>;

    SearchPlacePopup();

    void setupSearchPopup();
    void replaceSearchFolderIndexOfSearchPopUp(const QString& path);
    // The folder chooser, answered by `chooser`; item 3 is selected in any case.
    void selectSearchFolder(const FolderChooser& chooser);
    void selectItem(int index);
    // Items 0 and 2 disable the sub-folder box, items 1 and 3 enable it.
    void setCanSubFolder();

    QStringList itemTitles() const;
    int selectedIndex() const { return m_selectedIndex; }
    bool canSubFolder() const { return m_canSubFolder; }
    const QString& searchFolderPath() const { return m_searchFolderPath; }
    const QString& searchDisplayFolderName() const { return m_searchDisplayFolderName; }

private:
    QString m_searchFolderPath;
    QString m_searchDisplayFolderName;
    int m_selectedIndex = 0;
    bool m_canSubFolder = false;
};

} // namespace browser

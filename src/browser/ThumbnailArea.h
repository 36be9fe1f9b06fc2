#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>
#include <cstdint>

namespace browser {

class BrowserApplication;
class ImageFile;
class PicViewLink;

// The view that hosts the thumbnail grids of the four media modes. It
// switches the application's media mode for the browser, checks that
// memory-card browsing can start, and hands task-button actions and tree
// picks to the media-mode controller in charge.
class ThumbnailArea : public QWidget {
    Q_OBJECT
public:
    ThumbnailArea(BrowserApplication& application, PicViewLink& picView, QWidget* parent = nullptr);
    ~ThumbnailArea() override;

    // The area of the browser window; null while there is none.
    static ThumbnailArea* sharedThumbnailArea();

    // Takes the picture-view manager's four panels as subviews, each following the area's size.
    void hostPanels();

    // A valid area type (0 to 4) is stored and its media mode asked for; NO
    // when the type is invalid (nothing changes) or the mode was refused.
    bool setType(int type);
    int type() const { return _type; }
    int subType() const { return _subType; }
    void setSubType(int subType) { _subType = subType; }
    int lastSubType() const { return _lastSubType; }

    // Whether memory-card browsing can start, after the alerts that say why not.
    bool enableMemcard();
    bool executeView();

    void taskAction(const QString& actionKey);

    void changeDirectory(const QString& path);
    void memCardItemSelected(const QString& year, const QString& month, const QString& day);
    void myBoxItemSelected(const QString& year, const QString& month, const QString& day);
    void historyItemSelected(const QVariant& item, const QVariant& source, const QVariant& date);
    void changeBrowserTab(int tab);
    void resetSearchResult();

    // Whether the current picture list holds the file (YES when the list is not a grid's).
    bool hasImageInCurrentView(const QString& path) const;
    // Reads the file's thumbnail into the entry, and types a PDF by its page
    // count; the file or import error leaves the entry as it is.
    std::int16_t setThumbnailToImageFile(const QString& path, ImageFile& entry) const;

    // What the task panel asks when it builds a button.
    static QString taskTitleString(const QString& titleKey, const QString& actionKey);
    static QString taskTooltipString(const QString& tipsKey, const QString& actionKey);
    static bool enableTaskForKey(const QString& actionKey);

Q_SIGNALS:
    // The printer did not answer and the user asked to choose another.
    void scannerSelectorRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Leaves the search results for the pick's own tab before a disk pick.
    bool prepareDiskPick(int pickTab);

    BrowserApplication& m_application;
    PicViewLink& m_picView;
    int _type = 0;
    int _subType = 0;
    int _lastSubType = 0;
};

} // namespace browser

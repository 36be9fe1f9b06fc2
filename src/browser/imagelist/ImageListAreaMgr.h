#pragma once

#include <QWidget>
#include <array>

class QScrollArea;
class QStackedWidget;

namespace browser {

class ImageListTool;
class ImageListView;

// The image list area under the thumbnails: the tool bar over three strips,
// one per kind of source (0 scanned pictures, 1 memory card, 2 pictures on
// disk), of which the current kind's is shown. Every strip keeps its entries
// while another kind is shown.
class ImageListAreaMgr : public QWidget {
    Q_OBJECT
public:
    // Tool bar, cells and a horizontal scroller.
    static constexpr int kPreferredHeight = 140;

    explicit ImageListAreaMgr(QWidget* parent = nullptr);
    ~ImageListAreaMgr() override;

    static ImageListAreaMgr* sharedManager();

    ImageListView* currentListView() const { return listView(_tab); }
    // The strip of a kind; null for another value.
    ImageListView* listView(int kind) const;
    // Shows the area with the list of `kind`.
    void show(int kind);
    // Shows or hides the area's contents: the area keeps its place and, hidden,
    // shows a white ground, no tool bar and no scroller.
    void show();
    void hide();
    bool isVisible() const { return _visible; }
    void setMode(int kind) { _tab = kind; }
    int mode() const { return _tab; }
    ImageListTool* tool() const { return oImageListTool; }
    void unselect();
    int imageCount() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QScrollArea* scrollArea(int kind) const;

    std::array<ImageListView*, 3> m_lists {};
    std::array<QScrollArea*, 3> m_scrollAreas {};
    QStackedWidget* m_tabs;
    ImageListTool* oImageListTool;
    bool _visible = true;
    int _tab = 0;
};

} // namespace browser

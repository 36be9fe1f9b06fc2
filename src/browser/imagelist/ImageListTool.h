#pragma once

#include <QFrame>
#include <QVariantMap>

class QLabel;

namespace core {
class mfpStaticTextButton;
}

namespace browser {

// The image list's tool bar: its title and the Clear and Clear All buttons.
class ImageListTool : public QFrame {
    Q_OBJECT
public:
    static constexpr int kHeight = 22;

    explicit ImageListTool(QWidget* parent = nullptr);
    ~ImageListTool() override;

    static ImageListTool* sharedImageListTool();

    // Targets, pictures and tool tips of both buttons, both disabled.
    void setupButtons();
    void show();
    void hide();
    bool isShown() const { return _visible; }
    void setEnabledClear(bool enabled);
    void setEnabledClearAll(bool enabled);

    // Takes a picture out of the current list: the one of `request`'s "path"
    // when given, else the selected one, and unchecks it in the current grid.
    // A request is answered its former index under "prepareInsertion" (-1
    // when the path was not listed), so that a replacement can take its place.
    void clearListViewItemAction(QVariantMap* request = nullptr);
    // Empties the current list and unchecks every picture of the current grid.
    void clearListViewAllItemsAction();

    QLabel* title() const { return oTitle; }
    core::mfpStaticTextButton* clearButton() const { return oClearButton; }
    core::mfpStaticTextButton* clearAllButton() const { return oClearAllButton; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* oTitle;
    core::mfpStaticTextButton* oClearButton;
    core::mfpStaticTextButton* oClearAllButton;
    bool _visible = true;
};

} // namespace browser

#pragma once

#include <QWidget>
#include <vector>

class QLabel;

namespace browser {

class MFPArrowButton;
class QECDiscContainerView;

// A disclosure view: a title strip with an arrow button above its content.
// Open it has its full height, closed it is the 22-point strip. A view made
// without a button cannot close. Opening and closing post
// "MFPDisclosureViewOpenCloseNotification" (object: the view, "open": 1 or 0).
class QECDiscView : public QWidget {
    Q_OBJECT
public:
    QECDiscView(const QString& title, QWidget* content, int originalHeight, bool withButton, QWidget* parent = nullptr);

    void open();
    void close();
    bool isOpened() const { return m_frameHeight == m_originalHeight; }
    bool canClose() const { return oDiscButton != nullptr; }
    QString title() const;
    void setTitle(const QString& title);
    void setTitleToolTip(const QString& toolTip);
    // Shows `widget` (a check box, say) in the title strip instead of the title text.
    void setTitleWidget(QWidget* widget);
    QECDiscContainerView* containerView() const;
    MFPArrowButton* discButton() const { return oDiscButton; }
    int frameHeight() const { return m_frameHeight; }
    // The button's action: asks the container to open or close this view.
    void toggleSize();

protected:
    // The content spans the view's width, so that its texts are not cut at a fixed width.
    void resizeEvent(QResizeEvent* event) override;

private:
    void setFrameHeight(int height);
    void postOpenClose(bool open);

    MFPArrowButton* oDiscButton = nullptr;
    QLabel* oTitleField = nullptr;
    int m_originalHeight;
    QWidget* m_content = nullptr;
    int m_frameHeight;
};

// A vertical stack of disclosure views, re-stacked after every change: the
// first at y 1, each next one below the one before, the container as high
// as the stack.
class QECDiscContainerView : public QWidget {
    Q_OBJECT
public:
    explicit QECDiscContainerView(QWidget* parent = nullptr);

    void addDisclosureView(QECDiscView* view);
    // Does nothing when called again from inside a re-stacking.
    void changeView(QECDiscView* view, bool open);
    void openView(QECDiscView* view) { changeView(view, true); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<QECDiscView*> m_views;
    bool m_resizing = false;
};

} // namespace browser

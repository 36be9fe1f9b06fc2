#pragma once

#include <QStackedWidget>
#include <QStringList>

namespace uikit {

// A tab view without a tab strip: pages with labels, one shown at a time.
// The kit's button strips and bars select the pages.
class TabView : public QStackedWidget {
    Q_OBJECT
public:
    explicit TabView(QWidget* parent = nullptr);

    int addTabViewItem(QWidget* view, const QString& label);
    int numberOfTabViewItems() const { return count(); }
    QString label(int index) const { return m_labels.value(index); }
    void setLabel(int index, const QString& label);
    int indexOfSelectedTabViewItem() const { return currentIndex(); }
    // Shows `view` as the page at `index` instead of the page there now.
    void setView(int index, QWidget* view);

    virtual void selectTabViewItemAtIndex(int index);

    void setFrameColor(const QColor& color) { m_frameColor = color; }
    void setFillColor(const QColor& color) { m_fillColor = color; }
    QColor frameColor() const { return m_frameColor; }

Q_SIGNALS:
    void labelChanged(int index);

private:
    QStringList m_labels;
    QColor m_frameColor;
    QColor m_fillColor;
};

} // namespace uikit

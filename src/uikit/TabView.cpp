/*
 * Keeps a list of labels in step with the stacked pages, so that one index names both a page and
 * its label.
 */
#include "uikit/TabView.h"

namespace uikit {

TabView::TabView(QWidget* parent)
    : QStackedWidget(parent)
{
}

int TabView::addTabViewItem(QWidget* view, const QString& label)
{
    const int index = addWidget(view);
    m_labels.insert(index, label);
    return index;
}

void TabView::setLabel(int index, const QString& label)
{
    if (index < 0 || index >= m_labels.size())
        return;
    m_labels[index] = label;
    Q_EMIT labelChanged(index);
}

void TabView::setView(int index, QWidget* view)
{
    QWidget* old = widget(index);
    if (!old || old == view)
        return;
    // Read before the removal, because taking out the current page makes the stack select another.
    // The old page is hidden but not deleted, and the label at this index stays.
    const bool selected = currentIndex() == index;
    removeWidget(old);
    old->hide();
    insertWidget(index, view);
    if (selected)
        setCurrentIndex(index);
}

void TabView::selectTabViewItemAtIndex(int index)
{
    if (index >= 0 && index < count())
        setCurrentIndex(index);
}

} // namespace uikit

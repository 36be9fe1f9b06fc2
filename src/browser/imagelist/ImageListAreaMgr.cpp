/*
 * Builds the image list area, a tool bar above a stack of three scrollable strips, and switches
 * between them by kind. The kind in _tab indexes both arrays and decides which strip the
 * selection, count and redraw calls reach. Showing and hiding work on the tool bar, the scroller
 * and the painted ground, while the widget itself keeps its place in the layout.
 */
#include "browser/imagelist/ImageListAreaMgr.h"

#include "browser/imagelist/ImageListTool.h"
#include "browser/imagelist/ImageListView.h"
#include "uikit/Color.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace browser {
namespace {

ImageListAreaMgr* s_shared = nullptr;

} // namespace

ImageListAreaMgr::ImageListAreaMgr(QWidget* parent)
    : QWidget(parent)
    , m_tabs(new QStackedWidget(this))
    , oImageListTool(new ImageListTool(this))
{
    // The area built last is the shared one; the destructor clears the pointer only if it still
    // names this object.
    s_shared = this;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(oImageListTool);
    layout->addWidget(m_tabs, 1);
    for (int kind = 0; kind < 3; ++kind) {
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        // The strip sets its own width, which may exceed the viewport's; a resizable child would
        // be fitted to the viewport instead.
        scroll->setWidgetResizable(false);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* strip = new ImageListView;
        scroll->setWidget(strip);
        // The strip follows the height and the width of the view that shows it.
        scroll->viewport()->installEventFilter(strip);
        m_scrollAreas[std::size_t(kind)] = scroll;
        m_lists[std::size_t(kind)] = strip;
        m_tabs->addWidget(scroll);
    }
    _visible = true;
}

ImageListAreaMgr::~ImageListAreaMgr()
{
    if (s_shared == this)
        s_shared = nullptr;
}

ImageListAreaMgr* ImageListAreaMgr::sharedManager()
{
    return s_shared;
}

ImageListView* ImageListAreaMgr::listView(int kind) const
{
    return kind >= 0 && kind < 3 ? m_lists[std::size_t(kind)] : nullptr;
}

QScrollArea* ImageListAreaMgr::scrollArea(int kind) const
{
    return kind >= 0 && kind < 3 ? m_scrollAreas[std::size_t(kind)] : nullptr;
}

void ImageListAreaMgr::show(int kind)
{
    // The kind is set first because show() picks the scroll area and the strip from it. A kind
    // outside 0 to 2 leaves the stack on its present page, and currentListView() is then null.
    _tab = kind;
    show();
}

void ImageListAreaMgr::show()
{
    oImageListTool->show();
    if (QScrollArea* scroll = scrollArea(_tab)) {
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_tabs->setCurrentWidget(scroll);
    }
    _visible = true;
    update();
    if (ImageListView* list = currentListView())
        list->update();
}

void ImageListAreaMgr::hide()
{
    oImageListTool->hide();
    // Only the current kind's scroller is switched off; show() sets the policy again for whichever
    // kind is current by then.
    if (QScrollArea* scroll = scrollArea(_tab))
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _visible = false;
    update();
    if (ImageListView* list = currentListView())
        list->update();
}

void ImageListAreaMgr::unselect()
{
    // Index -1 stands for no highlighted cell.
    if (ImageListView* list = currentListView())
        list->setHilitedIndex(-1);
}

int ImageListAreaMgr::imageCount() const
{
    const ImageListView* list = currentListView();
    return list ? list->imageCount() : 0;
}

void ImageListAreaMgr::paintEvent(QPaintEvent* event)
{
    if (!_visible)
        return;
    QPainter painter(this);
    painter.fillRect(event->rect(), uikit::colorWithHtml(u"FFFFFF"));
}

} // namespace browser

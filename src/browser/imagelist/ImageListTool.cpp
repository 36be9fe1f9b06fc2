/*
 * Runs the bar with the title and the two clear buttons, and carries out clearing across the
 * strip, the current picture list and the grid. The constructor only places the buttons;
 * setupButtons() must run before they have actions. Both actions uncheck pictures on the grid side
 * first, then change the strip, and last report the remaining count to the host.
 */
#include "browser/imagelist/ImageListTool.h"

#include "browser/imagelist/ImageListHost.h"
#include "browser/imagelist/ImageListLinks.h"
#include "browser/imagelist/ImageListView.h"
#include "core/alerts/controls/StaticTextButton.h"
#include "platform/foundation/StringTable.h"
#include "platform/listora/Listora.h"
#include "uikit/Color.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

namespace browser {
namespace {

ImageListTool* s_shared = nullptr;

constexpr int kTitleX = 8;
constexpr int kButtonWidth = 27;
constexpr int kButtonHeight = 18;

QString titleText()
{
    return platform::LocalizedString(QStringLiteral("IDS_SUBCOMMON_MSG_1"));
}

} // namespace

ImageListTool::ImageListTool(QWidget* parent)
    : QFrame(parent)
    , oTitle(new QLabel(this))
    , oClearButton(new core::mfpStaticTextButton(this))
    , oClearAllButton(new core::mfpStaticTextButton(this))
{
    s_shared = this;
    setFixedHeight(kHeight);
    setFocusPolicy(Qt::ClickFocus);
    oTitle->setText(titleText());
    // The buttons are placed from the measured title, so a longer translation moves them right
    // instead of running under them.
    const int textWidth = int(QFontMetricsF(oTitle->font()).horizontalAdvance(oTitle->text()));
    oTitle->setGeometry(kTitleX, 0, textWidth + 4, kHeight);
    const int buttonY = (kHeight - kButtonHeight) / 2;
    oClearAllButton->setGeometry(kTitleX + textWidth + 40, buttonY, kButtonWidth, kButtonHeight);
    // Clear stands to the right of Clear All: 31 points between left edges, less the 27 point
    // width, leaves a gap of 4.
    oClearButton->setGeometry(oClearAllButton->x() + 31, buttonY, kButtonWidth, kButtonHeight);
    _visible = true;
}

ImageListTool::~ImageListTool()
{
    if (s_shared == this)
        s_shared = nullptr;
}

ImageListTool* ImageListTool::sharedImageListTool()
{
    return s_shared;
}

void ImageListTool::setupButtons()
{
    oClearAllButton->mSetAction(this, [this](core::mfpStaticTextButton*) { clearListViewAllItemsAction(); });
    oClearAllButton->mSetImageSig(QStringLiteral("ClearAllButton2"));
    oClearAllButton->mSetEnabledLL(false);
    oClearAllButton->setToolTip(platform::LocalizedString(QStringLiteral("IDS_SUBSCAN_MSG_8")));
    oClearButton->mSetAction(this, [this](core::mfpStaticTextButton*) { clearListViewItemAction(); });
    oClearButton->mSetImageSig(QStringLiteral("ClearButton2"));
    oClearButton->mSetEnabledLL(false);
    oClearButton->setToolTip(platform::LocalizedString(QStringLiteral("IDS_SUBSCAN_MSG_9")));
}

void ImageListTool::show()
{
    // The flag makes repeated calls harmless, as the area calls this each time it is shown, even
    // when the bar is showing already.
    if (_visible)
        return;
    oClearButton->mShow();
    oClearAllButton->mShow();
    oTitle->setText(titleText());
    _visible = true;
    update();
}

void ImageListTool::hide()
{
    if (!_visible)
        return;
    oClearButton->mHide();
    oClearAllButton->mHide();
    // The label stays in place with a blank text, so the bar keeps its layout while hidden.
    oTitle->setText(QStringLiteral(" "));
    _visible = false;
    update();
}

void ImageListTool::setEnabledClear(bool enabled)
{
    oClearButton->mSetEnabledLL(enabled);
}

void ImageListTool::setEnabledClearAll(bool enabled)
{
    oClearAllButton->mSetEnabledLL(enabled);
}

void ImageListTool::clearListViewAllItemsAction()
{
    // Unchecking comes before the test for a strip, so the grid is cleared even when there is no
    // strip to empty.
    ImageListManagerLink::shared().mAct_AllUnselect();
    ImageListView* list = ImageListView::sharedImageListView();
    if (!list)
        return;
    list->removeAllImages();
    ImageListHost::current().setNumSelectedText(list->imageCount());
}

void ImageListTool::clearListViewItemAction(QVariantMap* request)
{
    ImageListView* list = ImageListView::sharedImageListView();
    if (!list)
        return;
    const QString key = QStringLiteral("path");
    // A "path" key in the request wins even if its value is empty; nothing is removed then, and
    // the answer stays -1.
    const QString path = request && request->contains(key) ? request->value(key).toString() : list->selectedImagePath();
    // A caller that asked always reads an answer: -1 until an entry is taken out.
    if (request)
        request->insert(QStringLiteral("prepareInsertion"), -1);
    if (!path.isEmpty()) {
        // This is the application's current list, not the strip's own, whose records are edited
        // through the strip below. The lock ends with this block, before the grid is asked to
        // redraw.
        if (platform::Listora* current = platform::Listora::currentListora(); current && current->getPicDataH()) {
            const platform::ListoraLock lock(current);
            platform::PicData* records = current->getPicDataH();
            for (std::int32_t i = 0; i < current->numOfPicDataHEntry(); ++i) {
                if (current->path(i) == path) {
                    records[i].checked = 0;
                    // Only the first record with the path is unchecked.
                    break;
                }
            }
        }
        ImageListManagerLink::shared().redisplayCurrentContentView();
        if (request) {
            // The index must be read before the removal, as the path can't be found afterwards. If
            // the third entry is taken out, the answer is 2, and a replacement inserted there
            // takes the same place.
            const int index = list->indexAtPath(path);
            request->insert(QStringLiteral("prepareInsertion"), index);
            if (index >= 0)
                list->removeImageFile(list->imageAt(index));
        } else {
            // Without a request the path came from the selection, so the strip removes what is
            // selected.
            list->removeSelectedImages();
        }
    }
    // Reported even when nothing was removed, so the status bar follows the strip's actual count.
    ImageListHost::current().setNumSelectedText(list->imageCount());
}

void ImageListTool::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Hidden, the bar takes the same white as the area's own ground and blends into it.
    painter.fillRect(event->rect(), uikit::colorWithHtml(_visible ? u"E7EAEF" : u"FFFFFF"));
}

} // namespace browser

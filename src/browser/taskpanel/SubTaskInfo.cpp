/*
 * Builds a small task button from a dictionary and paints it. The catalogue decides whether the
 * button exists and has a say in its title and tip. Painting also stores the rectangle that later
 * hit tests use, so a button not yet drawn, or hidden since, takes no clicks.
 */
#include "browser/taskpanel/SubTaskInfo.h"

#include "browser/taskpanel/TaskCatalogue.h"
#include "uikit/Color.h"
#include "uikit/Drawing.h"
#include "uikit/Text.h"

#include <QFontMetricsF>

namespace browser {

std::unique_ptr<SubTaskInfo> SubTaskInfo::subTaskInfoWithDictionary(const QVariantMap& dictionary)
{
    const TaskCatalogue& catalogue = TaskCatalogue::current();
    const QString actionKey = dictionary.value(QStringLiteral("actionKey")).toString();
    if (!catalogue.enabled(actionKey))
        return nullptr;
    // Background pictures and the action are not set here; the caller adds them afterwards.
    auto subTask = std::make_unique<SubTaskInfo>();
    subTask->_tag = dictionary.value(QStringLiteral("tag")).toInt();
    subTask->_title = catalogue.titleFor(dictionary.value(QStringLiteral("title")).toString(), actionKey);
    subTask->_tips = catalogue.tooltipFor(dictionary.value(QStringLiteral("tips")).toString(), actionKey);
    subTask->_actionKey = actionKey;
    return subTask;
}

void SubTaskInfo::setBtnImageName(const QString& name)
{
    _normalBG = uikit::Image::named(name);
    _overBG = uikit::Image::named(name + QStringLiteral("_Hilited"));
    _hiliteBG = uikit::Image::named(name + QStringLiteral("_Pushed"));
    _inactiveBG = uikit::Image::named(name + QStringLiteral("_Dimmed"));
}

void SubTaskInfo::doAction()
{
    if (_action)
        _action(*this);
}

void SubTaskInfo::drawInRect(uikit::Canvas& canvas, const QRectF& rect, bool inactive)
{
    _frame = rect;
    QColor color = uikit::colorWithHtml(u"515B6D");
    const uikit::Image* background = &_normalBG;
    QPointF offset(0, 0);
    if (_state == 2) {
        color = Qt::black;
        background = &_overBG;
    } else if (_state == 3) {
        color = Qt::black;
        background = &_hiliteBG;
        offset = QPointF(1, -1); // right and down, y growing upwards
    }
    // Tested last, so it overrides the colour and picture chosen by state; the offset of state 3
    // stays.
    if (inactive) {
        color = uikit::colorWithHtml(u"BEBEC3");
        background = &_inactiveBG;
    }
    if (!background->isNull())
        canvas.drawWithTripartionInRect(*background, rect, 10);

    QRectF text = rect.adjusted(8, 3, -8, -3).translated(offset);
    QFont font = uikit::systemFont(uikit::kSystemFontSize);
    qreal width = QFontMetricsF(font).horizontalAdvance(_title);
    // A title that is too wide gets a smaller font and is measured again, because the centring
    // below needs the new width.
    if (width > text.width()) {
        font = uikit::systemFont(
            uikit::oneDecimal(uikit::appropriateFontSize(_title, float(text.width()), uikit::kSystemFontSize, false)));
        width = QFontMetricsF(font).horizontalAdvance(_title);
    }
    // The shift reads the full text width, so it must precede setWidth. A rect 116 wide leaves 100
    // for text; a title of 60 moves right by 20 and gets width 61.
    text.translate((text.width() - width) / 2, 0);
    text.setWidth(width + 1);
    uikit::drawLineIn(canvas.painter(), _title, canvas.toPainter(text), font, color);
}

} // namespace browser

/*
 * Makes a text fit the room a control gives it, either by cutting it with an ellipsis or by
 * shrinking the control's font. The ellipsis functions go through mfp_Str_NSStrEllipsed, which
 * changes no widget and returns the cut text. The font functions measure with
 * mfp_Str_GetAppropriateFontSize and set the result on the widget, so a font once shrunk is the
 * starting size of the next call and does not grow back.
 */
#include "platform/fundora/TextFit.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>

namespace platform {
namespace {

constexpr qreal kSmallestPointSize = 6.0;
constexpr qreal kStep = 0.1;

QString textOf(const QWidget* field)
{
    if (auto* label = qobject_cast<const QLabel*>(field))
        return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(field))
        return edit->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(field))
        return button->text();
    // Other widget types give an empty text, which shrinkToFit takes as nothing to do.
    return {};
}

bool looksLikePath(const QString& text)
{
    return text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1Char('~'));
}

void shrinkToFit(QWidget* widget, const QString& text, qreal width)
{
    if (!widget || text.isEmpty() || width <= 0)
        return;
    QFont font = widget->font();
    const qreal size = mfp_Str_GetAppropriateFontSize(text, font, width);
    // A font sized in pixels reports -1 points and is left as it is.
    if (size > 0 && size != font.pointSizeF()) {
        font.setPointSizeF(size);
        widget->setFont(font);
    }
}

} // namespace

QString mfp_Str_MakeEllipsisStringInTextField(const QWidget* field, const QString& text)
{
    if (!field)
        return text;
    return mfp_Str_NSStrEllipsed(text, field->font(), field->contentsRect().width());
}

QString mfp_Str_NSAttrStrEllipsed(const QString& text, const QFont& font, int width)
{
    return mfp_Str_NSStrEllipsed(text, font, width);
}

QString mfp_Str_NSStrEllipsed(const QString& text, const QFont& font, int width)
{
    const QFontMetricsF metrics(font);
    return metrics.elidedText(text, looksLikePath(text) ? Qt::ElideMiddle : Qt::ElideRight, width);
}

qreal mfp_Str_GetAppropriateFontSize(const QString& text, const QFont& font, qreal width)
{
    QFont probe = font;
    qreal size = font.pointSizeF();
    if (size <= 0)
        return size;
    // Sizes are tried downwards, 12.0, 11.9, 11.8 and so on, so the first that fits is the
    // largest. The lower limit is returned unmeasured, and the text may still be too wide there.
    while (size > kSmallestPointSize) {
        probe.setPointSizeF(size);
        if (QFontMetricsF(probe).horizontalAdvance(text) <= width)
            return size;
        size -= kStep;
    }
    return kSmallestPointSize;
}

void mfp_Str_SetAppropriateFontSizeInTextField(QWidget* field)
{
    if (field)
        shrinkToFit(field, textOf(field), field->contentsRect().width());
}

void mfp_Str_SetAppropriateFontSizeInNSButton(QAbstractButton* button, int margin)
{
    if (!button)
        return;
    // The button's frame and indicator take room of their own.
    const qreal room = button->contentsRect().width() - button->iconSize().width() - 16 - 2 * margin;
    // A contents width of 120 with an icon width of 16 and a margin of 4 leaves 80. Zero or less
    // leaves the font unchanged.
    shrinkToFit(button, button->text(), room);
}

void mfp_Str_SetAppropriateAlignmentStyle(QWidget* field)
{
    const QString text = textOf(field);
    const bool tooLong = QFontMetricsF(field->font()).horizontalAdvance(text) > field->contentsRect().width();
    const Qt::Alignment alignment = (tooLong ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
    if (auto* label = qobject_cast<QLabel*>(field))
        label->setAlignment(alignment);
    else if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->setAlignment(alignment);
}

} // namespace platform

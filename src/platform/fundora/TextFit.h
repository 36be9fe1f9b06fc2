#pragma once

#include <QFont>
#include <QString>

class QAbstractButton;
class QWidget;

// Fitting texts into controls: ellipsis and shrinking fonts.
namespace platform {

// `text` shortened with "…" to the width of `field` (in the middle for paths, else at the end).
QString mfp_Str_MakeEllipsisStringInTextField(const QWidget* field, const QString& text);
// The same for a text with its own font.
QString mfp_Str_NSAttrStrEllipsed(const QString& text, const QFont& font, int width);
QString mfp_Str_NSStrEllipsed(const QString& text, const QFont& font, int width);
// Shrinks the font of a label or line edit in 0.1-point steps (not below 6 points) until its text fits.
void mfp_Str_SetAppropriateFontSizeInTextField(QWidget* field);
void mfp_Str_SetAppropriateFontSizeInNSButton(QAbstractButton* button, int margin);
// The largest point size, at most the font's own, at which `text` fits into `width`.
qreal mfp_Str_GetAppropriateFontSize(const QString& text, const QFont& font, qreal width);
// Left alignment when the field's text is too long for it, else centred.
void mfp_Str_SetAppropriateAlignmentStyle(QWidget* field);

} // namespace platform

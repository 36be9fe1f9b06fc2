/*
 * Checks how texts are made to fit a widget of a given width: either the text is shortened with an
 * ellipsis, or the font of the label or button is made smaller. The widgets are sized but never
 * shown.
 */
#include "platform/fundora/TextFit.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace platform;

TEST(FundoraTextFit, LongTextsAreShortenedPathsInTheMiddle)
{
    QLabel field;
    field.resize(80, 20);
    const QString path = QStringLiteral("/home/user/Pictures/Orvello/Save_20240307/IMG_0001.jpg");
    const QString shown = mfp_Str_MakeEllipsisStringInTextField(&field, path);
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    EXPECT_TRUE(shown.startsWith(QLatin1Char('/'))) << "the start of a path stays";
    // A text that already fits comes back unchanged, without an ellipsis.
    EXPECT_EQ(mfp_Str_MakeEllipsisStringInTextField(&field, QStringLiteral("ok")), QStringLiteral("ok"));
}

TEST(FundoraTextFit, FontsShrinkUntilTheTextFitsButNotBelowSixPoints)
{
    QLabel field(QStringLiteral("Scanning with the document feeder"));
    QFont font = field.font();
    font.setPointSizeF(13);
    field.setFont(font);
    field.resize(120, 20);
    mfp_Str_SetAppropriateFontSizeInTextField(&field);
    const qreal size = field.font().pointSizeF();
    EXPECT_LT(size, 13);
    EXPECT_GE(size, 6);

    // No readable size fits into two pixels, so shrinking has to stop at the floor of 6 points
    // instead of going on towards zero.
    field.resize(2, 20);
    mfp_Str_SetAppropriateFontSizeInTextField(&field);
    EXPECT_EQ(field.font().pointSizeF(), 6);

    QPushButton button(QStringLiteral("OK"));
    button.setFont(font);
    button.resize(400, 30);
    mfp_Str_SetAppropriateFontSizeInNSButton(&button, 0);
    EXPECT_EQ(button.font().pointSizeF(), 13) << "a text that fits keeps its size";
}

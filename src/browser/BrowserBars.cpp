/*
 * Builds two bars as frames with child widgets at fixed positions and paints their backgrounds.
 * Each constructor records its object in a file-local slot that the shared accessor reads, so a
 * bar has to be constructed before it can be found there. Clicks in the title bar pass through the
 * action methods and leave as signals, so the receivers decide what happens. The button texts and
 * tool tips are set in setupButtons(), not during construction.
 */
#include "browser/BrowserBars.h"

#include "core/settings/MFPGlobal.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/TextFit.h"
#include "uikit/Color.h"
#include "uikit/ImageCustomButton.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace browser {
namespace {

QPointer<TitleArea>& titleSlot()
{
    // A QPointer turns null when the widget is destroyed, so the slot doesn't own the bar and
    // never dangles.
    static QPointer<TitleArea> area;
    return area;
}

QPointer<StatusArea>& statusSlot()
{
    static QPointer<StatusArea> area;
    return area;
}

QColor rgb(int red, int green, int blue)
{
    return QColor(red, green, blue);
}

} // namespace

QColor TitleBarColor(int mediaMode)
{
    switch (mediaMode) {
    case core::kMediaDocument:
    case core::kMediaFilm:
    case core::kMediaMemoryCard: return rgb(205, 231, 238);
    case core::kMediaDisk: return rgb(206, 218, 242);
    default: return rgb(235, 244, 255);
    }
}

TitleArea::TitleArea(QWidget* parent)
    : QFrame(parent)
    , m_guide(new QLabel(this))
    , m_help(new uikit::ImageCustomButton(this))
    , m_setting(new uikit::ImageCustomButton(QStringLiteral("PreferencesButton"), this))
{
    // A second instance would take over the slot from the first.
    titleSlot() = this;
    setFocusPolicy(Qt::StrongFocus);
    m_guide->setGeometry(150, 4, 420, 22);
    m_setting->setGeometry(8, 4, 120, 22);
    m_help->setGeometry(580, 4, 22, 22);
    connect(m_help, &QAbstractButton::clicked, this, &TitleArea::helpAction);
    connect(m_setting, &QAbstractButton::clicked, this, &TitleArea::settingAction);
}

TitleArea::~TitleArea() = default;

TitleArea* TitleArea::sharedTitleArea()
{
    // Null before the first construction and after the recorded bar is destroyed.
    return titleSlot();
}

void TitleArea::setupButtons()
{
    m_help->initWithImageNamed(QStringLiteral("ManualLink"));
    m_help->setToolTip(platform::LocalizedString(QStringLiteral("IDS_START7_MSG_7")));
    m_setting->setTitleAreaRect(QRectF(23, 3, 96, 16));
    m_setting->setText(platform::LocalizedString(QStringLiteral("IDS_SUB_MSG_3")));
    m_setting->setToolTip(platform::LocalizedString(QStringLiteral("IDS_START7_MSG_4"))
                              .arg(platform::LocalizedString(QStringLiteral("IDS_TITLE_MSG"))));
    update();
    // Emitted last, so that receivers find the images and texts already in place.
    Q_EMIT buttonsSetUp();
}

void TitleArea::helpAction()
{
    Q_EMIT helpPressed();
}

void TitleArea::settingAction()
{
    Q_EMIT settingPressed();
}

void TitleArea::setGuideText(const QString& text)
{
    // Qt treats null and empty strings as equal, so null is tested separately and always goes on
    // to clear and refit the field.
    if (!text.isNull() && text == m_guide->text())
        return;
    // Puts back the bar's own font before fitting, so a size set for the previous text doesn't
    // carry over.
    m_guide->setFont(font());
    m_guide->setText(text);
    platform::mfp_Str_SetAppropriateFontSizeInTextField(m_guide);
}

void TitleArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The mode is read at paint time; a change of mode shows only after a repaint, such as the
    // update() in setupButtons().
    painter.fillRect(rect(), TitleBarColor(core::gMFPGlobal.MediaMode));
}

StatusArea::StatusArea(QWidget* parent)
    : QFrame(parent)
    , m_path(new QLabel(this))
    , m_numSelected(new QLabel(this))
{
    statusSlot() = this;
    m_path->setGeometry(8, 2, 480, 18);
    m_numSelected->setGeometry(500, 2, 160, 18);
    m_numSelected->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

StatusArea::~StatusArea() = default;

StatusArea* StatusArea::sharedStatusArea()
{
    return statusSlot();
}

void StatusArea::setFilePathText(const QString& path)
{
    // The label holds the fitted string, so its text may differ from the path passed in.
    m_path->setText(platform::mfp_Str_MakeEllipsisStringInTextField(m_path, path));
}

void StatusArea::clearFilePathText()
{
    // The blank state is one space, not an empty string.
    if (m_path->text() != QLatin1String(" "))
        m_path->setText(QStringLiteral(" "));
}

void StatusArea::clearFiledOfNumSelected()
{
    m_numSelected->clear();
}

void StatusArea::setNumSelectedText(int count)
{
    m_numSelected->setText(platform::LocalizedString(QStringLiteral("IDS_ADF2_MSG_3")).arg(count));
}

void StatusArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), uikit::colorWithHtml(u"C0C0C0"));
}

} // namespace browser

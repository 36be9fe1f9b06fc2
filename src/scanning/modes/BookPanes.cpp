/*
 * Builds a scanning mode's panel from sibling widgets on one parent: a toolbar strip across the
 * top and, below it, guidance panes, a scanning label and the scroll view, which share one
 * rectangle. The constructor creates the widgets, watches the panel for resizes and runs layOut,
 * which places the siblings by hand. Panes, label and mask start hidden, and callers choose which
 * of the overlapping ones shows. A guidance pane keeps its text keys beside its labels and can
 * push its third step out of sight.
 */
#include "scanning/modes/BookPanes.h"

#include "core/alerts/controls/StaticTextButton.h"
#include "pictureview/mfpPicScrollView.h"
#include "platform/foundation/StringTable.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>

namespace scanning::modes {

namespace {

constexpr int kToolBarHeight = 30;
constexpr int kButtonSide = 26;
constexpr int kSliderMin = 0;
constexpr int kSliderMax = 4;

QLabel* wrappedLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

BookGuidancePane::BookGuidancePane(QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(40, 30, 40, 30);
    image = new QLabel(this);
    column->addWidget(image, 0, Qt::AlignHCenter);
    // Three numbered steps, then a note and a picture.
    auto* steps = new QGridLayout;
    // The message column takes the spare width, so the step labels stay as narrow as their text.
    steps->setColumnStretch(1, 1);
    steps->setHorizontalSpacing(12);
    for (int i = 0; i < 3; ++i) {
        labels[std::size_t(i)] = new QLabel(this);
        labels[std::size_t(i)]->setStyleSheet(QStringLiteral("font-weight: bold"));
        messages[std::size_t(i)] = wrappedLabel(this);
        steps->addWidget(labels[std::size_t(i)], i, 0, Qt::AlignTop);
        steps->addWidget(messages[std::size_t(i)], i, 1);
    }
    column->addLayout(steps);
    messages[3] = wrappedLabel(this);
    column->addWidget(messages[3]);
    image3 = new QLabel(this);
    column->addWidget(image3, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void BookGuidancePane::setTexts(const std::array<QString, 4>& messageKeys, const std::array<QString, 3>& labelKeys)
{
    for (int i = 0; i < 4; ++i)
        setMessage(i, messageKeys[std::size_t(i)]);
    for (int i = 0; i < 3; ++i)
        setLabel(i, labelKeys[std::size_t(i)]);
}

// `index` must be 0 to 3. The key is stored beside the translated text so that messageKey can tell
// which text is showing; an empty key clears the label without a table lookup.
void BookGuidancePane::setMessage(int index, const QString& key)
{
    m_messageKeys[std::size_t(index)] = key;
    messages[std::size_t(index)]->setText(key.isEmpty() ? QString() : platform::LocalizedString(key));
}

void BookGuidancePane::setLabel(int index, const QString& key)
{
    m_labelKeys[std::size_t(index)] = key;
    labels[std::size_t(index)]->setText(key.isEmpty() ? QString() : platform::LocalizedString(key));
}

std::array<QWidget*, 3> BookGuidancePane::thirdItems() const
{
    return {image3, messages[2], labels[2]};
}

void BookGuidancePane::applyDriverBox(bool openDriver, const GuidanceSecondTexts& second)
{
    setMessage(1, second.message);
    setLabel(1, second.label);
    // Picture, message and label move together, so the sign of one x position speaks for all
    // three; thirdItemsShown relies on this.
    for (QWidget* item : thirdItems()) {
        const int x = ThirdItemX(item->x(), openDriver);
        item->move(x, item->y());
        // Hidden as well, so that the pane's layout leaves it out of sight.
        item->setHidden(x < 0);
    }
    update();
}

bool BookGuidancePane::thirdItemsShown() const
{
    // Reads the position rather than the visibility, so the answer does not depend on whether the
    // pane itself is on screen.
    return messages[2]->x() >= 0;
}

void BookGuidancePane::paintEvent(QPaintEvent* /*event*/)
{
    QPainter(this).fillRect(rect(), Qt::white);
}

BookPanes::BookPanes(QWidget* panel, bool feederPane)
    : QObject(panel)
    , m_panel(panel)
{
    m_toolBar = new QWidget(panel);
    auto* row = new QHBoxLayout(m_toolBar);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    const struct {
        BookControl control;
        const char* symbol;
    } toolbar[] = {{kTrimming, "✂"}, {kRotatePlus, "↻"}, {kRotateMinus, "↺"}, {kMirror, "⇋"}, {kAllSelect, "☑"},
        {kAllUnselect, "☐"}, {kColorCorrect, "◐"}, {kZoom, ""}};
    // The table's order is the order on screen, while each button is stored under its BookControl
    // value, so rows can be rearranged without affecting lookups. The kSlider slot stays null
    // because the slider has its own member.
    for (const auto& entry : toolbar) {
        m_buttons[entry.control] = makeButton(m_toolBar, QString::fromUtf8(entry.symbol));
        row->addWidget(m_buttons[entry.control]);
        if (entry.control == kMirror)
            row->addSpacing(12);
    }
    // Replaces the square width set by makeButton. This button is created with an empty title.
    m_buttons[kZoom]->setFixedWidth(90);
    row->addStretch(1);
    m_buttons[kZoomOut] = makeButton(m_toolBar, QStringLiteral("−"));
    row->addWidget(m_buttons[kZoomOut]);
    m_slider = new QSlider(Qt::Horizontal, m_toolBar);
    // Both ends are included, which gives five size steps, 0 to 4. With a page step of 1, a click
    // beside the handle moves one step at a time.
    m_slider->setRange(kSliderMin, kSliderMax);
    m_slider->setPageStep(1);
    m_slider->setMaximumWidth(100);
    row->addWidget(m_slider);
    m_buttons[kZoomIn] = makeButton(m_toolBar, QStringLiteral("+"));
    row->addWidget(m_buttons[kZoomIn]);

    m_guidanceBOOK = new BookGuidancePane(panel);
    m_guidanceBOOK->hide();
    if (feederPane) {
        m_guidanceADF = new BookGuidancePane(panel);
        m_guidanceADF->hide();
    }
    m_scanningView = new QLabel(panel);
    m_scanningView->setAlignment(Qt::AlignCenter);
    m_scanningView->setWordWrap(true);
    // A child widget does not paint its own background by default; without the fill, whatever lies
    // beneath the label would show through.
    m_scanningView->setAutoFillBackground(true);
    m_scanningView->hide();
    // The mask hides the toolbar while a guidance pane is shown.
    m_mask = new QWidget(panel);
    m_mask->setAutoFillBackground(true);
    m_mask->hide();
    // The panel is a separate widget, so its resizes reach this object only through an event
    // filter.
    if (panel)
        panel->installEventFilter(this);
    layOut();
}

// Does not place the view: it gets its geometry at the next layOut, whether called directly or
// caused by a resize.
void BookPanes::setScrollView(pictureview::mfpPicScrollView* view)
{
    m_scrollView = view;
}

core::mfpStaticTextButton* BookPanes::makeButton(QWidget* parent, const QString& symbol)
{
    auto* button = new core::mfpStaticTextButton(parent);
    button->setFixedSize(kButtonSide, kButtonSide);
    const core::TextAttributes normal = core::mfpStaticTextButton::mMakeFontAttrib(14, false, Qt::black);
    const core::TextAttributes dimmed = core::mfpStaticTextButton::mMakeFontAttrib(14, false, QColor(172, 178, 195));
    button->mSetTitle(symbol, &normal, &normal, &normal, &dimmed);
    button->mSetAlignCenter();
    return button;
}

core::mfpStaticTextButton* BookPanes::button(BookControl control) const
{
    // The slider is not a text button, so kSlider gives null here; control() covers it as a plain
    // widget.
    return control == kSlider ? nullptr : m_buttons[control];
}

QWidget* BookPanes::control(BookControl control) const
{
    return control == kSlider ? static_cast<QWidget*>(m_slider) : m_buttons[control];
}

std::array<core::mfpStaticTextButton*, 4> BookPanes::toolbarButtons() const
{
    return {m_buttons[kTrimming], m_buttons[kRotatePlus], m_buttons[kRotateMinus], m_buttons[kMirror]};
}

std::vector<BookGuidancePane*> BookPanes::guidancePanes() const
{
    // The feeder pane is listed only if it was created, so callers can loop over the result
    // without null checks.
    if (m_guidanceADF)
        return {m_guidanceBOOK, m_guidanceADF};
    return {m_guidanceBOOK};
}

void BookPanes::showMask(bool shown)
{
    m_mask->setVisible(shown);
    // Siblings stack in order of creation or last raise, so the mask is brought to the front each
    // time it is shown.
    if (shown)
        m_mask->raise();
}

bool BookPanes::maskShown() const
{
    // isHidden reports the mask's own setting, whereas isVisible would also be false whenever the
    // panel is not on screen.
    return !m_mask->isHidden();
}

void BookPanes::layOut()
{
    if (!m_panel)
        return;
    const QSize size = m_panel->size();
    m_toolBar->setGeometry(0, 0, size.width(), kToolBarHeight);
    // A 600 x 400 panel leaves (0, 30, 600, 370). A panel lower than the toolbar gives height 0
    // instead of a negative one.
    const QRect below(0, kToolBarHeight, size.width(), std::max(0, size.height() - kToolBarHeight));
    m_guidanceBOOK->setGeometry(below);
    if (m_guidanceADF)
        m_guidanceADF->setGeometry(below);
    m_scanningView->setGeometry(below);
    // Just above the pane, across the toolbar.
    m_mask->setGeometry(0, 0, below.width(), kToolBarHeight);
    // The scroll view is placed only while it is a direct child of the panel, since the rectangle
    // is in the panel's coordinates. The guarded pointer turns null if the view is destroyed.
    if (m_scrollView && m_scrollView->parentWidget() == m_panel)
        m_scrollView->setGeometry(below);
}

bool BookPanes::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_panel && event->type() == QEvent::Resize)
        layOut();
    // The resize is only observed, not consumed, so the panel still handles it itself.
    return QObject::eventFilter(watched, event);
}

} // namespace scanning::modes

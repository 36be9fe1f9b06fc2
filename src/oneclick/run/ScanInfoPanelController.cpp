/*
 * Shows what is being scanned and where it is saved in a small tool window that stays on top.
 * setInfo turns the numeric codes into texts through MakeScanInfoRows, keeps them in m_rows and
 * fills the labels; open then places the shown rows from the same m_rows and brings the window up.
 * A custom rectangle has to arrive through setCustomRect before setInfo, which reads it. The
 * newest instance can be reached through getCurrentObject until it is destroyed.
 */
#include "oneclick/run/ScanInfoPanelController.h"

#include "platform/foundation/StringTable.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace oneclick::run {

namespace {

ScanInfoPanelController* gCurrent = nullptr;

constexpr int kWidth = 320;
constexpr int kTitleX = 14;
constexpr int kTitleWidth = 110;
constexpr int kValueX = 128;
constexpr int kRowHeight = 17;

constexpr std::array<const char*, kRowCount> kTitleKeys {"IDS_PREFERNCE_MSG_5", "IDS_ONECLICK_MSG_19",
    "IDS_ONECLICK_MSG_18", "IDS_KEEP1_MSG_8", "IDS_KEEP1_MSG_7", "IDS_KEEP1_MSG_6"};

} // namespace

// The labels are children of m_window, which deletes them, so the two arrays hold plain pointers
// that own nothing.
ScanInfoPanelController::ScanInfoPanelController()
    : m_window(std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint))
{
    m_window->setWindowTitle(platform::LocalizedString("IDS_SUB_MSG_11"));
    for (int row = 0; row < kRowCount; ++row) {
        m_titles[std::size_t(row)] =
            new QLabel(platform::LocalizedString(kTitleKeys[std::size_t(row)]), m_window.get());
        m_titles[std::size_t(row)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_values[std::size_t(row)] = new QLabel(m_window.get());
        // File and folder names are shown literally, even when they look like markup.
        m_values[std::size_t(row)]->setTextFormat(Qt::PlainText);
    }
    gCurrent = this;
}

ScanInfoPanelController::~ScanInfoPanelController()
{
    if (gCurrent == this)
        gCurrent = nullptr;
}

ScanInfoPanelController* ScanInfoPanelController::getCurrentObject()
{
    return gCurrent;
}

void ScanInfoPanelController::setCustomRect(const platform::Rect& rect, int filter)
{
    _customRect = rect;
    _customFilter = filter;
}

void ScanInfoPanelController::setInfo(
    int sheetType, int scanResolution, int scanSize, int saveType, const QString& saveName, const QString& saveFolder)
{
    m_rows = MakeScanInfoRows(
        sheetType, scanResolution, scanSize, saveType, saveName, saveFolder, _customRect, _customFilter);
    for (int row = 0; row < kRowCount; ++row) {
        const auto& value = m_rows.values[std::size_t(row)];
        m_values[std::size_t(row)]->setText(value.value_or(QString()));
        m_values[std::size_t(row)]->setToolTip(value.value_or(QString()));
        // A title is hidden together with its value, so no row shows half.
        m_titles[std::size_t(row)]->setVisible(value.has_value());
        m_values[std::size_t(row)]->setVisible(value.has_value());
    }
}

void ScanInfoPanelController::layOut()
{
    const ScanInfoLayout layout = LayoutScanInfo(m_rows);
    m_window->setFixedSize(kWidth, layout.height);
    for (int row = 0; row < kRowCount; ++row) {
        const auto& y = layout.rowY[std::size_t(row)];
        if (!y)
            continue;
        // The layout counts from the bottom; widgets from the top.
        const int top = layout.height - *y - kRowHeight;
        // With all six rows the height is 182 and the first y is 145, so its top is 182 - 145 - 17
        // = 20; the next row's top is 45.
        m_titles[std::size_t(row)]->setGeometry(kTitleX, top, kTitleWidth, kRowHeight);
        m_values[std::size_t(row)]->setGeometry(kValueX, top, kWidth - kValueX - kTitleX, kRowHeight);
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QPoint centre = screen->availableGeometry().center();
        // Widget y grows downward, so adding belowCentre lowers the panel.
        m_window->move(centre.x() - kWidth / 2, centre.y() - layout.height / 2 + layout.belowCentre);
    }
}

void ScanInfoPanelController::open()
{
    layOut();
    m_window->show();
    m_window->raise();
}

void ScanInfoPanelController::close()
{
    m_window->hide();
}

void ScanInfoPanelController::orderOut()
{
    m_window->hide();
}

// Shows the window again with the size and place from the last open, since no layout is done here.
void ScanInfoPanelController::orderFront()
{
    m_window->show();
    m_window->raise();
}

bool ScanInfoPanelController::isVisible() const
{
    return m_window->isVisible();
}

} // namespace oneclick::run

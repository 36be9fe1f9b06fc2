/*
 * Maps cursor numbers to named pictures and sets the cursor of the whole program or of one widget.
 * Both setCursor forms do nothing when the number is already the remembered one, and otherwise
 * build the QCursor through cursor. The program-wide number and the one for views are remembered
 * apart, the latter as a single value for all views.
 */
#include "pdfedit/window/MFPCursorManager.h"

#include "uikit/Image.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QWidget>
#include <array>

namespace pdfedit {
namespace {

// The place in the table is the type minus 1, so type 7 is grove1 and type 8 grove2; a new order
// would change the callers' cursors.
constexpr std::array<const char*, 9> kCursorNames {"cross", "cross_leftright", "cross_updown", "cross_upleft",
    "cross_upright", "decrease", "grove1", "grove2", "textcon"};

} // namespace

MFPCursorManager& MFPCursorManager::sharedManager()
{
    static MFPCursorManager manager;
    return manager;
}

QString MFPCursorManager::cursorName(int type)
{
    if (type < 1 || type > int(kCursorNames.size()))
        return {};
    return QString::fromLatin1(kCursorNames[std::size_t(type - 1)]);
}

bool MFPCursorManager::hasOwnPicture(int type)
{
    const QString name = cursorName(type);
    return !name.isEmpty() && uikit::Image::exists(name);
}

QCursor MFPCursorManager::cursor(int type)
{
    const QString name = cursorName(type);
    if (name.isEmpty())
        return QCursor(Qt::ArrowCursor);
    const uikit::Image image = uikit::Image::named(name);
    if (image.isNull())
        return QCursor(Qt::ArrowCursor);
    const qreal scale = uikit::Image::rasterScale();
    QPixmap pixmap = QPixmap::fromImage(image.rendered(scale));
    // The picture was rendered for the screen's scale; the ratio brings the cursor back to its
    // logical size.
    pixmap.setDevicePixelRatio(scale);
    return QCursor(pixmap, kHotSpot.x(), kHotSpot.y());
}

void MFPCursorManager::setCursor(int type)
{
    if (type == m_currentCursorType)
        return;
    // A named type without a picture leaves the present cursor and the remembered type alone. A
    // type without a name passes and gives the arrow.
    if (!cursorName(type).isEmpty() && !hasOwnPicture(type))
        return;
    // Qt stacks override cursors. Changing the top one keeps the stack from growing with each
    // call.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(cursor(type));
    else
        QGuiApplication::setOverrideCursor(cursor(type));
    m_currentCursorType = type;
}

void MFPCursorManager::setCursor(int type, QWidget* view)
{
    if (!view || type == m_currentCursorTypeInView)
        return;
    if (!cursorName(type).isEmpty() && !hasOwnPicture(type))
        return;
    view->setCursor(cursor(type));
    m_currentCursorTypeInView = type;
}

} // namespace pdfedit

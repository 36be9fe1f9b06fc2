#include "platform/inspekta/mfpInspektaDelegate.h"

namespace platform {

mfpInspektaDelegate::mfpInspektaDelegate(QObject* parent)
    : QObject(parent)
{
}

mfpInspektaDelegate::~mfpInspektaDelegate()
{
    delete m_window;
}

void mfpInspektaDelegate::loadWindow()
{
    if (m_window)
        return;
    m_window = new QWidget(nullptr, Qt::Window);
    m_window->hide();
}

void mfpInspektaDelegate::idle()
{
}

} // namespace platform

/*
 * Paints a fixed-size row of text cells and reports clicks on the enabled ones to a callback.
 * Texts, enabled flags and selected flags are parallel lists with one entry per column, and the
 * setters ignore a column outside them. A click only records its column and runs the callback; the
 * selected look changes through setCellSelected alone.
 */
#include "oneclick/settings/OneClickTextMatrix.h"

#include "oneclick/settings/OneClickTabColumns.h"

#include <QMouseEvent>
#include <QPainter>

namespace oneclick::settings {

OneClickTextMatrix::OneClickTextMatrix(int columns, QSize cellSize, int spacing, QWidget* parent)
    : QWidget(parent)
    , m_columns(columns)
    , m_cellSize(cellSize)
    , m_spacing(spacing)
    , m_texts(columns)
    , m_enabled(columns, true)
    , m_selected(columns, false)
{
    // The size comes from the column count, cell size and spacing, so these must already be
    // initialised here.
    setFixedSize(sizeHint());
}

QSize OneClickTextMatrix::sizeHint() const
{
    // There is one spacing fewer than there are cells: 10 cells of 60 with a spacing of 4 give 600
    // + 36 = 636.
    return {m_columns * m_cellSize.width() + (m_columns - 1) * m_spacing, m_cellSize.height()};
}

QRect OneClickTextMatrix::cellRect(int column) const
{
    return {column * (m_cellSize.width() + m_spacing), 0, m_cellSize.width(), m_cellSize.height()};
}

void OneClickTextMatrix::setCellText(int column, const QString& text)
{
    if (column >= 0 && column < m_columns) {
        m_texts[column] = text;
        update();
    }
}

void OneClickTextMatrix::setCellEnabled(int column, bool enabled)
{
    if (column >= 0 && column < m_columns) {
        m_enabled[column] = enabled;
        update();
    }
}

bool OneClickTextMatrix::isCellEnabled(int column) const
{
    return column >= 0 && column < m_columns && m_enabled[column];
}

void OneClickTextMatrix::setCellSelected(int column, bool selected)
{
    if (column >= 0 && column < m_columns) {
        m_selected[column] = selected;
        update();
    }
}

bool OneClickTextMatrix::isCellSelected(int column) const
{
    return column >= 0 && column < m_columns && m_selected[column];
}

void OneClickTextMatrix::mousePressEvent(QMouseEvent* event)
{
    // Passing m_columns bounds the result, so it can index m_enabled directly. ColumnAt uses the
    // same step as cellRect, which keeps clicks and painting aligned.
    const std::optional<int> column = ColumnAt(event->position().x(), m_cellSize.width(), m_spacing, m_columns);
    if (!column || !m_enabled[*column])
        return;
    // Stored before the callback runs, so that the callback can read selectedColumn().
    m_clicked = *column;
    if (m_action)
        m_action(this);
}

void OneClickTextMatrix::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int i = 0; i < m_columns; ++i) {
        const QRect cell = cellRect(i);
        painter.fillRect(cell, m_selected[i] ? QColor(0x80, 0x80, 0x80) : QColor(Qt::white));
        QColor text = m_selected[i] ? QColor(Qt::white) : QColor(Qt::black);
        // The disabled colour wins over the selected one, while the background still shows the
        // selection.
        if (!m_enabled[i])
            text = palette().color(QPalette::Disabled, QPalette::WindowText);
        painter.setPen(text);
        painter.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine,
            fontMetrics().elidedText(m_texts[i], Qt::ElideRight, cell.width() - 4));
    }
}

} // namespace oneclick::settings

#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

namespace oneclick::settings {

// The row of tab-button labels of the older one-click preferences dialog:
// equal cells side by side with a spacing between them. A click on an
// enabled cell selects it and hands the row to the target's action; clicks
// in the spacing or on a disabled cell do nothing.
class OneClickTextMatrix : public QWidget {
    Q_OBJECT
public:
    OneClickTextMatrix(int columns, QSize cellSize, int spacing, QWidget* parent = nullptr);

    void setTarget(std::function<void(OneClickTextMatrix*)> action) { m_action = std::move(action); }

    void setCellText(int column, const QString& text);
    QString cellText(int column) const { return m_texts.value(column); }
    void setCellEnabled(int column, bool enabled);
    bool isCellEnabled(int column) const;
    // The selected look: white text on grey.
    void setCellSelected(int column, bool selected);
    bool isCellSelected(int column) const;
    int selectedColumn() const { return m_clicked; }
    QRect cellRect(int column) const;
    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_columns;
    QSize m_cellSize;
    int m_spacing;
    QStringList m_texts;
    QList<bool> m_enabled;
    QList<bool> m_selected;
    int m_clicked = -1;
    std::function<void(OneClickTextMatrix*)> m_action;
};

} // namespace oneclick::settings

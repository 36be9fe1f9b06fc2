#pragma once

#include <QString>

class QWidget;

namespace oneclick::settings {

// The custom copy zoom's panel without its window: OK accepts 25 to 400,
// else the field takes the nearer limit and the "IDS_ERROR8_MSG_4" alert
// explains the range; the panel stays open.
class CustomZoomController {
public:
    QString field() const { return m_field; }
    void setField(const QString& text) { m_field = text; }
    // YES: the panel closes with the field's value.
    bool ok(QWidget* panel = nullptr);
    int value() const { return m_field.toInt(); }

private:
    QString m_field = QStringLiteral("100");
};

} // namespace oneclick::settings

#pragma once

#include "platform/acquira/SaneOptionList.h"

#include <QDialog>
#include <functional>
#include <vector>

namespace platform::acquira {

class SaneDevice;

// The scanner's own settings before a pass: one field per option the device
// offers, grouped as the device groups them. OK sends the changed values.
class SaneOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SaneOptionsDialog(SaneDevice& device, QWidget* parent = nullptr);

    const std::vector<OptionField>& fields() const { return m_fields; }

private:
    void rebuild();
    void apply(const OptionField& field, const QVariant& value);
    // An alert: the device kept the option's old value (a text too long for its buffer, or a value it refused).
    void tellRefused(const OptionField& field, const QVariant& value);

    SaneDevice& m_device;
    std::vector<OptionField> m_fields;
    QWidget* m_form = nullptr;
};

} // namespace platform::acquira

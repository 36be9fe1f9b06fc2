#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace platform::acquira {

class SaneDevice;

// One option of a device as the scanner dialog shows it.
struct OptionField {
    enum class Kind { Toggle, Integer, Decimal, Choice, Text };
    int index = 0;
    QString name;
    QString title;
    QString description;
    QString group;
    QString unit; // "mm", "dpi", "%", ... or empty
    Kind kind = Kind::Integer;
    QStringList choices; // Choice: the values offered, as text
    double min = 0;
    double max = 0; // Text: the longest value the device takes, in bytes
    double step = 0;
    QVariant value; // bool, int, double, the chosen or the typed text
};

// The active options of `device` that the user may set, in the device's
// order, with the group each belongs to. Button options, arrays and options
// without a constraint that a field can show are left out.
std::vector<OptionField> DescribeOptions(const SaneDevice& device);

// Sets one option from a field's value; answers false when the device refuses.
bool ApplyOption(SaneDevice& device, const OptionField& field, const QVariant& value);

// The bytes a text field's value takes in the device's buffer (UTF-8), and
// whether they fit it: a field counts characters, and "é" takes two bytes.
qsizetype TextOptionBytes(const QVariant& value);
bool TextFitsOption(const OptionField& field, const QVariant& value);

} // namespace platform::acquira

/*
 * Translates a device's options into fields that a form can show, and writes edited values back.
 * DescribeOptions() walks the options in device order and keeps those that can be set, can be read
 * and have a kind of field to match. ApplyOption() takes such a field with a new value and picks
 * the device's string or number setter by the field's kind. A field refers to its option by index,
 * so it has to be used with the device it was made from.
 */
#include "platform/acquira/SaneOptionList.h"

#include "platform/acquira/SaneDevice.h"

#include <sane/sane.h>

namespace platform::acquira {

namespace {

QString unitText(SANE_Unit unit)
{
    switch (unit) {
    case SANE_UNIT_PIXEL: return QStringLiteral("px");
    case SANE_UNIT_BIT: return QStringLiteral("bit");
    case SANE_UNIT_MM: return QStringLiteral("mm");
    case SANE_UNIT_DPI: return QStringLiteral("dpi");
    case SANE_UNIT_PERCENT: return QStringLiteral("%");
    case SANE_UNIT_MICROSECOND: return QStringLiteral("µs");
    default: return {};
    }
}

QString text(const char* value)
{
    return value ? QString::fromUtf8(value) : QString();
}

// Fills in a list or a range. Answers false when the option has no constraint or its value cannot
// be read, and the caller then drops the field.
bool describeNumber(const SaneDevice& device, const SANE_Option_Descriptor* d, OptionField& field)
{
    const auto constraint = device.numberConstraint(field.index);
    const auto current = device.getNumber(field.index);
    if (!constraint || !current)
        return false;
    const bool decimal = d->type == SANE_TYPE_FIXED;
    if (!constraint->values.empty()) {
        field.kind = OptionField::Kind::Choice;
        // The text may hold fewer digits than the value: 300.123456 is listed as 300.123.
        // setNumber() picks the nearest list entry when the text comes back, so the exact value is
        // still set.
        for (double value : constraint->values)
            field.choices << (decimal ? QString::number(value) : QString::number(static_cast<long long>(value)));
        // Written the same way as the choices, so that the current value matches the text of its
        // entry.
        field.value = decimal ? QString::number(*current) : QString::number(static_cast<long long>(*current));
        return true;
    }
    field.kind = decimal ? OptionField::Kind::Decimal : OptionField::Kind::Integer;
    field.min = constraint->min;
    field.max = constraint->max;
    field.step = constraint->quant;
    field.value = decimal ? QVariant(*current) : QVariant(static_cast<int>(*current));
    return true;
}

} // namespace

std::vector<OptionField> DescribeOptions(const SaneDevice& device)
{
    std::vector<OptionField> fields;
    QString group;
    const int count = device.optionCount();
    // Starts at 1 because option 0 is the option count.
    for (int index = 1; index < count; ++index) {
        const SANE_Option_Descriptor* d = device.descriptor(index);
        if (!d)
            continue;
        if (d->type == SANE_TYPE_GROUP) {
            // A group has no value; its title applies to the options after it until the next group
            // begins.
            group = text(d->title);
            continue;
        }
        if (!d->name || !SANE_OPTION_IS_ACTIVE(d->cap) || !SANE_OPTION_IS_SETTABLE(d->cap))
            continue;
        OptionField field;
        field.index = index;
        field.name = text(d->name);
        field.title = text(d->title);
        field.description = text(d->desc);
        field.group = group;
        field.unit = unitText(d->unit);
        bool shown = false;
        switch (d->type) {
        case SANE_TYPE_BOOL:
            // Only single words are shown: one toggle cannot show an array, and setNumber() would
            // write its value to all the elements.
            if (d->size == static_cast<SANE_Int>(sizeof(SANE_Word))) {
                field.kind = OptionField::Kind::Toggle;
                const auto current = device.getNumber(index);
                field.value = current.value_or(0) != 0;
                // An unreadable option is left out, so the false filled in above for a missing
                // value is not shown.
                shown = current.has_value();
            }
            break;
        case SANE_TYPE_INT:
        case SANE_TYPE_FIXED:
            shown = d->size == static_cast<SANE_Int>(sizeof(SANE_Word)) && describeNumber(device, d, field);
            break;
        case SANE_TYPE_STRING:
            if (d->constraint_type == SANE_CONSTRAINT_STRING_LIST) {
                field.kind = OptionField::Kind::Choice;
                field.choices.clear();
                for (const auto& choice : device.stringChoices(d->name))
                    field.choices << QString::fromStdString(choice);
                const auto current = device.getString(index);
                field.value = QString::fromStdString(current.value_or(""));
                shown = current.has_value() && !field.choices.isEmpty();
            } else if (d->constraint_type == SANE_CONSTRAINT_NONE) {
                // Free text, such as the file a device reads its pages from.
                field.kind = OptionField::Kind::Text;
                // Counted in bytes: an option of size 256 takes up to 255 bytes of text.
                field.max = d->size - 1; // the value's closing zero byte
                const auto current = device.getString(index);
                field.value = QString::fromStdString(current.value_or(""));
                // A size of 1 leaves room for the closing zero alone, so there would be nothing to
                // type.
                shown = current.has_value() && field.max > 0;
            }
            break;
        default: break;
        }
        if (shown)
            fields.push_back(std::move(field));
    }
    return fields;
}

bool ApplyOption(SaneDevice& device, const OptionField& field, const QVariant& value)
{
    switch (field.kind) {
    case OptionField::Kind::Toggle: return device.setNumber(field.index, value.toBool() ? 1 : 0);
    case OptionField::Kind::Integer:
    case OptionField::Kind::Decimal: return device.setNumber(field.index, value.toDouble());
    // The device refuses a text its buffer cannot hold (the field counts characters, the buffer bytes).
    case OptionField::Kind::Text: return device.setString(field.index, value.toString().toStdString());
    case OptionField::Kind::Choice: {
        // Choices come from string lists and number lists alike, and the field does not record
        // which; the option's type decides how the text is sent.
        const SANE_Option_Descriptor* d = device.descriptor(field.index);
        if (d && d->type == SANE_TYPE_STRING)
            return device.setString(field.index, value.toString().toStdString());
        return device.setNumber(field.index, value.toString().toDouble());
    }
    }
    return false;
}

// Counts UTF-8 bytes, the form in which ApplyOption() hands text on: "für" has three characters
// but four bytes.
qsizetype TextOptionBytes(const QVariant& value)
{
    return value.toString().toUtf8().size();
}

bool TextFitsOption(const OptionField& field, const QVariant& value)
{
    // Other kinds always fit, as their max is not a text length. With a max of 4, "für" fits and
    // "fürs", at five bytes, does not.
    return field.kind != OptionField::Kind::Text || double(TextOptionBytes(value)) <= field.max;
}

} // namespace platform::acquira

/*
 * Wraps one open SANE handle and turns its options into strings and doubles. Access by name goes
 * through find() to an index, and the overloads taking an index check the option's descriptor
 * before they ask the device. Numbers pass through fromWord() and toWord(), and setNumber() first
 * moves them to a value the option allows with NearestAllowed(). The handle has a single owner:
 * moving empties the source, and close() does nothing on an empty object. Failures come back as an
 * empty optional, an empty list, false, 0 or -1, not as exceptions of this class.
 */
#include "platform/acquira/SaneDevice.h"

#include "platform/acquira/Logging.h"
#include "platform/acquira/SaneApi.h"
#include "platform/foundation/TerminationSignals.h"

#include <cmath>
#include <cstring>
#include <sane/sane.h>
#include <sane/saneopts.h>

namespace platform::acquira {

namespace {

SANE_Handle asHandle(void* handle)
{
    return static_cast<SANE_Handle>(handle);
}

double fromWord(SANE_Value_Type type, SANE_Word word)
{
    // Fixed-point words carry 16 fractional bits, so the word 98304 reads as 1.5; integers and
    // booleans are taken as they are.
    return type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : static_cast<double>(word);
}

SANE_Word toWord(SANE_Value_Type type, double value)
{
    if (type == SANE_TYPE_FIXED)
        return SANE_FIX(value);
    // Rounds instead of cutting off, so that 299.9999 becomes 300 and not 299.
    return static_cast<SANE_Word>(std::lround(value));
}

bool isNumeric(const SANE_Option_Descriptor* d)
{
    return d->type == SANE_TYPE_INT || d->type == SANE_TYPE_FIXED || d->type == SANE_TYPE_BOOL;
}

} // namespace

// A list, when there is one, decides alone; min, max and quant count only for a range.
double NearestAllowed(const NumberConstraint& constraint, double value)
{
    if (!constraint.values.empty()) {
        double best = constraint.values.front();
        for (double candidate : constraint.values) {
            // The strict comparison keeps the earlier entry on a tie: for 150 in the list 100, 200
            // the answer is 100.
            if (std::fabs(candidate - value) < std::fabs(best - value))
                best = candidate;
        }
        return best;
    }
    double clamped = std::fmax(constraint.min, std::fmin(constraint.max, value));
    if (constraint.quant > 0) {
        // Steps are counted from min, not from zero: with min 1 and quant 4, the value 8 lies 1.75
        // steps up, rounds to 2 and gives 9.
        clamped = constraint.min + std::round((clamped - constraint.min) / constraint.quant) * constraint.quant;
        // Rounding up can pass a maximum that is not on a step. With min 0, max 10 and quant 4,
        // the value 10 rounds to 12 and is taken back to 8.
        if (clamped > constraint.max)
            clamped -= constraint.quant;
    }
    return clamped;
}

std::optional<SaneDevice> SaneDevice::open(const std::string& name, int* result)
{
    SANE_Handle handle = nullptr;
    // Kept as a number: a backend may answer a value outside the enumeration.
    const int status = Sane().open(name.c_str(), &handle);
    // A good status without a handle counts as a failure, since a null handle marks an empty
    // object here.
    if (status == SANE_STATUS_GOOD && handle) {
        if (result)
            *result = 0;
        return SaneDevice(handle, name);
    }
    qCWarning(lcAcquira) << "cannot open scanner" << name.c_str() << ": status" << status;
    if (result) {
        switch (status) {
        case SANE_STATUS_DEVICE_BUSY: *result = 1; break;
        case SANE_STATUS_INVAL:
        case SANE_STATUS_IO_ERROR:
        // Reached only when the status was good but no handle came with it.
        case SANE_STATUS_GOOD: *result = 3; break;
        default: *result = 2; break;
        }
    }
    return std::nullopt;
}

SaneDevice::SaneDevice(void* handle, std::string name)
    : m_handle(handle)
    , m_name(std::move(name))
{
}

SaneDevice::SaneDevice(SaneDevice&& other) noexcept
    : m_handle(other.m_handle)
    , m_name(std::move(other.m_name))
{
    // Without this both objects would close the same handle.
    other.m_handle = nullptr;
}

SaneDevice& SaneDevice::operator=(SaneDevice&& other) noexcept
{
    // On self-assignment close() would end the very handle that is to be kept.
    if (this != &other) {
        // The device held so far has to be closed before its handle is overwritten, or nothing
        // could close it any more.
        close();
        m_handle = other.m_handle;
        m_name = std::move(other.m_name);
        other.m_handle = nullptr;
    }
    return *this;
}

SaneDevice::~SaneDevice()
{
    close();
}

void SaneDevice::close()
{
    if (m_handle) {
        Sane().close(asHandle(m_handle));
        // Closing ends a reader still running, which may have put SIGTERM's default back.
        KeepTerminationHandler();
        // Makes a second call harmless, such as the destructor's after an earlier close.
        m_handle = nullptr;
    }
}

int SaneDevice::optionCount() const
{
    // Option 0 of every SANE device holds the number of options, itself included, so the real
    // options run from 1 to count - 1. A failed read gives 0, which leaves loops over the options
    // nothing to do.
    SANE_Int count = 0;
    if (Sane().controlOption(asHandle(m_handle), 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return 0;
    return count;
}

const SANE_Option_Descriptor* SaneDevice::descriptor(int index) const
{
    return Sane().getOptionDescriptor(asHandle(m_handle), index);
}

int SaneDevice::find(const std::string& name) const
{
    const int count = optionCount();
    for (int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* d = descriptor(i);
        // Inactive options are passed over. The search runs anew for each access by name, because
        // setting one option can switch others on or off.
        if (d && d->name && name == d->name && SANE_OPTION_IS_ACTIVE(d->cap))
            return i;
    }
    return -1;
}

bool SaneDevice::isSettable(int index) const
{
    const SANE_Option_Descriptor* d = descriptor(index);
    return d && SANE_OPTION_IS_ACTIVE(d->cap) && SANE_OPTION_IS_SETTABLE(d->cap);
}

std::vector<std::string> SaneDevice::stringChoices(const std::string& name) const
{
    std::vector<std::string> choices;
    const int index = find(name);
    if (index < 0)
        return choices;
    // Needs no null check: find() answers only an index whose descriptor it has just seen.
    const SANE_Option_Descriptor* d = descriptor(index);
    if (d->type != SANE_TYPE_STRING || d->constraint_type != SANE_CONSTRAINT_STRING_LIST)
        return choices;
    // The list has no count; a null pointer ends it.
    for (const SANE_String_Const* item = d->constraint.string_list; item && *item; ++item)
        choices.emplace_back(*item);
    return choices;
}

std::optional<NumberConstraint> SaneDevice::numberConstraint(const std::string& name) const
{
    return numberConstraint(find(name));
}

std::optional<NumberConstraint> SaneDevice::numberConstraint(int index) const
{
    // Also catches the -1 that find() gives for an unknown name.
    if (index < 0)
        return std::nullopt;
    const SANE_Option_Descriptor* d = descriptor(index);
    if (!d || (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED))
        return std::nullopt;
    NumberConstraint constraint;
    if (d->constraint_type == SANE_CONSTRAINT_RANGE && d->constraint.range) {
        constraint.min = fromWord(d->type, d->constraint.range->min);
        constraint.max = fromWord(d->type, d->constraint.range->max);
        constraint.quant = fromWord(d->type, d->constraint.range->quant);
    } else if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list) {
        // The first word is the number of values that follow: 3, 75, 150, 300 stands for the three
        // values 75, 150 and 300.
        const SANE_Int count = d->constraint.word_list[0];
        for (SANE_Int i = 1; i <= count; ++i)
            constraint.values.push_back(fromWord(d->type, d->constraint.word_list[i]));
        if (constraint.values.empty())
            return std::nullopt;
        // The list need not be sorted, so its limits are searched for and not read off its ends.
        constraint.min = constraint.values.front();
        constraint.max = constraint.values.front();
        for (double v : constraint.values) {
            constraint.min = std::fmin(constraint.min, v);
            constraint.max = std::fmax(constraint.max, v);
        }
    } else {
        return std::nullopt;
    }
    return constraint;
}

std::optional<std::string> SaneDevice::getString(const std::string& name) const
{
    return getString(find(name));
}

std::optional<std::string> SaneDevice::getString(int index) const
{
    if (index < 0)
        return std::nullopt;
    const SANE_Option_Descriptor* d = descriptor(index);
    if (!d || d->type != SANE_TYPE_STRING || d->size <= 0)
        return std::nullopt;
    // One byte more than the option's size, so that a zero ends the text even when the device
    // fills the whole buffer.
    std::string value(static_cast<std::size_t>(d->size) + 1, '\0');
    if (Sane().controlOption(asHandle(m_handle), index, SANE_ACTION_GET_VALUE, value.data(), nullptr) !=
        SANE_STATUS_GOOD)
        return std::nullopt;
    // Cuts the string at the first zero byte; otherwise the padding would count as part of the
    // value.
    value.resize(std::strlen(value.c_str()));
    return value;
}

std::optional<double> SaneDevice::getNumber(const std::string& name) const
{
    return getNumber(find(name));
}

std::optional<double> SaneDevice::getNumber(int index) const
{
    if (index < 0)
        return std::nullopt;
    const SANE_Option_Descriptor* d = descriptor(index);
    // The size is in bytes. Requiring at least one word guarantees that words.front() exists
    // below.
    if (!d || !isNumeric(d) || d->size < static_cast<SANE_Int>(sizeof(SANE_Word)))
        return std::nullopt;
    // Array options answer all their words; the first one is the value shown.
    std::vector<SANE_Word> words(static_cast<std::size_t>(d->size) / sizeof(SANE_Word));
    if (Sane().controlOption(asHandle(m_handle), index, SANE_ACTION_GET_VALUE, words.data(), nullptr) !=
        SANE_STATUS_GOOD)
        return std::nullopt;
    return fromWord(d->type, words.front());
}

bool SaneDevice::setString(const std::string& name, const std::string& value)
{
    return setString(find(name), value);
}

bool SaneDevice::setString(int index, const std::string& value)
{
    if (index < 0 || !isSettable(index))
        return false;
    // isSettable() has already made sure that the descriptor is not null.
    const SANE_Option_Descriptor* d = descriptor(index);
    if (d->type != SANE_TYPE_STRING || d->size <= 0)
        return false;
    // The device copies the value into a buffer of the option's size: a value
    // that does not fit with its terminator is refused here.
    if (value.size() + 1 > static_cast<std::size_t>(d->size))
        return false;
    std::string buffer = value;
    // The device gets a buffer of the option's full size, with zeros after the text.
    buffer.resize(static_cast<std::size_t>(d->size), '\0');
    const SANE_Status status =
        Sane().controlOption(asHandle(m_handle), index, SANE_ACTION_SET_VALUE, buffer.data(), nullptr);
    if (status != SANE_STATUS_GOOD) {
        qCDebug(lcAcquira) << "option" << d->name << "refused" << value.c_str() << ":" << Sane().strstatus(status);
        return false;
    }
    return true;
}

bool SaneDevice::setNumber(const std::string& name, double value)
{
    return setNumber(find(name), value);
}

bool SaneDevice::setNumber(int index, double value)
{
    if (index < 0 || !isSettable(index))
        return false;
    const SANE_Option_Descriptor* d = descriptor(index);
    if (!isNumeric(d))
        return false;
    if (d->type == SANE_TYPE_BOOL) {
        // Any value other than zero becomes 1, the only true value SANE knows.
        value = value != 0 ? 1 : 0;
    } else if (const auto constraint = numberConstraint(index)) {
        // An option with neither a range nor a list skips this and gets the value as given.
        value = NearestAllowed(*constraint, value);
    }
    // An array option gets the same value in all its words: a size of 12 bytes makes three words
    // of 4 bytes. The lower limit of one keeps the buffer from being empty.
    const std::size_t count = std::max<std::size_t>(1, static_cast<std::size_t>(d->size) / sizeof(SANE_Word));
    std::vector<SANE_Word> words(count, toWord(d->type, value));
    const SANE_Status status =
        Sane().controlOption(asHandle(m_handle), index, SANE_ACTION_SET_VALUE, words.data(), nullptr);
    if (status != SANE_STATUS_GOOD) {
        qCDebug(lcAcquira) << "option" << d->name << "refused" << value << ":" << Sane().strstatus(status);
        return false;
    }
    return true;
}

} // namespace platform::acquira

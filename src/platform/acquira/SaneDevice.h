#pragma once

#include "platform/classic/ResultCodes.h"

#include <optional>
#include <string>
#include <vector>

#include <sane/sane.h>

namespace platform::acquira {

// Allowed values of a numeric option: a range, or a list of values.
struct NumberConstraint {
    double min = 0;
    double max = 0;
    double quant = 0; // 0: any value in the range
    std::vector<double> values; // a list instead of a range when not empty
};

// One open SANE device and typed access to its options by name. Setting a
// number picks the nearest value the device allows. Used from one thread at a
// time: the GUI thread between passes, the pass's worker during a pass.
class SaneDevice {
public:
    // Opens `name` ("" opens the first device). On failure `result` receives
    // the open answer of the scanner object: 1 busy, 3 no such device or an
    // I/O failure, 2 anything else.
    static std::optional<SaneDevice> open(const std::string& name, int* result);

    SaneDevice(SaneDevice&& other) noexcept;
    SaneDevice& operator=(SaneDevice&& other) noexcept;
    SaneDevice(const SaneDevice&) = delete;
    SaneDevice& operator=(const SaneDevice&) = delete;
    ~SaneDevice();

    void* handle() const { return m_handle; }
    const std::string& name() const { return m_name; }

    int optionCount() const;
    const SANE_Option_Descriptor* descriptor(int index) const;
    // Index of an active option called `name`, or -1.
    int find(const std::string& name) const;
    bool has(const std::string& name) const { return find(name) >= 0; }
    bool isSettable(int index) const;

    std::vector<std::string> stringChoices(const std::string& name) const;
    std::optional<NumberConstraint> numberConstraint(const std::string& name) const;
    std::optional<NumberConstraint> numberConstraint(int index) const;

    std::optional<std::string> getString(const std::string& name) const;
    std::optional<double> getNumber(const std::string& name) const;
    std::optional<double> getNumber(int index) const;
    std::optional<std::string> getString(int index) const;

    bool setString(const std::string& name, const std::string& value);
    bool setString(int index, const std::string& value);
    // Sets the nearest allowed value; answers false when the option is
    // missing, inactive or refuses the value.
    bool setNumber(const std::string& name, double value);
    bool setNumber(int index, double value);

private:
    SaneDevice(void* handle, std::string name);
    void close();

    void* m_handle = nullptr;
    std::string m_name;
};

// The nearest value that `constraint` allows.
double NearestAllowed(const NumberConstraint& constraint, double value);

} // namespace platform::acquira

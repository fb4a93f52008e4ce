#pragma once

#include <string>

namespace Vantor::Ad {

// The root of the ad slot classes; its class name prefixes their log lines.
class AdClass {
public:
    virtual ~AdClass() = default;
    virtual std::string ClassName() const = 0;
};

}  // namespace Vantor::Ad

/*
 * Renders one event argument as text by dispatching on the kind its variant holds; the text serves
 * log lines, error messages and values the sinks take as strings.
 */
#include "src/toolkits/analytics/AnalyticsArg.h"

#include <fmt/format.h>

namespace Vantor::Toolkits {

std::string AnalyticsArg::ToText() const {
    struct Visitor {
        std::string operator()(std::nullptr_t) const { return {}; }
        std::string operator()(int32_t v) const { return fmt::format("{}", v); }
        std::string operator()(int64_t v) const { return fmt::format("{}", v); }
        std::string operator()(float v) const { return fmt::format("{}", v); }
        std::string operator()(double v) const { return fmt::format("{}", v); }
        std::string operator()(const std::string& v) const { return v; }
        // Booleans also land here, carried as "True" or "False", never as 1 or 0.
        std::string operator()(const OtherValue& v) const { return v.text; }
    };
    return std::visit(Visitor{}, value_);
}

}  // namespace Vantor::Toolkits

/*
 * Turns a compiler type name into dotted form.
 */
#include "src/framework/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace FrameWork {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // The demangled buffer comes from malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // If demangling fails the raw name is used, still unique enough to name an object.
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) {
        name.replace(at, 2, ".");
    }
    return name;
}

}  // namespace FrameWork

/*
 * Numbers objects from an atomic counter, so threads never share an id.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : alive_(std::make_shared<const char>(0)), id_(g_nextId++) {}

}  // namespace engine

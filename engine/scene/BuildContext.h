#pragma once
// While a template or scene is built, the object references read from it are collected here
// and resolved against the finished tree. Internal to engine/scene.
#include <vector>

namespace engine {
class ObjectRef;
namespace detail {
struct BuildContext {
    std::vector<ObjectRef*> refs;
    BuildContext* outer = nullptr;
    static BuildContext*& Current();
};
}  // namespace detail
}  // namespace engine

#include "engine/physics/Physics.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {
namespace {
// Registers T and runs its CheckAuthored after every read, so bad values never reach Bullet.
template <class T>
void RegisterChecked(const char* name) {
    TypeInfo& info = TypeRegistry::Register<T>(name);
    info.read = [read = info.read](Component& c, const Json& j, ReadContext& ctx) {
        read(c, j, ctx);
        static_cast<T&>(c).CheckAuthored(ctx);
    };
}
}  // namespace

void RegisterPhysicsTypes() {
    RegisterChecked<Rigidbody>("Rigidbody");
    RegisterChecked<SphereCollider>("SphereCollider");
    RegisterChecked<BoxCollider>("BoxCollider");
    RegisterChecked<CapsuleCollider>("CapsuleCollider");
    RegisterChecked<MeshCollider>("MeshCollider");
    RegisterChecked<ConfigurableJoint>("ConfigurableJoint");
    RegisterChecked<FixedJoint>("FixedJoint");
}

}  // namespace engine

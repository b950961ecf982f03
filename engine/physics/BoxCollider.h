#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A box centred on `center`. A depth (size z) of 0 stands for the plane depth.
class BoxCollider : public Collider {
public:
    /// Metres; x and y > 0, z >= 0.
    Vec3 size() const { return size_; }
    void SetSize(const Vec3& metres);

    static void Fields(FieldList<BoxCollider>& f);
    void CheckAuthored(ReadContext& ctx) const override;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
    Bounds ShapeBounds(const detail::ScaledPose& pose) const override;

private:
    Vec3 HalfExtents(const Vec3& scale) const;
    Vec3 size_{1, 1, 1};
};

}  // namespace engine

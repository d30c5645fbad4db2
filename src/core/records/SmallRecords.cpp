#include "core/records/SmallRecords.h"

namespace PavroKit {

ENGINE_DESCRIBE(EngineMessagesBool) {
    ENGINE_FIELD(Creation);
    ENGINE_FIELD(FirstFrame);
    ENGINE_FIELD(Frame);
    ENGINE_FIELD(LateFrame);
    ENGINE_FIELD(PhysicsStep);
}

ENGINE_DESCRIBE(DirectionalBool) {
    ENGINE_FIELD(left);
    ENGINE_FIELD(right);
    ENGINE_FIELD(top);
    ENGINE_FIELD(bottom);
}

ENGINE_DESCRIBE(TilesGroup) {
    ENGINE_FIELD(additionalTiles);
}

ENGINE_DESCRIBE(CameraShakeProperties) {
    ENGINE_FIELD(PositionDisplacement);
    ENGINE_FIELD(RotationDisplacement);
    ENGINE_FIELD(Duration);
}

ENGINE_DESCRIBE(IntContainer) {
    ENGINE_FIELD(IntValue);
}

}

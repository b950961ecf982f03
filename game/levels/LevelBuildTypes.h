#pragma once
// The level builder's build kinds, apart from the builder so the game hub can name them
// without including it (the builder includes the hub). LevelBuilder derives from this, so the
// kinds read as LevelBuilder::LevelBuildType.
#include "engine/base/EnumNames.h"

struct LevelBuildTypes {
    enum class LevelBuildType { gameStart = 0, normal = 1, editor = 2 };
};

template <>
struct engine::EnumNames<LevelBuildTypes::LevelBuildType> {
    using T = LevelBuildTypes::LevelBuildType;
    static constexpr EnumName<T> names[] = {{T::gameStart, "gameStart"}, {T::normal, "normal"}, {T::editor, "editor"}};
};

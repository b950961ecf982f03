#include <gtest/gtest.h>

#include <cmath>

#include "FighterWorld.h"
#include "engine/scene/Object.h"

using namespace engine;

namespace {
struct Dash {
    int team;
    int forward;
    float turn;  // degrees about the view axis
};
class DashEffect : public ::testing::TestWithParam<Dash> {};
}  // namespace

// The streaks trail behind the dash, so a fighter facing left has them turned the other way.
TEST_P(DashEffect, TurnsWithTheDashAndTheFacing) {
    fighter_world::FighterWorld arena;
    HumanidController* fighter = arena.Spawn(GetParam().team, 0);
    arena.Frames(1);
    fighter->DoDashEffect(GetParam().forward);
    Object* effect = arena.world->Find("Dash Effect");
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(std::remainder(effect->transform().localEulerAngles().z - GetParam().turn, 360.f), 0, 0.01f);
    EXPECT_NEAR(effect->transform().position().x, fighter->root->position().x, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Dashes, DashEffect,
                         ::testing::Values(Dash{1, 1, -90}, Dash{1, 0, 90}, Dash{2, 1, 90}, Dash{2, 0, -90}));

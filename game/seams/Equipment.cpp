/*
 * Plays the bat's impact sound through the world's audio system; without that system the hit stays
 * silent.
 */
#include "game/seams/Equipment.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

void Bat::Hit(engine::Collider*, float volumePercent) {
    if (auto* audio = object().world().GetSystem<engine::AudioSystem>()) audio->Play("Metal Bat Impact", volumePercent);
}

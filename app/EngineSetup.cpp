/*
 * Prepares what a World needs before its first scene: content types, project tables and engine
 * systems. AddEngineSystems feeds earlier systems into later ones: the settings shape the
 * services, and the input system is handed to the ad screen and the pointer route. A ContentError
 * in the layer tables makes LoadProjectTables return false, while one from the physics file or the
 * locale is reported and setup goes on.
 */
#include "EngineSetup.h"

#include <cstdio>

#include "engine/anim/AnimSystem.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/graph/GraphSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/locale/Locale.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sorting.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdScreen.h"
#include "engine/sdk/AdService.h"
#include "engine/sdk/Services.h"
#include "engine/sdk/console/Console.h"
#include "engine/sdk/console/ConsoleOverlay.h"
#include "engine/settings/Settings.h"
#include "engine/store/SaveStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/core/RegisterCoreTypes.h"

using namespace engine;

namespace {
// These paths are relative to the content root. The layers file is loaded without asking whether
// it exists; the other two are optional and skipped when absent.
constexpr const char* kLayersFile = "project/layers.json";
constexpr const char* kSortingLayersFile = "project/sorting_layers.json";
constexpr const char* kPhysicsFile = "project/physics.json";
// The offscreen target headless screenshots draw into.
constexpr int kOffscreenWidth = 1280, kOffscreenHeight = 720;

// Gives a default-constructed definition when the file is absent or raises a ContentError, so
// PhysicsWorld can be added in either case.
PhysicsWorldDef ReadPhysicsDef() {
    if (!Assets::Exists(kPhysicsFile)) return {};
    try {
        return ReadRecord<PhysicsWorldDef>(Assets::LoadJson(kPhysicsFile), kPhysicsFile);
    } catch (const ContentError& e) {
        Assets::ReportError(e);
        return {};
    }
}

// The Locale is already part of the world when this runs, so a ContentError leaves it in place
// instead of ending the setup.
void LoadLocale(Locale& locale) {
    try {
        locale.Load();
    } catch (const ContentError& e) {
        Assets::ReportError(e);
    }
}

// Pointers reach the UI through the input module, so keys, touches and the mouse share one
// path and one focus rule. Window pixels (top-left origin) become screen pixels for the UI.
// The ad screen lies over the UI, so it is offered each pointer first: a press on an ad or
// the debugger panel must never reach the game behind it.
void RoutePointersToUi(World& world, InputSystem& input) {
    // The systems are looked up again for each pointer. Without a window, as in a headless run,
    // the pointer is dropped; without an ad screen it goes straight to the UI.
    input.AddPointerListener([&world](const PointerInput& e) {
        auto* ui = world.GetSystem<UiSystem>();
        auto* render = world.GetSystem<RenderSystem>();
        if (!ui || !render || !render->window()) return;
        Vec2 at = render->window()->ToScreenPixels(e.position);
        Vec2 screen = render->screenSize();
        auto* ads = world.GetSystem<AdScreen>();
        // The ad screen takes y measured from the opposite edge to the UI's: on a screen 720
        // pixels high, an `at.y` of 700 reaches it as 20. When it returns true it has taken the
        // pointer, and the UI is not told.
        if (ads && ads->TakePointer(e.kind, e.pointerId, {at.x, screen.y - at.y}, screen)) return;
        switch (e.kind) {
            case PointerInput::Kind::Down: ui->PointerDown(e.pointerId, at); break;
            case PointerInput::Kind::Move: ui->PointerMove(e.pointerId, at); break;
            // A cancelled pointer is passed on as a release, since otherwise the UI would not hear
            // that it is gone.
            case PointerInput::Kind::Up:
            case PointerInput::Kind::Cancel: ui->PointerUp(e.pointerId, at); break;
        }
    });
}
}  // namespace

void RegisterContentTypes() {
    RegisterPhysicsTypes();
    RegisterAnimTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterGraphTypes();
    RegisterCoreTypes();
}

bool LoadProjectTables() {
    try {
        Layers::Load(Assets::LoadJson(kLayersFile), kLayersFile);
        if (Assets::Exists(kSortingLayersFile))
            SortingLayers::Load(Assets::LoadJson(kSortingLayersFile), kSortingLayersFile);
        return true;
    } catch (const ContentError& e) {
        std::fprintf(stderr, "fighter: %s\n", e.what());
        return false;
    }
}

void AddEngineSystems(World& world, const EngineSetup& setup) {
    // Settings are added and filled first because ServicesFromSettings reads them below.
    Settings& settings = world.AddSystem<Settings>();
    settings.LoadFile(Settings::DefaultFile());
    InputSystem& input = world.AddSystem<InputSystem>(world);
    AddServices(world, ServicesFromSettings(settings, setup.dataDir));
    world.AddSystem<SaveStore>(setup.dataDir);
    LoadLocale(world.AddSystem<Locale>());
    world.AddSystem<PhysicsWorld>(ReadPhysicsDef());
    world.AddSystem<TweenSystem>();
    world.AddSystem<GraphSystem>();
    world.AddSystem<AnimSystem>();
    // A headless run leaves this null, so no SDL audio backend is built. The AudioSystem is still
    // added and loads its content in both modes.
    std::unique_ptr<AudioBackend> sound;
    if (!setup.headless) sound = std::make_unique<SdlAudioBackend>();
    world.AddSystem<AudioSystem>(std::move(sound)).LoadContent();
    RenderSystem& render = world.AddSystem<RenderSystem>(world);
    if (setup.headless) render.UseOffscreen(kOffscreenWidth, kOffscreenHeight);
    world.AddSystem<UiSystem>(world);
    // The ad screen and the console overlay exist only where the service behind them does, so code
    // that asks the world for either must accept null, as the pointer listener does.
    if (auto* ads = world.GetSystem<AdService>()) world.AddSystem<AdScreen>(*ads, &input);
    if (auto* console = world.GetSystem<Console>()) world.AddSystem<ConsoleOverlay>(*console);
    RoutePointersToUi(world, input);
}

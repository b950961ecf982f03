/*
 * Fills the engine's registries with everything the game's screens are built from, in one call
 * that keeps no state of its own. The toolkit's render, UI and SDK types are entered first, then
 * the game's own components, each under a string name, and last the graph tasks, which live in a
 * separate registry.
 */
#include "game/ui/RegisterUiGameTypes.h"

#include "engine/graph/TaskRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/sdk/ClipPlayer.h"
#include "engine/ui/UiTypes.h"
#include "game/ui/AltTransform.h"
#include "game/ui/BackKey.h"
#include "game/ui/BackgroundText.h"
#include "game/ui/ClipPlayerPanelScaler.h"
#include "game/ui/ControlCustomizer.h"
#include "game/ui/CustomizableButton.h"
#include "game/ui/CustomizableButtonInGame.h"
#include "game/ui/Dotdotdot.h"
#include "game/ui/FightButtonInput.h"
#include "game/ui/GameplayHud.h"
#include "game/ui/HowToPlay.h"
#include "game/ui/LevelIcon.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/MainMenuTab.h"
#include "game/ui/Settings.h"
#include "game/ui/SinglePlayerSkrimInputButton.h"
#include "game/ui/SkrimButton.h"
#include "game/ui/SliderHandler.h"
#include "game/ui/Tracker.h"
#include "game/ui/TweenGroup.h"
#include "game/ui/UIText.h"
#include "game/ui/UiGraphTasks.h"
#include "game/ui/UiManager.h"
#include "game/ui/VSSettingsMaster.h"

// A new screen component needs both its header included above and a line here; declaring the class
// alone gives it no entry under a name.
void RegisterUiGameTypes() {
    // The screens are made of these; registering again only replaces the same entries.
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    engine::RegisterSdkTypes();  // the win menu's clip player
    using engine::TypeRegistry;
    // The string is the entry's key and is independent of the C++ identifier. Renaming a class in
    // code does not change it, so anything that refers to the type by name depends on the string
    // staying as it is.
    TypeRegistry::Register<UiManager>("UiManager");
    TypeRegistry::Register<TweenGroup>("TweenGroup");
    TypeRegistry::Register<QuorButton>("QuorButton");
    TypeRegistry::Register<SkrimButton>("SkrimButton");
    TypeRegistry::Register<VSSettingsMaster>("VSSettingsMaster");
    TypeRegistry::Register<BackKey>("BackKey");
    // Base and derived buttons are entered separately, because each call names one class. The
    // derived class takes over its base's fields through Inherit in its own Fields, not through
    // the order of these lines.
    TypeRegistry::Register<SkrimInputButton>("SkrimInputButton");
    TypeRegistry::Register<SinglePlayerSkrimInputButton>("SinglePlayerSkrimInputButton");
    TypeRegistry::Register<SliderHandler>("SliderHandler");
    TypeRegistry::Register<FightButtonInput>("FightButtonInput");
    TypeRegistry::Register<GameplayHud>("GameplayHud");
    TypeRegistry::Register<HowToPlay>("HowToPlay");
    TypeRegistry::Register<UIText>("UIText");
    TypeRegistry::Register<Dotdotdot>("Dotdotdot");
    TypeRegistry::Register<AltTransform>("AltTransform");
    TypeRegistry::Register<BackgroundText>("BackgroundText");
    TypeRegistry::Register<LocalizedText>("LocalizedText");
    TypeRegistry::Register<MainMenuTab>("MainMenuTab");
    TypeRegistry::Register<Settings>("Settings");
    TypeRegistry::Register<Tracker>("Tracker");
    TypeRegistry::Register<LevelIcon>("LevelIcon");
    TypeRegistry::Register<ClipPlayerPanelScaler>("ClipPlayerPanelScaler");
    TypeRegistry::Register<ControlCustomizer>("ControlCustomizer");
    TypeRegistry::Register<CustomizableButton>("CustomizableButton");
    TypeRegistry::Register<CustomizableButtonInGame>("CustomizableButtonInGame");
    // Tasks go to TaskRegistry rather than TypeRegistry, so a graph task added among the
    // components above would land in the wrong table.
    engine::TaskRegistry::Register<UiAction>("UiAction");
    engine::TaskRegistry::Register<PauseControl>("PauseControl");
    engine::TaskRegistry::Register<IsInTransitionToStateAndIsInTransition>("IsInTransitionToStateAndIsInTransition");
}

// The replay of a two-player fight's deciding round: recorded while the round runs, kept when
// it is scored, looped on the win menu, and on Share exported as a GIF, uploaded to the
// GIF-hosting service and its link shared. Exports and uploads run on workers; their results
// come back on the main thread and are dropped once the clip was disposed or the win menu left.
#include <cmath>

#include "engine/base/Log.h"
#include "engine/locale/Format.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/sdk/ClipPlayer.h"
#include "engine/sdk/GifExporter.h"
#include "engine/sdk/GifUploader.h"
#include "engine/sdk/MobileServices.h"
#include "engine/sdk/ScreenRecorder.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/ui/Translate.h"
#include "game/ui/UiManager.h"

using namespace engine;

namespace {
constexpr const char* kLog = "GameManager";
constexpr const char* kGifFileName = "thwackle_fighter";
constexpr int kGifLoopCount = 0;  // loops for ever
constexpr int kGifQuality = 80;
constexpr const char* kGifTags = "Thwackle Fighter, fight, knockout";
// Settings of the GIF-hosting account and the product page the clips link back to.
constexpr const char* kUploadEndpointSetting = "gifUploadEndpoint";
constexpr const char* kLinkHostSetting = "gifLinkHost";
constexpr const char* kUserNameSetting = "gifUserName";
constexpr const char* kDefaultUserName = "Drovel";
constexpr const char* kApiKeySetting = "gifApiKey";
constexpr const char* kProductPageSetting = "productPageUrl";

void SetLabel(const ObjectRef& label, const std::string& text) {
    if (auto* t = label.Get<Text>()) t->SetText(text);
}
}  // namespace

// Wraps a member step into a callback for the exporter or uploader. The checks run when the
// callback fires, not when it is made, so a result that was wanted at the start can still be
// turned away at the end. The step itself needs no guard of its own.
template <class F>
auto GameManager::WhileShareWanted(F step) {
    // The generation is copied now, while the manager is held by a handle that can come back
    // empty. If the copy is 4 and DisposeClip then raises the counter to 5, the result no longer
    // matches and goes no further.
    return [generation = shareGeneration_, self = Handle<GameManager>(this), step](auto&&... args) {
        GameManager* me = self.Get();
        // While exporting or uploading the win menu's only transitions are the ones leaving it.
        UiManager* ui = UiManager::i.Get();
        // A menu that is still active but already in transition counts as left, so a late result
        // cannot change its buttons on the way out.
        bool onWinMenu = me && me->currentState == GameStates::FightEnd && ui && !ui->inTransition && ui->Child("Win Menu") &&
                         ui->Child("Win Menu")->activeInHierarchy();
        if (!me || me->shareGeneration_ != generation || !onWinMenu) {
            LogInfo(kLog, "a GIF export or upload result came after the win menu moved on; dropped");
            return;
        }
        // The arguments are passed on as lvalues, which is why the steps can take them as auto&.
        step(*me, args...);
    };
}

ScreenRecorder* GameManager::recorder() const { return object().world().GetSystem<ScreenRecorder>(); }

// The counter goes up even when there is no clip, so calling this is enough to cut off whatever
// export or upload is still running. The link is cleared with the clip, otherwise ShareGifUrl
// could share the link of an earlier fight.
void GameManager::DisposeClip() {
    ++shareGeneration_;
    latestClipUploadUrl.clear();
    // Resetting the pointer after Dispose keeps a second call from disposing the same clip again
    // and makes PlayLatestClip do nothing.
    if (latestClip) {
        latestClip->Dispose();
        latestClip.reset();
    }
    if (auto* player = clipPlayer.Get<ClipPlayer>()) player->ShowSprite(clipPlayerDefaultTex);
}

// The earlier clip goes first, so at most one fight's clip is held, and results still due for it
// are dropped.
void GameManager::StartRecordingDecidingRound() {
    DisposeClip();
    if (ScreenRecorder* r = recorder()) r->StartRecording();
}

// If nothing is being recorded, latestClip stays as it was.
void GameManager::StopRecordingKeepClip() {
    ScreenRecorder* r = recorder();
    if (r && r->IsRecording()) latestClip = r->StopRecording();
}

// DisposeClip runs whether or not a recording was under way, so a clip kept earlier goes too.
void GameManager::StopRecordingAndDisposeClip() {
    if (ScreenRecorder* r = recorder(); r && r->IsRecording()) r->StopRecording();
    DisposeClip();
}

void GameManager::PlayLatestClip() {
    auto* player = clipPlayer.Get<ClipPlayer>();
    if (player && latestClip) player->Play(latestClip, 0, true);
}

// The three callbacks are wrapped in the same call and so carry the same generation: they all stay
// valid or all lapse together. A missing exporter takes the same failure path as a failed export,
// but at once and without the guard.
void GameManager::ExportMyGif() {
    auto* exporter = object().world().GetSystem<GifExporter>();
    if (!exporter) return OnGifExportFailed("there is no GIF exporter");
    GifExportDef def{kGifFileName, {kGifLoopCount, kGifQuality}, WorkerThreads::Priority::Normal};
    exporter->ExportGif(latestClip, def,
                        {WhileShareWanted([](GameManager& g, auto& clip, float p) { g.OnGifExportProgress(clip, p); }),
                         WhileShareWanted([](GameManager& g, auto& clip, auto& path) { g.OnGifExportCompleted(clip, path); }),
                         WhileShareWanted([](GameManager& g, auto&, auto& error) { g.OnGifExportFailed(error); })});
}

void GameManager::OnGifExportProgress(const std::shared_ptr<GifClip>&, float progress) {
    SetLabel(exportingText, Translate("GIF sharing/Exporting") + ": " + Format("{0:P0}", {progress}));
}

void GameManager::OnGifExportCompleted(const std::shared_ptr<GifClip>&, const std::string& path) {
    LogInfo(kLog, "A GIF image has been created at " + path);
    const auto* settings = object().world().GetSystem<Settings>();
    GifUploadParameters parameters;
    parameters.localImagePath = path;
    parameters.isHidden = false;
    parameters.tags = kGifTags;
    // Without settings the link is empty, but UploadGifWithProductionKey then gives up before it
    // is used.
    parameters.sourcePostUrl = settings ? settings->GetString(kProductPageSetting) : "";
    UploadGifWithProductionKey(parameters);
    if (UiManager::i) UiManager::i->SetShareGifButtonProcessing();
}

void GameManager::OnGifExportFailed(const std::string& error) {
    LogError(kLog, "GIF export failed: ", error);
    if (UiManager::i) UiManager::i->ResetFightWonIn();
}

// The callbacks are wrapped afresh here. When called from a finished export, the generation has
// just been checked, so the upload continues under the same one and a later DisposeClip cuts it
// off as well.
void GameManager::UploadGifWithProductionKey(const GifUploadParameters& content) {
    auto* uploader = object().world().GetSystem<GifUploader>();
    const auto* settings = object().world().GetSystem<Settings>();
    if (!uploader || !settings) return OnGifUploadFailed("there is no GIF uploader");
    GifUploadDef def;
    def.endpoint = settings->GetString(kUploadEndpointSetting);
    def.linkHost = settings->GetString(kLinkHostSetting);
    def.userName = settings->GetString(kUserNameSetting, kDefaultUserName);
    def.apiKey = settings->GetSecret(kApiKeySetting);
    def.parameters = content;
    uploader->UploadGif(std::move(def),
                        {WhileShareWanted([](GameManager& g, float p) { g.OnGifUploadProgress(p); }),
                         WhileShareWanted([](GameManager& g, auto& url) { g.OnGifUploadCompleted(url); }),
                         WhileShareWanted([](GameManager& g, auto& error) { g.OnGifUploadFailed(error); })});
}

// Picks the dots from the tenths of the current second, so they grow and start over once a second:
// tenths 0 to 2 give none, 3 and 4 one, 5 to 7 two, 8 and 9 three. At 12.34 seconds the fraction
// 0.34 gives tenth 3, hence one dot. Negative times count as 0.
std::string GameManager::UploadDots(double secondsSinceLevelLoad) {
    double whole = 0;
    int tenth = static_cast<int>(std::floor(std::modf(std::max(0.0, secondsSinceLevelLoad), &whole) * 10));
    return tenth < 3 ? "" : tenth < 5 ? "." : tenth < 8 ? ".." : "...";
}

// The dots follow the level clock and not the progress value, which goes to the log alone. The
// label changes only when a report arrives.
void GameManager::OnGifUploadProgress(float progress) {
    SetLabel(uploadingText, Translate("GIF sharing/Uploading") + UploadDots(Time::timeSinceLevelLoad()));
    LogInfo(kLog, Format("Upload progress: {0:P0}", {progress}));
}

void GameManager::OnGifUploadCompleted(const std::string& url) {
    LogInfo(kLog, "GIF upload succeeded: ", url);
    // Must be stored before ShareGifUrl, which reads the link from this field. It stays there for
    // sharing again until DisposeClip clears it.
    latestClipUploadUrl = url;
    ShareGifUrl();
    if (UiManager::i) UiManager::i->SetShareOptionsButton();
}

void GameManager::OnGifUploadFailed(const std::string& error) {
    LogError(kLog, "GIF upload failed: ", error);
    if (UiManager::i) UiManager::i->ResetFightWonIn();
}

void GameManager::ShareGifUrl() {
    // Empty until an upload has succeeded, and again after DisposeClip.
    if (latestClipUploadUrl.empty()) return;
    if (auto* services = object().world().GetSystem<MobileServices>()) services->ShareLink(latestClipUploadUrl, "");
}

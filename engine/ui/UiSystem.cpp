/*
 * Turns queued pointer events into handler calls on scene objects, and fits, lays out and draws
 * the root canvases. PointerDown, PointerMove and PointerUp only append to a queue; Input empties
 * it, and Deliver raycasts every event, updates that pointer's record and calls the handlers found
 * from the hit object upwards. Drawing the overlays and hit testing share the order made by
 * RootCanvases, one forwards and the other backwards. Between events, canvases and pressed objects
 * are kept as handles, which stop resolving once their object is gone.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderConfig.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiConfig.h"
#include "engine/ui/detail/CanvasWalk.h"

namespace engine {
namespace {
// Since it is not negative, the finger rules in Deliver apply: the record is erased on release, so
// a scripted click leaves no hover behind.
constexpr int kScriptedPointerId = 99;  // Click's finger, apart from real fingers 0..9

template <class H>
H* HandlerOn(Component* c) {
    return c->enabled() ? dynamic_cast<H*>(c) : nullptr;
}

// The first object from `o` upwards with an enabled component handling H.
template <class H>
Object* FindHandler(Object* o) {
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->object().components())
            if (HandlerOn<H>(c.get())) return &t->object();
    return nullptr;
}

// Calls `call` on every enabled H of `o`; a handler may destroy or add components meanwhile.
template <class H, class F>
void Send(Object* o, F&& call) {
    if (!o) return;
    // Targets are collected before the first call because changing the component list would upset
    // the loop over it. One destroyed by an earlier handler resolves to null and is skipped; one
    // merely disabled meanwhile is still called.
    std::vector<Handle<Component>> targets;
    for (const auto& c : o->components())
        if (HandlerOn<H>(c.get())) targets.emplace_back(c.get());
    for (auto& h : targets)
        if (Component* c = h.Get()) World::Guard(c, "pointer event", [&] { call(*dynamic_cast<H*>(c)); });
}

// An ancestor that handles enter wins even over a nearer object that handles only exit; the second
// search runs when the first finds nothing.
Object* HoverTarget(Object* hit) {
    Object* enter = FindHandler<PointerEnterHandler>(hit);
    return enter ? enter : FindHandler<PointerExitHandler>(hit);
}
}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
    // Picks up canvases that were enabled before this system existed.
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
        if (c->enabled()) AddCanvas(c);
}

UiSystem::~UiSystem() = default;

FontLibrary& UiSystem::fonts() {
    if (!fonts_) fonts_ = std::make_unique<FontLibrary>();
    return *fonts_;
}

Vec2 UiSystem::screenSize() const {
    if (auto* render = world_.GetSystem<RenderSystem>()) return render->screenSize();
    return {renderconfig::kDefaultScreenWidth, renderconfig::kDefaultScreenHeight};
}

void UiSystem::AddCanvas(Canvas* canvas) {
    // A canvas listed twice would be laid out and drawn twice per frame.
    if (std::find(canvases_.begin(), canvases_.end(), Handle<Canvas>(canvas)) == canvases_.end())
        canvases_.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    // Handles whose canvas no longer exists are swept out in the same pass.
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return h == Handle<Canvas>(canvas) || !h; });
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> out;
    for (const auto& h : canvases_)
        if (Canvas* c = h.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // Overlays sort last whatever their sortingOrder, then lower orders come first: overlay 0,
    // camera 5, camera 1 becomes camera 1, camera 5, overlay 0. The stable sort keeps canvases
    // with equal orders in the order they were added.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        bool overlayA = a->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
        bool overlayB = b->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
        if (overlayA != overlayB) return overlayB;
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

Canvas* UiSystem::RootCanvasOf(const Object& object) {
    Canvas* root = nullptr;
    // Overwrites the result while climbing, so the outermost canvas wins over nested ones.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* c = t->object().GetComponent<Canvas>()) root = c;
    return root;
}

// --- Layout and drawing ---------------------------------------------------------------------

void UiSystem::LayoutUpdate() {
    Vec2 screen = screenSize();
    for (Canvas* c : RootCanvases()) {
        c->FitToScreen(screen);
        RebuildLayoutImmediate(c->object());
    }
}

bool UiSystem::DrawsRenderer(const Renderer& renderer) const { return RootCanvasOf(renderer.object()) != nullptr; }

void UiSystem::CollectForCamera(const Camera& camera, std::vector<DrawItem>& items) {
    // One item stands for the whole root canvas, which therefore sorts among the sprites as a
    // unit.
    for (Canvas* c : RootCanvases())
        if (c->renderMode != Canvas::RenderMode::ScreenSpaceOverlay && c->camera() == &camera)
            items.push_back({MakeSortKey(c->object(), {c->sortingLayer.rank(), c->sortingOrder, 0}), c});
}

void UiSystem::DrawOverlay(Painter& painter) {
    for (Canvas* c : RootCanvases())
        if (c->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) c->Draw(painter, c->MakeView(painter.size()));
}

// --- Hit testing ------------------------------------------------------------------------------

Object* UiSystem::Raycast(Vec2 screen) const {
    auto canvases = RootCanvases();
    // Goes from the top canvas down, so the first one with a hit ends the search.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        Vec2 p = canvas->ScreenToCanvasWorld(screen);
        Object* hit = nullptr;
        detail::WalkCanvas(
            canvas->object(), {},
            [&](Object& o, const detail::WalkState& state) {
                // A later match overwrites an earlier one, so the last object visited under the
                // point wins within a canvas.
                if (state.blocksRaycasts)
                    for (auto* g : o.GetComponents<Graphic>())
                        if (g->enabled() && g->raycastTarget && g->rectTransform() &&
                            g->rectTransform()->ContainsWorldPoint(p))
                            hit = &o;
                Mask* mask = o.GetComponent<Mask>();
                // False only when an enabled mask's shape leaves out the point; the object's own
                // graphics were already tested above.
                return !mask || !mask->enabled() || InsideConvex(mask->WorldShape(), p);
            },
            [](Object&) {});
        if (hit) return hit;
    }
    return nullptr;
}

std::optional<Vec2> UiSystem::ScreenToLocal(const RectTransform& rect, Vec2 screen) const {
    Canvas* canvas = RootCanvasOf(rect.object());
    if (!canvas) return std::nullopt;
    Vec2 world = canvas->ScreenToCanvasWorld(screen);
    // A screen point has no depth, so the rect's own z is borrowed before converting to local
    // space.
    return Vec2(rect.transform().InverseTransformPoint(Vec3(world, rect.transform().position().z)));
}

std::optional<Vec2> UiSystem::ScreenPointOf(const Object& target) const {
    std::optional<Rect> box = ScreenRectOf(target);
    if (!box) return std::nullopt;
    return box->center();
}

std::optional<Rect> UiSystem::ScreenRectOf(const Object& target) const {
    auto* rt = target.GetComponent<RectTransform>();
    Canvas* canvas = RootCanvasOf(target);
    if (!rt || !canvas) return std::nullopt;
    Vec3 corners[4];
    rt->GetWorldCorners(corners);
    // World-space corners are projected through the canvas's camera; in the other modes they are
    // used as screen pixels unchanged.
    Camera* camera = canvas->renderMode == Canvas::RenderMode::WorldSpace ? canvas->camera() : nullptr;
    // Starts inverted so that the first corner sets both bounds. Corners (10,20), (110,20),
    // (110,60) and (10,60) give min (10,20) and max (110,60), whose centre for ScreenPointOf is
    // (60,40).
    Rect box{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec3& corner : corners) {
        Vec2 screen = camera ? Vec2(camera->WorldToScreenPoint(corner)) : Vec2(corner);
        box.min = glm::min(box.min, screen);
        box.max = glm::max(box.max, screen);
    }
    return box;
}

// --- Pointers ---------------------------------------------------------------------------------

void UiSystem::PointerDown(int pointerId, Vec2 screen) { queue_.push_back({Kind::Down, pointerId, screen}); }
void UiSystem::PointerMove(int pointerId, Vec2 screen) { queue_.push_back({Kind::Move, pointerId, screen}); }
void UiSystem::PointerUp(int pointerId, Vec2 screen) { queue_.push_back({Kind::Up, pointerId, screen}); }

bool UiSystem::Click(const Object& target, std::string& why) {
    auto refuse = [&](std::string reason) {
        why = std::move(reason);
        return false;
    };
    if (!target.activeInHierarchy()) return refuse("it is hidden");
    auto point = ScreenPointOf(target);
    if (!point) return refuse("it has no rect on a canvas");
    // The same raycast and handler search as a real press, so anything covering the target is
    // noticed here.
    Object* taker = FindHandler<PointerClickHandler>(Raycast(*point));
    if (!taker) return refuse("nothing at its centre takes a click");
    // A finger on a button's label presses the button: the taker may be the target's parent.
    bool holdsTarget = false;
    for (const Transform* t = &target.transform(); t && !holdsTarget; t = t->parent()) holdsTarget = &t->object() == taker;
    if (!holdsTarget) return refuse("a click at its centre goes to " + taker->Path());
    // One willing handler on the object is enough; an enabled control can still decline through
    // TakesClick.
    bool taken = false;
    for (const auto& c : taker->components())
        if (auto* handler = HandlerOn<PointerClickHandler>(c.get())) taken |= handler->TakesClick();
    if (!taken) return refuse("it is not interactable");
    // Both events are only queued, so true means accepted, not clicked: changes to the scene
    // before the next Input can still alter where they land.
    PointerDown(kScriptedPointerId, *point);
    PointerUp(kScriptedPointerId, *point);
    return true;
}

void UiSystem::Input() {
    auto queued = std::move(queue_);  // what handlers queue now is delivered next frame
    // A moved-from vector has an unspecified content, so it is emptied explicitly before handlers
    // can queue into it.
    queue_.clear();
    for (const Queued& q : queued) Deliver(q);
}

void UiSystem::UpdateHover(int id, Pointer& p, Object* hit) {
    Object* target = HoverTarget(hit);
    // Movement inside the same hover target sends nothing.
    if (p.hover == target) return;
    PointerEvent e{id, p.position, p.pressPosition, Vec2(0), hit, p.press};
    Send<PointerExitHandler>(p.hover.Get(), [&](PointerExitHandler& h) { h.OnPointerExit(e); });
    p.hover = target;
    Send<PointerEnterHandler>(target, [&](PointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void UiSystem::Deliver(const Queued& q) {
    Pointer& p = pointers_[q.id];
    Vec2 delta = q.position - p.position;
    p.position = q.position;
    Object* hit = Raycast(q.position);
    // Captures by reference and is called late, so an event built after p.press and
    // p.pressPosition are set carries the new values.
    auto event = [&] { return PointerEvent{q.id, p.position, p.pressPosition, delta, hit, p.press}; };
    switch (q.kind) {
        case Kind::Down: {
            UpdateHover(q.id, p, hit);
            p.down = true;
            p.dragging = false;
            p.eligibleForClick = true;
            p.pressPosition = q.position;
            p.click = FindHandler<PointerClickHandler>(hit);
            Object* press = FindHandler<PointerDownHandler>(hit);
            // An object that handles only clicks still counts as pressed. The searches are
            // independent: for a button inside a scroll rect, press and click can be the button
            // while drag is the scroll rect.
            p.press = press ? press : p.click.Get();
            p.drag = FindHandler<DragHandler>(hit);
            PointerEvent e = event();
            Send<PointerDownHandler>(p.press.Get(), [&](PointerDownHandler& h) { h.OnPointerDown(e); });
            break;
        }
        case Kind::Move: {
            if (!p.down && q.id >= 0) break;  // a finger that is not touching does not exist
            UpdateHover(q.id, p, hit);
            if (!p.down || !p.drag) break;
            PointerEvent e = event();
            // Measured from the press point, so slow movement adds up. With a threshold of 10, a
            // press at (100,100) starts dragging at (106,108), exactly 10 pixels away, but not at
            // (105,108), about 9.4 away.
            if (!p.dragging && glm::distance(q.position, p.pressPosition) >= uiconfig::kDragThresholdPixels) {
                p.dragging = true;
                Send<DragHandler>(p.drag.Get(), [&](DragHandler& h) { h.OnBeginDrag(e); });
                // If the pressed object is itself the drag handler, it keeps the press and may
                // still be clicked on release.
                if (p.press != p.drag.Get()) {  // the drag takes the pointer from the pressed object
                    Send<PointerUpHandler>(p.press.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(e); });
                    p.press.Reset();
                    p.eligibleForClick = false;
                }
            }
            // The move that crosses the threshold sends OnBeginDrag and then OnDrag. The event was
            // built before the press was reset, so both still name the pressed object.
            if (p.dragging) Send<DragHandler>(p.drag.Get(), [&](DragHandler& h) { h.OnDrag(e); });
            break;
        }
        case Kind::Up: {
            if (!p.down) break;
            PointerEvent e = event();
            Send<PointerUpHandler>(p.press.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(e); });
            Object* clickTarget = p.click.Get();
            // The click handler is searched again under the release point and must be the one
            // found at the press. Sliding from a button's label to its background still clicks;
            // sliding off the button does not.
            if (p.eligibleForClick && clickTarget && FindHandler<PointerClickHandler>(hit) == clickTarget)
                Send<PointerClickHandler>(clickTarget, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
            if (p.dragging) Send<DragHandler>(p.drag.Get(), [&](DragHandler& h) { h.OnEndDrag(e); });
            p.down = p.dragging = false;
            p.press.Reset();
            p.click.Reset();
            p.drag.Reset();
            // A finger leaves its hover target and loses its record, while a mouse button keeps
            // both and goes on hovering. UpdateHover has to come before the erase, which destroys
            // the record p refers to.
            if (q.id >= 0) {
                UpdateHover(q.id, p, nullptr);
                pointers_.erase(q.id);
            }
            break;
        }
    }
}

}  // namespace engine

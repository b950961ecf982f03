/*
 * Builds object trees from JSON, templates or live objects, and steps them frame by frame. A
 * builder first creates the whole tree unjoined, gathers its object references in a BuildContext,
 * resolves them, and then marks the objects joined and refreshes the root. New components wait in
 * newComponents_ until a merge sorts them into components_, and in startQueue_ until they may
 * start; a per-frame hook needs both. Destroy queues its target, and Frame frees the queue after
 * layout and before rendering. FreeObject nulls list slots instead of erasing them, because hooks
 * can free objects while a list is being walked.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/scene/BuildContext.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
namespace {
// The world constructed or stepped last, or null. Destroying the current world sets this to null
// even if another world still exists.
World*& CurrentWorld() {
    static World* current = nullptr;
    return current;
}
// Bounds the catch-up after a slow frame. Once Frame has run this many steps it cuts the remaining
// backlog to at most one step.
constexpr int kMaxFixedStepsPerFrame = 8;

// CheckObjectKeys spells out the same names in its error text, so change both together.
const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                   "components", "children", "template"};

// Reads the authored pose onto `t`; with no transform it only checks it.
void ReadTransform(const Json& j, Transform* t, ReadContext& ctx) {
    if (j.contains("position")) {
        PathStep s(ctx, "position");
        // A two-number position keeps the z the transform already has: [3, 4] over (1, 2, 5) gives
        // (3, 4, 5). That matters when a placed template is moved in the plane.
        Vec3 p = t ? t->localPosition() : Vec3(0);
        if (j["position"].is_array() && j["position"].size() == 2) {
            Vec2 p2;
            ReadValue(j["position"], p2, ctx);
            p = Vec3(p2, p.z);
        } else {
            ReadValue(j["position"], p, ctx);
        }
        if (t) t->SetLocalPosition(p);
    }
    if (j.contains("rotation")) {
        PathStep s(ctx, "rotation");
        Quat q;
        ReadValue(j["rotation"], q, ctx);
        if (t) t->SetLocalRotation(q);
    }
    if (j.contains("scale")) {
        PathStep s(ctx, "scale");
        const Json& sj = j["scale"];
        // One number scales all axes, so 2 gives (2, 2, 2). Two numbers set z to 1, so [2, 3]
        // gives (2, 3, 1); unlike position, the old z is not kept.
        Vec3 sc(1);
        if (sj.is_number()) sc = Vec3(ReadNumber<float>(sj, ctx));
        else if (sj.is_array() && sj.size() == 2) {
            Vec2 s2;
            ReadValue(sj, s2, ctx);
            sc = Vec3(s2, 1);
        } else ReadValue(sj, sc, ctx);
        if (t) t->SetLocalScale(sc);
    }
}

// Reads an object's own authored fields onto `o`; with no object it only checks them.
void ReadObjectFields(const Json& j, ReadContext& ctx, Object* o) {
    // A key that is absent leaves its field alone. BuildTree depends on this when it applies a
    // placing tree over a finished template: only the keys written there override the template's
    // values.
    std::string text;
    if (j.contains("name")) {
        PathStep s(ctx, "name");
        ReadValue(j["name"], text, ctx);
        if (o) o->name = text;
    }
    if (j.contains("tag")) {
        PathStep s(ctx, "tag");
        ReadValue(j["tag"], text, ctx);
        if (o) o->tag = text;
    }
    if (j.contains("layer")) {
        PathStep s(ctx, "layer");
        int layer = Layers::Read(j["layer"], ctx);
        if (o) o->layer = layer;
    }
    if (j.contains("active")) {
        PathStep s(ctx, "active");
        bool a = true;
        ReadValue(j["active"], a, ctx);
        if (o) o->SetActive(a);
    }
    ReadTransform(j, o ? &o->transform() : nullptr, ctx);
}

// Rejecting unknown keys turns a misspelled field into an error instead of a value that is
// silently ignored.
void CheckObjectKeys(const Json& j, ReadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object tree {\"name\", \"components\", \"children\", ...}");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = std::any_of(std::begin(kObjectKeys), std::end(kObjectKeys), [&](const char* k) { return it.key() == k; });
        if (!known) {
            PathStep s(ctx, it.key());
            ctx.Fail("unknown key (expected name, tag, layer, active, position, rotation, scale, components, children or template)");
        }
    }
}

// Depends on ctx.Fail throwing: the dereference at the end is reached only when a type was found.
const TypeInfo& ComponentType(const Json& cj, ReadContext& ctx) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) ctx.Fail("a component needs a \"type\"");
    const TypeInfo* info = TypeRegistry::Find(cj["type"].get<std::string>());
    if (!info) ctx.Fail("unknown component type '" + cj["type"].get<std::string>() + "'");
    return *info;
}

// Builds without waking anything: objects join the world when the whole tree is done.
Object* BuildTree(World& world, const Json& j, ReadContext& ctx, Object* parent, std::vector<Object*>& made,
                  const std::function<Object*(std::string)>& create) {
    // `made` receives objects in creation order, parents before children, so for a single tree its
    // first entry is the root. BuildFromJson uses that to remove a half-built tree.
    CheckObjectKeys(j, ctx);
    Object* o = nullptr;
    if (j.contains("template")) {
        PathStep s(ctx, "template");
        if (!j["template"].is_string()) ctx.Fail("expected a template path");
        std::string path = j["template"].get<std::string>();
        std::shared_ptr<const Template> t;
        t = Assets::Load<Template>(path);
        // A fresh context, so errors inside the template are reported against its own path and not
        // against the steps of the tree that places it.
        ReadContext inner(path);
        // A template's own references are relative to its own root.
        detail::BuildContext nested;
        nested.outer = detail::BuildContext::Current();
        detail::BuildContext::Current() = &nested;
        try {
            o = BuildTree(world, t->tree, inner, parent, made, create);
        } catch (...) {
            // `nested` lives in this stack frame, so Current must stop pointing at it before the
            // exception leaves.
            detail::BuildContext::Current() = nested.outer;
            throw;
        }
        detail::BuildContext::Current() = nested.outer;
        // Runs before the placing tree's name, components and children are applied, so a
        // template's references are matched against the tree exactly as the template authored it.
        for (ObjectRef* ref : nested.refs) ref->Resolve(*o, false);
    } else {
        o = create(StringAt(j, "name", "Object"));
        made.push_back(o);
        // Keeps local values instead of the world pose, because the authored pose read next is
        // relative to this parent.
        if (parent) o->transform().SetParent(&parent->transform(), false);
    }
    ReadObjectFields(j, ctx, o);
    // Beside a template, these components come on top of those the template built, and the
    // children below are likewise added to its own.
    if (j.contains("components")) {
        PathStep s(ctx, "components");
        if (!j["components"].is_array()) ctx.Fail("expected an array of components");
        const Json& list = j["components"];
        for (size_t i = 0; i < list.size(); ++i) {
            PathStep ci(ctx, std::to_string(i));
            const TypeInfo& info = ComponentType(list[i], ctx);
            // Reading the fields records the addresses of references inside the component. It is
            // held by pointer, so those addresses stay good when ownership passes to the object.
            auto comp = info.create();
            if (list[i].contains("enabled")) {
                PathStep e(ctx, "enabled");
                bool en = true;
                ReadValue(list[i]["enabled"], en, ctx);
                comp->SetEnabled(en);
            }
            info.read(*comp, list[i], ctx);
            o->AddComponent(std::move(comp), info);
        }
    }
    if (j.contains("children")) {
        PathStep s(ctx, "children");
        if (!j["children"].is_array()) ctx.Fail("expected an array of child objects");
        for (size_t i = 0; i < j["children"].size(); ++i) {
            PathStep ci(ctx, std::to_string(i));
            BuildTree(world, j["children"][i], ctx, o, made, create);
        }
    }
    return o;
}
}  // namespace

namespace {
// A tree that places a template checks that template too (once: loading caches it). A template
// that places itself, directly or further down, would never finish building.
void ValidateNestedTemplate(const std::string& path, ReadContext& ctx) {
    // The paths now being checked, outermost first, shared by the nested calls that loading
    // causes. If A places B and B places A, the list holds A and B when A comes up again, and the
    // check fails there instead of recursing forever.
    static std::vector<std::string> checking;
    if (std::find(checking.begin(), checking.end(), path) != checking.end())
        ctx.Fail("template '" + path + "' places itself");
    checking.push_back(path);
    try {
        Assets::Load<Template>(path);
    } catch (...) {
        // Without this pop, a later check of the same path would be reported as a template placing
        // itself.
        checking.pop_back();
        throw;
    }
    checking.pop_back();
}
}  // namespace

// Walks the same keys as BuildTree without adding an object to a world. Components are created and
// dropped just to run their readers, so a bad field shows up before anything is built.
void ValidateObjectTree(const Json& tree, ReadContext& ctx) {
    CheckObjectKeys(tree, ctx);
    if (tree.contains("template")) {
        PathStep s(ctx, "template");
        if (!tree["template"].is_string() || !Assets::Exists(tree["template"].get<std::string>()))
            ctx.Fail("no template file '" + tree["template"].dump() + "'");
        ValidateNestedTemplate(tree["template"].get<std::string>(), ctx);
    }
    ReadObjectFields(tree, ctx, nullptr);
    if (tree.contains("components")) {
        PathStep s(ctx, "components");
        if (!tree["components"].is_array()) ctx.Fail("expected an array of components");
        for (size_t i = 0; i < tree["components"].size(); ++i) {
            PathStep ci(ctx, std::to_string(i));
            const Json& cj = tree["components"][i];
            const TypeInfo& info = ComponentType(cj, ctx);
            detail::BuildContext scratch;  // references are only read here, never resolved
            scratch.outer = detail::BuildContext::Current();
            detail::BuildContext::Current() = &scratch;
            try {
                // The component dies at the end of this block, leaving the recorded references
                // dangling. Validation can run in the middle of a build, and the scratch list
                // keeps them out of that build's own list.
                auto comp = info.create();
                info.read(*comp, cj, ctx);
            } catch (...) {
                detail::BuildContext::Current() = scratch.outer;
                throw;
            }
            detail::BuildContext::Current() = scratch.outer;
        }
    }
    if (tree.contains("children")) {
        PathStep s(ctx, "children");
        if (!tree["children"].is_array()) ctx.Fail("expected an array of child objects");
        for (size_t i = 0; i < tree["children"].size(); ++i) {
            PathStep ci(ctx, std::to_string(i));
            ValidateObjectTree(tree["children"][i], ctx);
        }
    }
}

World::World() { CurrentWorld() = this; }

World::~World() {
    // Roots only, as destroying one takes its children along. This comes before the systems go,
    // because DestroyImmediate still tells each system about every object. Slots freed along the
    // way read as null.
    for (auto& o : objects_)
        if (o && !o->parent()) DestroyImmediate(o.get());
    objects_.clear();
    routines_.clear();
    // Last added first, so a system may still reach the ones it was added after.
    while (!systems_.empty()) systems_.pop_back();
    if (CurrentWorld() == this) CurrentWorld() = nullptr;
}

// Needs a live world, since it dereferences the pointer; ask HasCurrent first, as ReportFault
// does.
World& World::Current() { return *CurrentWorld(); }
bool World::HasCurrent() { return CurrentWorld() != nullptr; }

// Passes the fault to the current world, which counts it. With no world it is just logged, and a
// null object is shown as "?".
void World::ReportFault(const Object* o, std::string_view type, const char* hook, const char* what) {
    std::string text = detail::Concat(o ? o->Path() : std::string("?"), " ", type, ".", hook, " failed: ", what);
    if (HasCurrent()) Current().NoteFault(std::move(text));
    else LogError("Scene", text);
}

// Keeps the text of the newest fault only; the count covers them all.
void World::NoteFault(std::string text) {
    LogError("Scene", text);
    ++faultCount_;
    lastFault_ = std::move(text);
}

// --- Objects ------------------------------------------------------------------------------

Object* World::CreateObject(std::string name, Object* parent) {
    // Joins at once, unlike the builders. The parent is set first and the refresh comes last, so
    // it sees the object in its final place.
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object* o = objects_.back().get();
    if (parent) o->transform().SetParent(&parent->transform(), false);
    o->joined_ = true;
    o->RefreshActive();
    return o;
}

// The sequence number breaks ties between components of equal execution order. The two queues are
// independent: one leads into the update list, the other to Start.
void World::RegisterComponent(Component* c) {
    c->creationSeq_ = nextSeq_++;
    newComponents_.push_back(c);
    startQueue_.push_back(c);
}

// Builds one tree, or logs the error and returns null with nothing of the tree left in the world.
// The pose in the JSON is local to `parent`.
Object* World::BuildFromJson(const Json& tree, const std::string& file, Object* parent) {
    ReadContext ctx(file);
    std::vector<Object*> made;
    detail::BuildContext build;
    build.outer = detail::BuildContext::Current();
    detail::BuildContext::Current() = &build;
    Object* root = nullptr;
    auto create = [this](std::string name) {
        objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
        return objects_.back().get();
    };
    try {
        root = BuildTree(*this, tree, ctx, parent, made, create);
    } catch (const std::exception& e) {
        // `build` is about to go out of scope, and destroying the partial tree below should not
        // run with it still current.
        detail::BuildContext::Current() = build.outer;
        for (Object* o : made) o->joined_ = true;
        // Every later object hangs below the first one, so destroying that removes them all. An
        // empty list means the failure came before any object was made.
        if (!made.empty()) DestroyImmediate(made.front());
        LogError("Assets", e.what());
        return nullptr;
    }
    detail::BuildContext::Current() = build.outer;
    // Resolved after the whole tree exists, so a reference may name an object authored later in
    // the file.
    for (ObjectRef* ref : build.refs) ref->Resolve(*root, false);
    // The whole tree is marked before the refresh, so no part of it is still unjoined when the
    // root becomes active.
    for (Object* o : made) o->joined_ = true;
    root->RefreshActive();
    return root;
}

Object* World::Instantiate(const Template& tmpl, Object* parent) { return BuildFromJson(tmpl.tree, tmpl.file, parent); }

Object* World::Instantiate(const Template& tmpl, Object* parent, const Vec3& position, const Quat& rotation) {
    Object* o = BuildFromJson(tmpl.tree, tmpl.file, nullptr);
    if (!o) return nullptr;
    // Place before joining the parent so Awake/OnEnable already see the final pose.
    o->transform().SetPositionAndRotation(position, rotation);
    // The pose was given in world space, and `true` makes SetParent keep it under the new parent.
    if (parent) o->transform().SetParent(&parent->transform(), true);
    return o;
}

Object* World::Instantiate(const Object& original, Object* parent) {
    detail::BuildContext build;
    build.outer = detail::BuildContext::Current();
    detail::BuildContext::Current() = &build;
    std::vector<Object*> made;
    // Copies one object and then its children, depth first. It is a std::function because a lambda
    // cannot otherwise call itself by name.
    std::function<Object*(const Object&, Object*)> copy = [&](const Object& from, Object* to) {
        objects_.push_back(std::make_unique<Object>(*this, from.name));
        Object* o = objects_.back().get();
        made.push_back(o);
        o->tag = from.tag;
        o->layer = from.layer;
        // Set as a plain field; the active state of the hierarchy is worked out once, by the
        // refresh at the end.
        o->activeSelf_ = from.activeSelf_;
        if (to) o->transform().SetParent(&to->transform(), false);
        o->transform().SetLocalPosition(from.transform().localPosition());
        o->transform().SetLocalRotation(from.transform().localRotation());
        o->transform().SetLocalScale(from.transform().localScale());
        for (auto& c : from.components_) {
            // A destroyed component can stay in the list until FlushDestroyed erases it, so it
            // must be skipped here.
            if (c->destroyed_) continue;
            const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(*c)));
            // Lookup is by the component's dynamic type. A type that was not registered is left
            // out of the copy without an error.
            if (!info) continue;
            auto comp = info->create();
            info->copy(*c, *comp);
            comp->enabled_ = c->enabled_;
            o->AddComponent(std::move(comp), *info);
        }
        for (Transform* child : from.transform().children()) copy(child->object(), o);
        return o;
    };
    // The parent is attached after the walk. If `parent` were the original itself, attaching first
    // would add the copy to the very child list being walked.
    Object* root = copy(original, nullptr);
    detail::BuildContext::Current() = build.outer;
    for (ObjectRef* ref : build.refs) ref->Resolve(*root, false);
    // Under a parent the copied local pose counts; without one the copy takes the original's world
    // pose. Say the original is at local (1, 0, 0) below a parent at (10, 0, 0), with no rotation
    // or scaling: below a new parent at (5, 0, 0) the copy stands at (6, 0, 0), and alone it
    // stands at (11, 0, 0). Scale stays the original's local scale in both cases.
    if (parent) root->transform().SetParent(&parent->transform(), false);
    else root->transform().SetPositionAndRotation(original.transform().position(), original.transform().rotation());
    for (Object* o : made) o->joined_ = true;
    root->RefreshActive();
    return root;
}

// Marks the whole subtree at once, so finds and component hooks skip it for the rest of the frame,
// but queues only the top object, since DestroyImmediate takes the children. Null or an object
// already marked is ignored.
void World::Destroy(Object* object) {
    if (!object || object->pendingDestroy_) return;
    std::function<void(Object*)> mark = [&](Object* o) {
        o->pendingDestroy_ = true;
        for (Transform* c : o->transform().children()) mark(&c->object());
    };
    mark(object);
    destroyQueue_.push_back(object);
}

// The same component can be queued twice; the destroyed_ test in DestroyImmediate makes the second
// request do nothing.
void World::Destroy(Component* component) {
    if (component && !component->destroyed_) componentDestroyQueue_.push_back(component);
}

void World::DestroyImmediate(Component* c) {
    if (!c || c->destroyed_) return;
    if (c->enableNotified_) {
        // Cleared before the hook, so a call that re-enters from OnDisable does not deliver it
        // twice.
        c->enableNotified_ = false;
        Guard(c, "OnDisable", [&] { c->OnDisable(); });
    }
    // A component that never awoke gets no OnDestroy, as when a build fails halfway.
    if (c->awoken_) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
    c->destroyed_ = true;
    componentsDirty_ = true;
}

void World::DestroyImmediate(Object* object) {
    if (!object) return;
    // Children go first, so a parent's OnDestroy never sees half-freed children.
    auto kids = object->transform().children();
    // Walks a copy, because freeing a child detaches it and so changes the real child list.
    for (Transform* child : kids) DestroyImmediate(&child->object());
    object->pendingDestroy_ = true;
    for (auto& c : object->components_) DestroyImmediate(c.get());
    // Systems are told after the component hooks but while the object still exists, so they can
    // still look at it to drop what they hold for it.
    ForEachSystem([&](System& s) { s.OnObjectDestroyed(*object); });
    FreeObject(object);
}

void World::FreeObject(Object* object) {
    object->transform().DetachFromParent();
    // Components are freed with the object; drop them from every list first.
    std::erase_if(newComponents_, [&](Component* c) { return &c->object() == object; });
    // Nulled, not erased: ForEachComponent may be partway through this list by index, and erasing
    // would shift the entries it has yet to reach.
    for (auto& c : components_)
        if (c && &c->object() == object) c = nullptr;
    for (auto& o : objects_)
        if (o.get() == object) {
            o.reset();
            break;
        }
    componentsDirty_ = true;
}

void World::DontDestroyOnLoad(Object* object) {
    // The flag goes on the root because BuildScene looks at roots alone, so the whole tree around
    // `object` survives.
    if (object) object->transform().root()->object().keepOnLoad_ = true;
}

// --- Finds --------------------------------------------------------------------------------

Object* World::Find(std::string_view nameOrPath) const {
    // A plain name matches any active object, oldest first. In "Hud/Score" the part before the
    // slash must be a root named Hud, and FindChild looks for Score below it; if that fails, the
    // next root named Hud is tried.
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    for (auto& o : objects_) {
        if (!o || o->isPendingDestroy() || !o->activeInHierarchy() || o->name != first) continue;
        if (slash == std::string_view::npos) return o.get();
        if (o->parent()) continue;
        if (Object* found = o->FindChild(nameOrPath.substr(slash + 1))) return found;
    }
    return nullptr;
}

Object* World::FindIncludingInactive(std::string_view name) const {
    // Compares the whole string with the name, so a slash is not a path separator here.
    for (auto& o : objects_)
        if (o && !o->isPendingDestroy() && o->name == name) return o.get();
    return nullptr;
}

Object* World::FindWithTag(std::string_view tag) const {
    // objects_ keeps creation order, so the oldest match is returned.
    for (auto& o : objects_)
        if (o && !o->isPendingDestroy() && o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<Object*> World::FindObjectsWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (o && !o->isPendingDestroy() && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
    return out;
}

// Returns a snapshot, so callers may destroy objects while going through it. Objects of a build
// still in progress are left out because they have not joined.
std::vector<Object*> World::roots() const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (o && !o->parent() && o->joined_) out.push_back(o.get());
    return out;
}

size_t World::objectCount() const {
    // Freed slots stay in the list as null until CompactObjects runs, so the list's size would
    // count too many.
    return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](auto& o) { return o != nullptr; }));
}

// --- Scenes -------------------------------------------------------------------------------

Json World::ReadSceneFile(const std::string& file) {
    Json scene = Assets::LoadJson(file);
    ReadContext ctx(file);
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
        ctx.Fail("expected {\"objects\": [object trees]}");
    PathStep step(ctx, "objects");
    // Checks every tree up front and throws on the first error, so BuildScene hears of a bad file
    // while the old scene is still intact.
    for (size_t i = 0; i < scene["objects"].size(); ++i) {
        PathStep s(ctx, std::to_string(i));
        ValidateObjectTree(scene["objects"][i], ctx);
    }
    return scene;
}

bool World::LoadScene(const std::string& name) {
    std::string fault = BuildScene(name);
    if (!fault.empty()) LogError("Assets", fault);
    return fault.empty();
}

std::string World::BuildScene(const std::string& name) {
    std::string file = "scenes/" + name + ".json";
    Json scene;
    try {
        // Read before anything is destroyed: on an error the running scene stays as it was and the
        // text is returned. An empty string means no fault.
        scene = ReadSceneFile(file);
    } catch (const std::exception& e) {
        return e.what();
    }
    for (Object* root : roots())
        if (!root->keepOnLoad_) DestroyImmediate(root);
    CompactObjects();
    sceneName_ = name;
    time_.levelLoadTime = time_.time;
    // One context serves all roots of the scene, so a reference may point from one root's tree
    // into another's.
    detail::BuildContext build;
    build.outer = detail::BuildContext::Current();
    detail::BuildContext::Current() = &build;
    std::vector<Object*> made;
    auto create = [this](std::string n) {
        objects_.push_back(std::make_unique<Object>(*this, std::move(n)));
        return objects_.back().get();
    };
    ReadContext ctx(file);
    std::vector<Object*> sceneRoots;
    try {
        for (size_t i = 0; i < scene["objects"].size(); ++i)
            sceneRoots.push_back(BuildTree(*this, scene["objects"][i], ctx, nullptr, made, create));
    } catch (const std::exception& e) {
        LogError("Assets", e.what());  // validated above; only a template changed under us gets here
    }
    detail::BuildContext::Current() = build.outer;
    for (Object* o : made) o->joined_ = true;
    // Scene references name a root first; resolve once every root exists (inactive ones too).
    for (Object* r : sceneRoots) r->activeInHierarchy_ = r->activeSelf_;
    // References inside placed templates are absent here, as BuildTree has already resolved them
    // against their own root.
    for (ObjectRef* ref : build.refs) {
        Object* found = nullptr;
        std::string_view path = ref->path();
        size_t slash = path.find('/');
        for (Object* r : sceneRoots)
            if (r->name == path.substr(0, slash))
                found = slash == std::string_view::npos ? r : r->FindChild(path.substr(slash + 1));
        // A missing target is logged and the reference becomes null, but the load goes on.
        if (!found) LogError("Scene", file, ": reference '", ref->path(), "' names no object in the scene");
        ref->Set(found);
    }
    // A separate pass after all references are set, so a hook in the first root can already use a
    // reference to the last. The temporary active value from above is undone, so each refresh
    // starts from inactive.
    for (Object* r : sceneRoots) {
        r->activeInHierarchy_ = false;
        r->RefreshActive();
    }
    return {};
}

// Only queues the request; the next call to CompleteSceneLoads, near the start of Frame, does the
// whole load in one go.
void World::LoadSceneAsync(const std::string& name, std::function<void(bool)> done) {
    pendingScenes_.push_back({name, std::move(done)});
}

void World::CompleteSceneLoads() {
    // Taken out first, because a callback or a hook may request another scene; that one waits for
    // the next frame.
    auto pending = std::move(pendingScenes_);
    pendingScenes_.clear();
    for (auto& p : pending) {
        if (p.done) {
            // With a callback the caller gets the result and deals with a failure. Without one
            // nobody would notice, so the failure is kept as the stop reason.
            p.done(LoadScene(p.name));
        } else if (std::string fault = BuildScene(p.name); !fault.empty()) {
            stopReason_ = "the scene \"" + p.name + "\" did not load: " + fault;
        }
    }
}

// --- Frame --------------------------------------------------------------------------------

void World::MergeNewComponents() {
    // The list grows only here, so a component created during a pass is first seen by the next
    // pass.
    if (!newComponents_.empty()) {
        components_.insert(components_.end(), newComponents_.begin(), newComponents_.end());
        newComponents_.clear();
        componentsDirty_ = true;
    }
    if (!componentsDirty_) return;
    // Null slots must go before the sort, whose comparison reads through every pointer.
    std::erase_if(components_, [](Component* c) { return c == nullptr || c->destroyed_; });
    // Components with orders 0, -10, 0 created in that sequence run as second, first, third.
    std::stable_sort(components_.begin(), components_.end(), [](Component* a, Component* b) {
        if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
        return a->creationSeq_ < b->creationSeq_;
    });
    componentsDirty_ = false;
}

void World::FlushStarts() {
    if (startQueue_.empty()) return;
    // Taken out first, because Start may create components, which then queue for the next flush.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    std::vector<Handle<Component>> waiting;
    for (auto& h : queue) {
        Component* c = h.Get();
        if (!c || c->started_ || c->destroyed_) continue;
        if (!c->isActiveAndEnabled() || c->object().isPendingDestroy()) {
            waiting.push_back(h);  // starts once it is enabled
            continue;
        }
        // Set before the hook, so a Start that fails is not tried again.
        c->started_ = true;
        Guard(c, "Start", [&] { c->Start(); });
    }
    // Those still waiting go ahead of any queued meanwhile, which keeps creation order.
    startQueue_.insert(startQueue_.begin(), waiting.begin(), waiting.end());
}

template <class F>
void World::ForEachSystem(F&& f) {
    // By index: a hook may add a system (found lazily by its module) while we walk the list.
    // A failing module is logged and the frame goes on, as with component hooks.
    for (size_t i = 0; i < systems_.size(); ++i) {
        try {
            f(*systems_[i]);
        } catch (const std::exception& e) {
            NoteFault(detail::Concat("a ", typeid(*systems_[i]).name(), " system hook failed: ", e.what()));
        }
    }
}

template <class F>
void World::ForEachComponent(F&& f) {
    MergeNewComponents();
    // Index loop over a list that only grows at merge points; freed entries read as null.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        // Tested when the component is reached, so one disabled or destroyed by an earlier hook in
        // the same pass is skipped.
        if (!c || !c->started_ || c->destroyed_ || !c->enabled_) continue;
        Object& o = c->object();
        if (!o.activeInHierarchy() || o.isPendingDestroy()) continue;
        f(c);
    }
}

void World::StartRoutine(Object* owner, Routine routine) {
    // The flag tells a routine that never had an owner from one whose owner has been freed; the
    // handle alone would read null in both cases.
    routines_.push_back({Handle<Object>(owner), owner != nullptr, std::move(routine)});
}

void World::StopRoutines(Object* owner) {
    // Emptied in place and swept at the end of RunRoutines. Routines without an owner are
    // untouched, even when null is passed.
    for (auto& r : routines_)
        if (r.hasOwner && r.owner == owner) r.routine = Routine();
}

void World::RunRoutines() {
    // The size is read each time round, so a routine started by another is appended and reached in
    // the same pass.
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto& r = routines_[i];
        if (r.routine.done()) continue;
        // A routine ends with its owner. An owner that is merely inactive does not stop it.
        if (r.hasOwner && (!r.owner || r.owner->isPendingDestroy())) {
            r.routine = Routine();
            continue;
        }
        // A wait of 3 goes to 2, then 1, and the routine resumes on the third pass; 0 or 1 resumes
        // on this one.
        if (r.routine.waitFrames() > 1) {
            --r.routine.waitFrames();
            continue;
        }
        try {
            r.routine.Resume();
        } catch (const std::exception& e) {
            NoteFault(detail::Concat("routine of ", r.hasOwner && r.owner ? r.owner->Path() : std::string("(world)"),
                                     " failed: ", e.what()));
            routines_[i].routine = Routine();
        }
    }
    std::erase_if(routines_, [](RunningRoutine& r) { return r.routine.done(); });
}

// Goes through ForEachComponent, so components that are disabled, inactive or not yet started do
// not hear of it; the pause broadcast works the same way.
void World::BroadcastApplicationFocus(bool focused) {
    ForEachComponent([&](Component* c) { Guard(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); }); });
}

void World::BroadcastApplicationPause(bool paused) {
    ForEachComponent([&](Component* c) { Guard(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); }); });
}

void World::FlushDestroyed() {
    // Both queues are taken out before use, so a Destroy called from an OnDestroy hook waits for
    // the next flush.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& h : components)
        if (Component* c = h.Get()) DestroyImmediate(c);
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    // An object freed along with its parent earlier in this loop reads as null and is passed over.
    for (auto& h : objects)
        if (Object* o = h.Get()) DestroyImmediate(o);
    // Components freed above were only flagged; drop them from their objects now.
    for (auto& o : objects_)
        if (o) std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    CompactObjects();
}

void World::CompactObjects() {
    // Shifts the entries, so it must not run while anything walks objects_ by index or iterator.
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o == nullptr; });
}

void World::Frame(float unscaledDeltaTime) {
    // Set every frame, so several worlds can be stepped in turn.
    CurrentWorld() = this;
    TimeState& t = time_;
    // A negative delta counts as 0 and a long stall is cut to the maximum. At a time scale of 0.5,
    // a delta of 0.02 moves time by 0.01 and unscaledTime by 0.02.
    float udt = std::clamp(unscaledDeltaTime, 0.f, t.maximumDeltaTime);
    t.unscaledDeltaTime = udt;
    t.deltaTime = udt * t.timeScale;
    t.unscaledTime += udt;
    t.time += t.deltaTime;
    ++t.frameCount;

    // After the clock has moved, so levelLoadTime gets this frame's time, and before input, so the
    // rest of the frame runs on the new scene.
    CompleteSceneLoads();
    Assets::PumpAsync();

    // 1. Input: events become input state; UI pointer events are delivered.
    ForEachSystem([&](System& s) { s.Input(); });

    // 2. Fixed steps on scaled time; the step length is read anew each time.
    FlushStarts();
    // With a fixed step of 0.02, an empty accumulator and a delta of 0.05, two steps run and 0.01
    // carries over to the next frame.
    fixedAccumulator_ += t.deltaTime;
    int steps = 0;
    while (t.timeScale > 0 && fixedAccumulator_ >= t.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        // Held for the whole step: a FixedUpdate may change fixedDeltaTime, yet physics, fixedTime
        // and the accumulator must all use the same length.
        float step = t.fixedDeltaTime;
        t.inFixedStep = true;
        ForEachComponent([](Component* c) { Guard(c, "FixedUpdate", [&] { c->FixedUpdate(); }); });
        ForEachSystem([&](System& s) { s.PhysicsStep(step); });
        t.inFixedStep = false;
        t.fixedTime += step;
        fixedAccumulator_ -= step;
        ++steps;
    }
    // With steps of 0.02 and 0.5 accumulated, eight steps use 0.16 and the remaining 0.34 is cut
    // to 0.02; otherwise each slow frame would leave more work for the next.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min<double>(fixedAccumulator_, t.fixedDeltaTime);

    // 3. Update, in execution order.
    FlushStarts();
    // The flush just before lets components created in the fixed steps start before their first
    // Update.
    ForEachComponent([](Component* c) { Guard(c, "Update", [&] { c->Update(); }); });

    // 4. The game-flow graph.
    ForEachSystem([&](System& s) { s.FlowUpdate(); });

    // 5. Tweens and delayed calls, then routines.
    ForEachSystem([&](System& s) { s.TweenUpdate(t.deltaTime, t.unscaledDeltaTime); });
    // After Update, so a routine started there can be resumed in the same frame.
    RunRoutines();

    // 6. Animators on scaled time.
    ForEachSystem([&](System& s) { s.AnimationUpdate(t.deltaTime); });

    // 7. LateUpdate.
    ForEachComponent([](Component* c) { Guard(c, "LateUpdate", [&] { c->LateUpdate(); }); });

    // 8. UI layout, then deferred destruction.
    ForEachSystem([&](System& s) { s.LayoutUpdate(); });
    // Before rendering, so objects destroyed during this frame are gone when systems draw.
    FlushDestroyed();

    // 9. Render (skipped headless), then capture.
    if (rendering_)
        ForEachSystem([&](System& s) { s.Render(); });
    // Called even when rendering is off.
    ForEachSystem([&](System& s) { s.Capture(); });
}

}  // namespace engine

/*
 * Runs the scene objects and drives them frame by frame. Step advances the clock, then runs first
 * frames, frame hooks, tasks, late hooks and the GUI pass; only then does it destroy what was
 * queued, switch scenes and collect draws. Trees come in through Adopt or SwitchScene, and both
 * end in EnterScene, which sets the active flags before any creation hook runs. UpdateRunning
 * decides whether a component runs and keeps the hook lists in step with that. Hooks may call back
 * into the world at nearly every point, so flags are set before hooks and state is tested again
 * after them.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Trace.h"
#include "platform/scene/Content.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/Template.h"

namespace holdout {

namespace {
// These numbers index ListHooks, _hookLists, _hookListHoles and a component's _listIndex alike, so
// their order must agree with ListHooks.
constexpr int FrameList = 0;
constexpr int LateFrameList = 1;
constexpr int GuiList = 2;
constexpr std::uint8_t ListHooks[3] = {ClassInfo::FrameHook, ClassInfo::LateFrameHook, ClassInfo::GuiHook};
// Slack in seconds for due times: the clock is a sum of steps and may fall short of the exact
// value by rounding.
constexpr double Epsilon = 1e-9;

// Lists a tree with every parent ahead of its children, an order that EnterScene relies on.
void CollectTree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (const auto& child : root.Children()) CollectTree(*child, out);
}

// A scratch list, empty, with the room it had; a nested call finds the kept one taken and starts anew.
template <typename T>
std::vector<T> TakeScratch(std::vector<T>& kept) {
    // Moving the list out leaves the kept one without room, so a nested call cannot write into the
    // list its caller is still walking.
    std::vector<T> list = std::move(kept);
    kept.clear();
    list.clear();
    return list;
}

// Keeps the larger of the two lists' room for the next call.
template <typename T>
void GiveScratch(std::vector<T>& kept, std::vector<T>& list) {
    if (list.capacity() <= kept.capacity()) return;
    list.clear();
    kept = std::move(list);
}
}  // namespace

World::World(const Content& content, WorldSettings settings)
    : _content(content), _settings(settings), _random(settings.seed) {
    _time.fixedStep = settings.fixedStep;
    for (const WorldSystem::Factory& make : WorldSystem::AllKinds()) _systems.push_back(make(*this));
    // The sort is stable, so systems of the same phase keep the order of AllKinds.
    std::stable_sort(_systems.begin(), _systems.end(),
                     [](const auto& a, const auto& b) { return a->Phase() < b->Phase(); });
}

World::~World() {
    // Quitting: every object gets its disable and destruction hooks, level objects first.
    UnloadActiveScene();
    while (!_keepAliveScene._roots.empty()) DestroyNow(*_keepAliveScene._roots.back());
}

// ---- Frame loop -----------------------------------------------------------------------------------

void World::Step() {
    assert(!_inFrame && "World::Step called from inside a frame");
    _inFrame = true;

    AdvanceClock();
    for (const auto& system : _systems) system->BeginFrame();

    // Comes before the frame hooks, so a component gets its first frame and, if it still runs, its
    // frame hook in the same step.
    RunFirstFrames();
    RunHook<&Component::OnFrame>(FrameList);
    for (const auto& system : _systems) system->AfterFrame();

    _tasks.Run();
    RunHook<&Component::OnLateFrame>(LateFrameList);

    _gui.BeginPass();
    RunHook<&Component::OnGui>(GuiList);
    _gui.EndPass();

    // Draws are collected after this, so they show the objects left after destruction, and the new
    // scene if one was loaded.
    EndOfFrame();
    if (_collectDraws) CollectDraws();

    _inFrame = false;
}

void World::AdvanceClock() {
    // Time moves by the fixed step whatever the real duration of the frame, and the double sum
    // keeps more precision than the float deltaTime.
    _time.frameCount += 1;
    _time.deltaTime = static_cast<float>(_time.fixedStep);
    _time.time += _time.fixedStep;
}

void World::SetDrawCollection(bool on) {
    _collectDraws = on;
    if (on) return;
    // What was collected before goes, so that no reader takes it for this frame's.
    _drawList.ClearFrameLists();
    _drawList.meshes.clear();
    _uiDrawList.Clear();
    // Tells the systems, at the first collection after this, that the lists were emptied;
    // CollectDraws passes it on once and clears it.
    _drawsEmptied = true;
}

void World::CollectDraws() {
    _drawList.ClearFrameLists();
    _drawList.frame = _time.frameCount;
    _uiDrawList.Clear();
    _uiDrawList.screenWidth = Screen::Width();
    _uiDrawList.screenHeight = Screen::Height();
    FrameDraws draws{_drawList, _uiDrawList, _drawsEmptied};
    _drawsEmptied = false;
    for (const auto& system : _systems) system->CollectDraws(draws);
}

void World::NotifyQuit() {
    if (_quitNotified) return;
    // Set before the hooks run, so a hook that asks to quit again does not start a second round.
    _quitNotified = true;
    std::vector<Component*> components;
    FindComponents(components);
    std::vector<Handle<Component>> running;
    for (Component* component : components) {
        if (component->IsRunning()) running.emplace_back(component);
    }
    // A hook may destroy or switch off others; each is asked only while it still runs.
    for (const Handle<Component>& handle : running) {
        if (Component* component = handle.Get(); component && component->IsRunning())
            component->OnApplicationQuit();
    }
}

void World::RunFirstFrames() {
    // Components that start running during this phase get their first frame in it too.
    for (std::size_t i = 0; i < _awaitingFirstFrame.size(); ++i) {
        Component* component = _awaitingFirstFrame[i].Get();
        if (!component) continue;
        // Cleared even when the component is skipped below: one switched off while it waited can
        // then be queued again by UpdateRunning when it next runs.
        component->_awaitingFirstFrame = false;
        if (!component->_running || component->_started) continue;
        // Set ahead of the hook. If the hook switches the component off and on again,
        // UpdateRunning then lists it directly instead of queueing a second first frame.
        component->_started = true;
        component->OnFirstFrame();
        // The hook may have switched the component off, and one that does not run must stay out of
        // the lists. List skips places already taken.
        if (component->_running) List(*component);
    }
    _awaitingFirstFrame.clear();
}

template <void (Component::*Hook)()>
void World::RunHook(int list) {
    std::vector<Component*>& components = _hookLists[list];
    // Components listed during the pass wait for the next frame.
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Each entry is read afresh: a hook may have unlisted a later component, leaving null
        // there, or made the vector grow and move.
        if (Component* component = components[i]) (component->*Hook)();
    }
    if (!_hookListHoles[list]) return;
    _hookListHoles[list] = false;
    // Closes the gaps in place and keeps the order. With A, null, B the entry B moves from 2 to 1
    // and its stored index follows, as Unlist finds it by that index.
    std::size_t kept = 0;
    for (Component* component : components) {
        if (!component) continue;
        component->_listIndex[list] = static_cast<std::uint32_t>(kept);
        components[kept++] = component;
    }
    components.resize(kept);
}

void World::EndOfFrame() {
    // Queued objects go before the switch, and the second flush below takes those that the hooks
    // of the old or new scene asked to destroy.
    FlushDestroyed();
    if (_pendingLoad) {
        const int index = *_pendingLoad;
        // Cleared before the switch, so a load requested by a hook during it is kept for the end
        // of the next frame.
        _pendingLoad.reset();
        try {
            SwitchScene(index);
        } catch (const LoadError& error) {
            Log::Error("scene {} was not loaded, the running scene stays: {}", index, error.what());
        }
        FlushDestroyed();
    }
}

// ---- Lifecycle ------------------------------------------------------------------------------------

void World::CreateComponent(Component& component) {
    assert(!component._created && "a component was created twice");
    // Set before the hook, so that UpdateRunning counts the component as created if the hook leads
    // there.
    component._created = true;
    component.OnCreate();
    UpdateRunning(component);
}

// Brings a component's running state in line with its flags and its object's. It does nothing when
// they already agree, so it can be called after any change of either.
void World::UpdateRunning(Component& component) {
    const bool shouldRun = component._created && !component._destroyed && component._enabled &&
                           component._object->_activeInHierarchy;
    if (shouldRun == component._running) return;
    // Changed before the hooks, so a nested call from OnEnable or OnDisable compares with the new
    // state and does not run the same hook again.
    component._running = shouldRun;
    if (shouldRun) {
        component.OnEnable();
        // OnEnable may have switched the component off again; the nested call has then done the
        // disabling, and listing it here would leave a stopped component in the lists.
        if (!component._running) return;
        if (component._started) {
            List(component);
        } else if (!component._awaitingFirstFrame) {
            component._awaitingFirstFrame = true;
            _awaitingFirstFrame.emplace_back(&component);
        }
    } else {
        // Leaves the lists first, so a component that OnDisable switches on again gets fresh
        // places that are not removed afterwards.
        Unlist(component);
        component.OnDisable();
    }
}

// Adds the component to the list of each hook its class uses, at the end, and remembers the place.
void World::List(Component& component) {
    for (int list = 0; list < 3; ++list) {
        if (!(component._hooks & ListHooks[list]) || component._listIndex[list] != Component::NotListed)
            continue;
        component._listIndex[list] = static_cast<std::uint32_t>(_hookLists[list].size());
        _hookLists[list].push_back(&component);
    }
}

void World::Unlist(Component& component) {
    for (int list = 0; list < 3; ++list) {
        std::uint32_t& index = component._listIndex[list];
        if (index == Component::NotListed) continue;
        assert(_hookLists[list][index] == &component && "hook list out of step");
        // Leaves a hole instead of erasing: erasing would shift later entries, making their stored
        // indexes wrong and a pass under way skip one. RunHook closes the holes after its pass.
        _hookLists[list][index] = nullptr;
        _hookListHoles[list] = true;
        index = Component::NotListed;
    }
}

// Works out the active flag of an object from its own flag and its parent's, and carries a change
// down the tree.
void World::PropagateActive(SceneObject& object) {
    const bool parentActive = object._parent ? object._parent->_activeInHierarchy : true;
    const bool active = object._activeSelf && parentActive;
    // Children depend on this flag and their own, so when it stays the same nothing below needs a
    // visit.
    if (active == object._activeInHierarchy) return;
    object._activeInHierarchy = active;
    // Index loops: hooks may add components or children while this runs.
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& component = *object._components[i];
        // Tasks stop for every component of an object that turns inactive, before its OnDisable,
        // even for one that was not running.
        if (!active) _tasks.StopAll(component);
        UpdateRunning(component);
    }
    for (std::size_t i = 0; i < object._children.size(); ++i) PropagateActive(*object._children[i]);
}

// ---- Objects --------------------------------------------------------------------------------------

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    return Adopt(std::make_unique<SceneObject>(std::move(name)), parent);
}

SceneObject& World::Instantiate(const Template& source, SceneObject* parent) {
    return Adopt(_cloner.Clone(source.Root()), parent);
}

SceneObject& World::Instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                                SceneObject* parent) {
    std::unique_ptr<SceneObject> copy = _cloner.Clone(source.Root());
    // The pose is set before the copy enters the scene, so creation hooks already see it (in world
    // space, as the parent it will have places it).
    Transform& transform = copy->GetTransform();
    if (parent) {
        const Transform& parentTransform = parent->GetTransform();
        transform.SetLocalPosition(parentTransform.InverseTransformPoint(position));
        // Takes the parent's turn out of the world rotation: under a parent turned 90 degrees
        // about y, a wanted world turn of 90 degrees leaves no local turn. The scale stays the
        // template's own.
        transform.SetLocalRotation(glm::inverse(parentTransform.GetRotation()) * rotation);
    } else {
        transform.SetLocalPosition(position);
        transform.SetLocalRotation(rotation);
    }
    return Adopt(std::move(copy), parent);
}

SceneObject& World::Instantiate(const SceneObject& source, SceneObject* parent) {
    return Adopt(_cloner.Clone(source), parent);
}

// Takes over a detached tree and puts it under the parent, or among the active scene's roots
// without one. The creation hooks have run by the time it returns.
SceneObject& World::Adopt(std::unique_ptr<SceneObject> root, SceneObject* parent) {
    assert(_activeScene && "objects are made in a scene: load one first");
    assert((!parent || parent->GetWorld() == this) && "a parent of another world");
    SceneObject& adopted = *root;
    // A child joins its parent's scene, so one made under a kept-alive object outlives scene loads
    // with it.
    Scene& scene = parent ? *parent->_scene : *_activeScene;
    TreesChanged();
    root->_parent = parent;
    (parent ? parent->_children : scene._roots).push_back(std::move(root));

    std::vector<SceneObject*> objects = TakeScratch(_treeScratch);
    CollectTree(adopted, objects);
    EnterScene(objects, scene);
    GiveScratch(_treeScratch, objects);
    return adopted;
}

// Sets scene and active flags over the whole tree before the first creation hook, so no hook sees
// an object that is only half placed.
void World::EnterScene(const std::vector<SceneObject*>& objects, Scene& scene) {
    // Parents come before their children in the list, so each one's parent flag is already set.
    for (SceneObject* object : objects) {
        object->_scene = &scene;
        const bool parentActive = object->_parent ? object->_parent->_activeInHierarchy : true;
        object->_activeInHierarchy = object->_activeSelf && parentActive;
    }
    CreateComponentsOf(objects);
}

void World::CreateComponentsOf(const std::vector<SceneObject*>& objects) {
    // Every creation hook of the tree runs here, before any of its first frames. Objects are not freed
    // before the end of the frame, so the list stays valid while hooks run.
    std::vector<Component*> components = TakeScratch(_componentScratch);
    for (SceneObject* object : objects) {
        for (const auto& component : object->_components) components.push_back(component.get());
    }
    for (Component* component : components) {
        if (!component->_created && !component->_destroyed) CreateComponent(*component);
    }
    GiveScratch(_componentScratch, components);
}

// Only queues the object; it lives on until a flush at or after its due time. At time 2.0 a delay
// of 0.5 makes it due at 2.5, and a negative delay counts as 0.
void World::Destroy(SceneObject& object, double delay) {
    assert(object.GetWorld() == this && "destroyed an object of another world");
    if (object.GetWorld() != this) return;
    _destroyQueue.push_back(PendingDestroy{object.Id(), _time.time + std::max(0.0, delay)});
}

void World::FlushDestroyed() {
    // Destruction hooks may ask for more destruction; the index loop takes those in as well.
    bool any = false;
    for (std::size_t i = 0; i < _destroyQueue.size(); ++i) {
        // With a due time of 2.5 and a clock at 2.4999999999, the gap is below Epsilon and the
        // object goes now instead of a frame later.
        if (_destroyQueue[i].due > _time.time + Epsilon) continue;
        any = true;
        // The id is copied out because hooks under DestroyNow may grow the queue and move its
        // entries. The null id left behind marks the entry for removal below.
        const HandleId id = _destroyQueue[i].object;
        _destroyQueue[i].object = HandleId{};
        auto* object = static_cast<SceneObject*>(HandleTable::Resolve(id));
        if (object && !object->_destroying) DestroyNow(*object);
    }
    if (any) {
        std::erase_if(_destroyQueue, [](const PendingDestroy& entry) { return entry.object.IsNull(); });
    }
}

// Destroys a tree at once, in passes: mark every object, disable every component, run every
// destruction hook, then free the tree. So each OnDestroy still finds all objects of the tree in
// memory.
void World::DestroyNow(SceneObject& root) {
    std::vector<SceneObject*> objects = TakeScratch(_treeScratch);
    CollectTree(root, objects);
    for (SceneObject* object : objects) object->_destroying = true;
    for (SceneObject* object : objects) {
        for (std::size_t i = 0; i < object->_components.size(); ++i) {
            Component& component = *object->_components[i];
            _tasks.StopAll(component);
            // Makes UpdateRunning see a component that must not run, so a running one is unlisted
            // and gets OnDisable, and none can be switched on again by a later hook.
            component._destroyed = true;
            UpdateRunning(component);
        }
    }
    for (SceneObject* object : objects) {
        for (std::size_t i = 0; i < object->_components.size(); ++i) {
            Component& component = *object->_components[i];
            // A component that never had its creation hook gets no destruction hook either.
            if (component._created) component.OnDestroy();
            // Stops tasks once more, as hooks run since the first stop may have started new ones.
            _tasks.StopAll(component);
        }
    }
    GiveScratch(_treeScratch, objects);
    // Searched from the end: a scene unloads its roots last first, so that each one is found at once.
    std::vector<std::unique_ptr<SceneObject>>& siblings = root.SiblingList();
    auto it =
        std::find_if(siblings.rbegin(), siblings.rend(), [&](const auto& o) { return o.get() == &root; });
    assert(it != siblings.rend() && "an object missing from its parent");
    // Taken out of the list first, so the tree is freed on return, when the list no longer has an
    // entry for it.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    // Turns the reverse iterator into a forward one to the same element: for A, B, C with C found,
    // base() is the end, and stepping on once first gives the place of C.
    siblings.erase(std::next(it).base());
}

// Moves a root with its whole tree into the scene that stays across loads. Only the ownership
// moves: the objects keep their addresses and no hooks run.
void World::KeepAlive(SceneObject& root) {
    if (root._parent) {
        Log::Warning("\"{}\" is not a root object and cannot be kept across scene loads", root.GetName());
        return;
    }
    if (root._scene == &_keepAliveScene) return;
    TreesChanged();
    std::vector<std::unique_ptr<SceneObject>>& roots = root._scene->_roots;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& o) { return o.get() == &root; });
    assert(it != roots.end() && "a root missing from its scene");
    _keepAliveScene._roots.push_back(std::move(*it));
    roots.erase(it);
    std::vector<SceneObject*> objects;
    CollectTree(root, objects);
    // Every object holds its own scene pointer, and the old scene is freed on the next load, so
    // the whole tree must be changed.
    for (SceneObject* object : objects) object->_scene = &_keepAliveScene;
}

// Looks in the active scene first, so its object wins over a kept-alive one with the same path.
SceneObject* World::FindObject(std::string_view path) const {
    if (_activeScene) {
        if (SceneObject* found = _activeScene->Find(path)) return found;
    }
    return _keepAliveScene.Find(path);
}

// ---- Scenes ---------------------------------------------------------------------------------------

int World::SceneCount() const {
    return _content.SceneCount();
}

// Checks the index and notes the request; the switch itself waits for EndOfFrame, so objects stay
// valid for the rest of the frame. A later request replaces an earlier one, and a bad index leaves
// a pending one as it was.
bool World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Log::Error("cannot load scene {}: the build has scenes 0 to {}", buildIndex, SceneCount() - 1);
        return false;
    }
    if (_pendingLoad)
        Log::Info("load of scene {} replaces the pending load of scene {}", buildIndex, *_pendingLoad);
    _pendingLoad = buildIndex;
    Trace::Write("scene_requested", {{"scene", buildIndex}});
    return true;
}

// Switches at once, for use between frames. A bad index or bad scene data reaches the caller as a
// LoadError, while EndOfFrame logs such an error and goes on.
void World::LoadSceneNow(int buildIndex) {
    assert(!_inFrame &&
           "LoadSceneNow called from inside a frame: use LoadScene, which completes at the end of it");
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        throw LoadError(_content.BuildListFile(), "/scenes",
                        "expected a scene index from 0 to " + std::to_string(SceneCount() - 1) + ", got " +
                            std::to_string(buildIndex));
    }
    SwitchScene(buildIndex);
    FlushDestroyed();
}

void World::SwitchScene(int buildIndex) {
    // Read (or take from the cache) the new scene before anything is torn down: a scene whose data is
    // bad leaves the running one as it was.
    const Template& scene = _content.Scene(buildIndex);
    UnloadActiveScene();
    // In place before the creation hooks run, since Adopt needs an active scene when a hook makes
    // objects.
    _activeScene = std::make_unique<Scene>(*this, buildIndex, scene.File());
    // All roots are cloned in one call, so references from one root's tree into another's point at
    // the copies.
    std::vector<std::unique_ptr<SceneObject>> roots = _cloner.Clone(scene.Roots());
    std::vector<SceneObject*> objects;
    for (auto& root : roots) {
        SceneObject& placed = *root;
        _activeScene->_roots.push_back(std::move(root));
        CollectTree(placed, objects);
    }
    // Runs once for all roots together, so the first creation hook can already find every object
    // of the scene.
    EnterScene(objects, *_activeScene);
    Log::Info("loaded scene {} ({})", buildIndex, scene.File());
    Trace::Write("scene_loaded", {{"scene", buildIndex}, {"file", scene.File()}});
    // Comes after the creation hooks, so listeners that these hooks subscribed hear of this load
    // too.
    RaiseSceneLoaded(buildIndex);
}

// Destroys the active scene's roots from last to first; the kept-alive scene is not touched.
void World::UnloadActiveScene() {
    if (!_activeScene) return;
    // The walks ahead hold pointers into the trees: none survives from an earlier teardown, nor into
    // the next one, where another object may have the address of one freed here.
    _prefetcher.Forget();
    // Tested anew each time, as a destruction hook may add roots to the scene; those are destroyed
    // as well.
    while (!_activeScene->_roots.empty()) {
        // Must come before DestroyNow, while the root to be destroyed is still the last in the
        // list, since the prefetcher counts its places from there.
        _prefetcher.Advance(_activeScene->_roots);
        DestroyNow(*_activeScene->_roots.back());
    }
    _prefetcher.Forget();
    _activeScene.reset();
}

// Returns the id that UnsubscribeSceneLoaded takes. The owner is held by handle, so a subscription
// does not have to be ended before its owner goes.
int World::SubscribeSceneLoaded(Component& owner, std::function<void(int)> listener) {
    _sceneLoadedListeners.push_back(
        SceneLoadedListener{_nextListenerId, Handle<Component>(owner), std::move(listener)});
    return _nextListenerId++;
}

void World::UnsubscribeSceneLoaded(int id) {
    std::erase_if(_sceneLoadedListeners, [id](const SceneLoadedListener& l) { return l.id == id; });
}

void World::RaiseSceneLoaded(int buildIndex) {
    // Listeners may subscribe or unsubscribe while this runs: take them from a copy.
    const std::vector<SceneLoadedListener> listeners = _sceneLoadedListeners;
    for (const SceneLoadedListener& entry : listeners) {
        // Entries whose owner is gone are passed over here, and dropped from the real list after
        // the round.
        if (entry.owner) entry.listener(buildIndex);
    }
    std::erase_if(_sceneLoadedListeners, [](const SceneLoadedListener& l) { return !l.owner; });
}

}  // namespace holdout

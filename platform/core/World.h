#pragma once

// The world: the loaded scenes, the frame loop, the clock, the shared random generator, the timed
// sequences and scheduled calls, destruction and scene loading. One world runs one game; tests make
// as many as they like, one after another.
//
// One frame (Step), in order. World systems run in the order of their phases (input, physics,
// animation, UI, draw collection; see WorldSystem), whatever order they were announced in.
//   1. Clock: frame count + 1, game time + the fixed step; then every system's BeginFrame (input
//      state, physics poses, canvas layout and pointer routing).
//   2. First frames: OnFirstFrame of every component that has started running since the last time,
//      including those that start during this phase.
//   3. OnFrame of every running, started component that has the hook; then every system's AfterFrame
//      (the physics step, then animation).
//   4. Sequences that are due resume, then scheduled calls that are due are made.
//   5. OnLateFrame.
//   6. The GUI pass: OnGui, which may draw through GetGui().
//   7. End of frame: objects whose destruction is due are destroyed; then a requested scene load
//      completes (the old level's objects are destroyed, the new scene's are created and get their
//      creation hooks, the scene-loaded notice goes out); then destructions requested during the load.
//   8. Draw collection: the draw-collection systems fill the draw list and the UI draw list from what
//      the frame left (GetDrawList, GetUiDrawList); the GUI boxes of step 6 stay in GetGui(). Skipped
//      while draw collection is switched off (SetDrawCollection).
// Components that start running during phases 3 to 7 get their first frame in the next frame.
//
// A frame cannot be re-entered: Step and LoadSceneNow called from inside a frame (from a hook, a
// sequence, a listener or a system) are programming errors and assert; a hook loads a scene with
// LoadScene, which completes at the end of the frame.

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/TaskScheduler.h"
#include "platform/core/Time.h"
#include "platform/core/TreeCloner.h"
#include "platform/core/TreePrefetcher.h"
#include "platform/core/WorldSystem.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Gui.h"
#include "platform/ui/UiDrawList.h"

namespace holdout {

class Content;
class Template;

struct WorldSettings {
    int seed = 0;
    double fixedStep = 1.0 / 60.0;
    // A build marked for development (--dev).
    bool developmentBuild = false;
    // Running inside the authoring editor. Headless runs stand for the editor when this is set.
    bool editor = false;
};

class World {
public:
    World(const Content& content, WorldSettings settings = {});
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // ---- Frame loop -------------------------------------------------------------------------------
    void Step();
    const Time& GetTime() const { return _time; }
    void SetTargetFrameRate(int framesPerSecond) { _time.targetFrameRate = framesPerSecond; }
    void SetFixedStep(double seconds) { _time.fixedStep = seconds; }
    Random& GetRandom() { return _random; }
    // What the last frame left to draw; filled at the end of every Step, reused from frame to frame.
    const DrawList& GetDrawList() const { return _drawList; }
    const UiDrawList& GetUiDrawList() const { return _uiDrawList; }
    // Whether steps fill the draw lists (on from the start). A run that draws nothing (headless) turns
    // it off: the lists are then left empty, and what only shows, such as particles, stands still. The
    // GUI pass runs either way, for game code may act in OnGui.
    void SetDrawCollection(bool on);
    // The immediate-mode GUI: draw through it from OnGui; afterwards it holds the pass's boxes.
    Gui& GetGui() { return _gui; }
    const Gui& GetGui() const { return _gui; }
    // True while Step runs.
    bool InFrame() const { return _inFrame; }
    // The system of type T (input, physics, animation), or nullptr. Look it up once, not every frame.
    template <typename T>
    T* GetSystem() const {
        for (const auto& system : _systems) {
            if (auto* found = dynamic_cast<T*>(system.get())) return found;
        }
        return nullptr;
    }
    TaskScheduler& Tasks() { return _tasks; }
    const WorldSettings& Settings() const { return _settings; }
    const Content& GetContent() const { return _content; }
    void Quit() { _quitRequested = true; }
    // The application is quitting: every running component hears it (OnApplicationQuit), once. The
    // runner calls this before it lets the world go, whatever ended the run.
    void NotifyQuit();
    bool IsQuitRequested() const { return _quitRequested; }

    // ---- Objects ----------------------------------------------------------------------------------
    // A new empty object in the active scene (or under parent).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // A copy of a template (or of a live object's tree) in the active scene or under parent; its
    // components get their creation hooks before this returns.
    SceneObject& Instantiate(const Template& source, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                             SceneObject* parent = nullptr);
    SceneObject& Instantiate(const SceneObject& source, SceneObject* parent = nullptr);
    // Destroys the object and everything under it at the end of the frame, or at the end of the first
    // frame at least delay seconds later.
    void Destroy(SceneObject& object, double delay = 0.0);
    // Moves a root object to the keep-alive scene, so that scene loads keep it.
    void KeepAlive(SceneObject& root);

    template <typename T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
        const Scene* scenes[] = {_activeScene.get(), &_keepAliveScene};
        for (const Scene* scene : scenes) {
            if (!scene) continue;
            for (const auto& root : scene->Roots()) root->GetComponentsInChildren(out, includeInactive);
        }
    }
    template <typename T>
    T* FindComponent(bool includeInactive = false) const {
        std::vector<T*> found;
        FindComponents(found, includeInactive);
        return found.empty() ? nullptr : found.front();
    }
    // Finds an object by its path from a root, in the active scene first, then in the keep-alive scene.
    SceneObject* FindObject(std::string_view path) const;

    // ---- Scenes -----------------------------------------------------------------------------------
    // Loads a scene of the build in single mode at the end of this frame: every object that is not
    // kept alive is destroyed and the scene's objects are created. A later request in the same frame
    // replaces an earlier one. A bad index is reported and ignored (returns false); a scene whose data
    // fails to load is reported when the load would complete, and the running scene stays as it was.
    bool LoadScene(int buildIndex);
    // Loads a scene at once (for start-up); throws LoadError when its data is bad.
    void LoadSceneNow(int buildIndex);
    int SceneCount() const;
    // The build index of the active scene, or -1 before any scene has loaded.
    int ActiveSceneIndex() const { return _activeScene ? _activeScene->BuildIndex() : -1; }
    Scene* ActiveScene() const { return _activeScene.get(); }
    const Scene& KeepAliveScene() const { return _keepAliveScene; }
    // Calls listener(buildIndex) after every completed scene load while owner lives. Returns an id
    // for UnsubscribeSceneLoaded.
    int SubscribeSceneLoaded(Component& owner, std::function<void(int)> listener);
    void UnsubscribeSceneLoaded(int id);

private:
    friend class SceneObject;
    friend class Component;

    struct PendingDestroy {
        HandleId object;
        double due;
    };
    struct SceneLoadedListener {
        int id;
        Handle<Component> owner;
        std::function<void(int)> listener;
    };

    // Lifecycle bookkeeping, called by objects and components.
    void CreateComponent(Component& component);
    void UpdateRunning(Component& component);
    void PropagateActive(SceneObject& object);
    void List(Component& component);
    void Unlist(Component& component);

    template <void (Component::*Hook)()>
    void RunHook(int list);
    void AdvanceClock();
    void CollectDraws();
    void RunFirstFrames();
    void EndOfFrame();
    void FlushDestroyed();
    void DestroyNow(SceneObject& root);
    void UnloadActiveScene();
    void SwitchScene(int buildIndex);
    SceneObject& Adopt(std::unique_ptr<SceneObject> root, SceneObject* parent);
    // Puts objects (listed parents first) into a scene and runs their components' creation hooks.
    void EnterScene(const std::vector<SceneObject*>& objects, Scene& scene);
    void CreateComponentsOf(const std::vector<SceneObject*>& objects);
    void RaiseSceneLoaded(int buildIndex);
    // A parent changed or a root came or went: the teardown's walks ahead start again.
    void TreesChanged() { _prefetcher.Forget(); }

    const Content& _content;
    WorldSettings _settings;
    Time _time;
    Random _random;
    TaskScheduler _tasks{_time};
    TreeCloner _cloner;
    TreePrefetcher _prefetcher;

    std::unique_ptr<Scene> _activeScene;
    Scene _keepAliveScene{*this, -1, "keep-alive"};

    // Running, started components with a per-frame, late or GUI hook; removed entries are left empty
    // until the end of that list's pass.
    std::vector<Component*> _hookLists[3];
    bool _hookListHoles[3] = {false, false, false};
    std::vector<Handle<Component>> _awaitingFirstFrame;

    std::vector<PendingDestroy> _destroyQueue;
    // Room for the object and component lists that entering a scene and destroying a tree walk, kept
    // from call to call so that spawning and tearing down allocate nothing for them. A call made while
    // another one is using a list (a creation hook that makes objects) takes a fresh one.
    std::vector<SceneObject*> _treeScratch;
    std::vector<Component*> _componentScratch;
    std::optional<int> _pendingLoad;
    std::vector<SceneLoadedListener> _sceneLoadedListeners;
    int _nextListenerId = 1;
    bool _quitRequested = false;
    bool _quitNotified = false;
    bool _inFrame = false;
    bool _collectDraws = true;
    // The draw lists were emptied by switching collection off, and not collected since.
    bool _drawsEmptied = false;
    DrawList _drawList;
    UiDrawList _uiDrawList;
    Gui _gui;
    // One of each announced kind, in phase order; they outlive every object, which the destructor's
    // body destroys.
    std::vector<std::unique_ptr<WorldSystem>> _systems;
};

}  // namespace holdout

#pragma once

// An engine service that runs at fixed points of every frame. Each world makes one of every kind that
// the platform has announced (AddKind, called while classes are registered at start-up) and owns them
// for its whole life.
//
// Every system declares the phase it belongs to (Phase). The world runs its systems in phase order,
// whatever the order of announcement; systems of one phase run in the order they were announced:
//   Input            devices feed this frame's pointer, keys and buttons
//   Physics          poses read before the frame's hooks, the simulation stepped after OnFrame
//   Animation        controllers evaluated after the physics step
//   Ui               canvases laid out and the pointer routed before any component hook
//   DrawCollection   the frame's draw data filled after the end of the frame (CollectDraws)

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace holdout {

class World;
struct DrawList;
struct UiDrawList;

// The draw data a world fills after each frame (see World::GetDrawList and friends).
struct FrameDraws {
    DrawList& scene;
    UiDrawList& ui;
    // The lists were emptied since the last collection (collection was switched off): what a system
    // keeps in them from frame to frame has to be laid out again.
    bool fresh = false;
};

enum class FramePhase : std::uint8_t { Input, Physics, Animation, Ui, DrawCollection };

class WorldSystem {
public:
    using Factory = std::function<std::unique_ptr<WorldSystem>(World&)>;

    virtual ~WorldSystem() = default;

    virtual FramePhase Phase() const = 0;

    // Right after the clock, before any component hook.
    virtual void BeginFrame() {}
    // After every OnFrame, before sequences and scheduled calls.
    virtual void AfterFrame() {}
    // After the end of the frame (destructions and a scene load done): fills the world's draw data.
    virtual void CollectDraws(FrameDraws& draws) { (void)draws; }

    static void AddKind(Factory factory) { Kinds().push_back(std::move(factory)); }
    static const std::vector<Factory>& AllKinds() { return Kinds(); }

private:
    static std::vector<Factory>& Kinds() {
        static std::vector<Factory> kinds;
        return kinds;
    }
};

}  // namespace holdout

#pragma once

// An engine service that runs at fixed points of every frame: input, physics, animation. Each world
// makes one of every kind that the platform has announced (AddKind, called while classes are
// registered at start-up), in the order of announcement, and owns them for its whole life.

#include <functional>
#include <memory>
#include <vector>

namespace holdout {

class World;

class WorldSystem {
public:
    using Factory = std::function<std::unique_ptr<WorldSystem>(World&)>;

    virtual ~WorldSystem() = default;

    // Right after the clock, before any component hook: devices feed their state here.
    virtual void BeginFrame() {}
    // After every OnFrame, before sequences and scheduled calls: simulation steps and animation.
    virtual void AfterFrame() {}

    static void AddKind(Factory factory) { Kinds().push_back(std::move(factory)); }
    static const std::vector<Factory>& AllKinds() { return Kinds(); }

private:
    static std::vector<Factory>& Kinds() {
        static std::vector<Factory> kinds;
        return kinds;
    }
};

}  // namespace holdout

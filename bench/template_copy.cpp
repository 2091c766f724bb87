// Cost of copying a template: World::Instantiate of a 25-object, 40-component squad whose fields refer
// to each other (object handles, component handles, a wired listener), against building the same squad
// in code with World::CreateObject, AddComponent and the same field and handle assignments.
//
//   BM_Instantiate           World::Instantiate(template), 50 copies per iteration
//   BM_BuildInCode           the same squads built in code, 50 per iteration
//   BM_InstantiateVersusCode both, interleaved in one run; "ratio" = instantiate / code
//
// Copies are destroyed (and the frame stepped to free them) with the clock stopped.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Bars.h"
#include "bench/support/PairedTimes.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/Content.h"
#include "platform/scene/FileSource.h"
#include "platform/scene/Template.h"

namespace {

using namespace holdout;

constexpr int Groups = 4;
constexpr int UnitsPerGroup = 5;
// One root, 4 groups and 4 * 5 = 20 units. IsWiredInside demands exactly this number, so a change
// to the squad's shape has to reach SquadTemplateJson, BuildSquad and this sum together.
constexpr int ObjectsPerSquad = 1 + Groups + Groups * UnitsPerGroup;  // 25
// Only units carry components, one BenchNode and one BenchLink apiece: 2 * 4 * 5.
constexpr int ComponentsPerSquad = 2 * Groups * UnitsPerGroup;        // 40
constexpr int CopiesPerIteration = 50;

// BenchNode and BenchLink hold handles to each other, so one of the two names has to be known
// before either class is defined.
class BenchLink;

// Holds one of each kind of reference a copy must redirect to its own objects: an object handle, a
// component handle and an event with a wired listener.
class BenchNode : public Component {
public:
    float Speed = 1.0f;
    int Count = 0;
    Handle<SceneObject> Target;
    Handle<BenchLink> Link;
    PlainEvent Hit;
};

class BenchLink : public Component {
public:
    void Ping() { ++pings; }

    float Weight = 0.5f;
    Handle<SceneObject> Anchor;
    Handle<BenchNode> Node;
    // Not registered as a field, unlike the members above, so template text cannot set it.
    int pings = 0;
};

// Each benchmark makes its own SquadWorld, but the static initialiser runs once per process, so
// the two classes are added to the shared registry a single time.
void RegisterBenchClasses() {
    static const bool registered = [] {
        Log::SetEcho(false);
        Registry& registry = Registry::Get();
        // The names given here are the keys, class names and method name that SquadTemplateJson
        // writes; rename one only together with the other.
        registry.Add<BenchNode>("BenchNode")
            .Field<&BenchNode::Speed>("Speed")
            .Field<&BenchNode::Count>("Count")
            .Field<&BenchNode::Target>("Target")
            .Field<&BenchNode::Link>("Link")
            .Field<&BenchNode::Hit>("Hit");
        registry.Add<BenchLink>("BenchLink")
            .Field<&BenchLink::Weight>("Weight")
            .Field<&BenchLink::Anchor>("Anchor")
            .Field<&BenchLink::Node>("Node")
            .Listener<&BenchLink::Ping>("Ping");
        return true;
    }();
    (void)registered;
}

// ---- The squad's authored data, shared by the template text and the code that builds it --------------

struct Pose {
    // The template text carries these angles as they are, while SquadRecipe turns them into
    // quaternions for the code path.
    glm::vec3 position;
    glm::vec3 euler;
};

std::string GroupName(int g) {
    return "Group" + std::to_string(g);
}
std::string UnitName(int u) {
    return "Unit" + std::to_string(u);
}
Pose GroupPose(int g) {
    // Group 3 stands at x = 12 with 270 as its y angle.
    return {glm::vec3(4.0f * static_cast<float>(g), 0.0f, 0.0f),
            glm::vec3(0.0f, 90.0f * static_cast<float>(g), 0.0f)};
}
Pose UnitPose(int u) {
    return {glm::vec3(0.0f, 0.0f, 1.5f * static_cast<float>(u)),
            glm::vec3(0.0f, 15.0f * static_cast<float>(u), 0.0f)};
}
float UnitSpeed(int g, int u) {
    // Runs from 1.0 for the first unit to 1 + 0.25 * 19 = 5.75 for the last. Quarter steps survive
    // std::to_string's six decimals exactly, so the template and the code give a unit the same
    // speed.
    return 1.0f + 0.25f * static_cast<float>(g * UnitsPerGroup + u);
}
// Each unit's node targets the next unit of its group (wrapping), links to the following unit's link,
// and its Hit event pings the previous unit's link; each link anchors on its group and points back at
// its own unit's node.
int NextUnit(int u) {
    return (u + 1) % UnitsPerGroup;
}
int FollowingUnit(int u) {
    return (u + 2) % UnitsPerGroup;
}
int PreviousUnit(int u) {
    // Adding UnitsPerGroup first keeps the left side from going negative, because % keeps its
    // sign: unit 0 gives 4 % 5 = 4, not -1. With five units the three neighbours differ from each
    // other and from the unit itself: for unit 0 they are 1, 2 and 4.
    return (u + UnitsPerGroup - 1) % UnitsPerGroup;
}

std::string Vec3Json(const glm::vec3& v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

std::string SquadTemplateJson() {
    // References are written as quoted paths that start at the root's own name, such as
    // "Squad/Group1/Unit3". Link and Node use the path of the unit that carries the component; the
    // Hit listener names its class as well.
    auto unitPath = [](int g, int u) { return "\"Squad/" + GroupName(g) + "/" + UnitName(u) + "\""; };
    std::string groups;
    for (int g = 0; g < Groups; ++g) {
        std::string units;
        for (int u = 0; u < UnitsPerGroup; ++u) {
            const Pose pose = UnitPose(u);
            // The comma goes before every entry but the first, since JSON allows none at the end.
            // The "]}, " after the listener closes the Hit list and the BenchNode; the last "}]}"
            // closes the BenchLink, the component list and the unit.
            units += std::string(u ? ",\n" : "") + R"({"name": ")" + UnitName(u) + R"(", "position": )" +
                     Vec3Json(pose.position) + R"(, "rotation": )" + Vec3Json(pose.euler) +
                     R"(, "components": [)" + R"({"class": "BenchNode", "Speed": )" +
                     std::to_string(UnitSpeed(g, u)) + R"(, "Count": )" + std::to_string(u) +
                     R"(, "Target": )" + unitPath(g, NextUnit(u)) + R"(, "Link": )" +
                     unitPath(g, FollowingUnit(u)) + R"(, "Hit": [{"target": )" +
                     unitPath(g, PreviousUnit(u)) + R"(, "class": "BenchLink", "method": "Ping"}]}, )" +
                     R"({"class": "BenchLink", "Weight": 0.75, "Anchor": "Squad/)" + GroupName(g) +
                     R"(", "Node": )" + unitPath(g, u) + "}]}";
        }
        const Pose pose = GroupPose(g);
        groups += std::string(g ? ",\n" : "") + R"({"name": ")" + GroupName(g) + R"(", "position": )" +
                  Vec3Json(pose.position) + R"(, "rotation": )" + Vec3Json(pose.euler) +
                  R"(, "children": [)" + units + "]}";
    }
    // The position repeats the one BuildSquad sets on its root, so both paths do the same work
    // there.
    return R"({"root": {"name": "Squad", "position": [1, 0, 2], "children": [)" + groups + "]}}";
}

// What the code path needs, worked out once: names, poses as the template stores them, the listener.
struct SquadRecipe {
    SquadRecipe() {
        for (int g = 0; g < Groups; ++g) {
            groupNames[g] = GroupName(g);
            const Pose pose = GroupPose(g);
            // Converting the angles here keeps that trigonometry out of the timed builds, which
            // only assign the finished quaternion.
            groupPoses[g] = {pose.position, Transform::QuatFromEuler(pose.euler)};
        }
        for (int u = 0; u < UnitsPerGroup; ++u) {
            unitNames[u] = UnitName(u);
            const Pose pose = UnitPose(u);
            unitPoses[u] = {pose.position, Transform::QuatFromEuler(pose.euler)};
        }
        ping = ClassInfo::Of<BenchLink>().FindListener("Ping");
    }

    struct LocalPose {
        glm::vec3 position;
        glm::quat rotation;
    };
    std::string rootName = "Squad";
    std::array<std::string, Groups> groupNames;
    std::array<std::string, UnitsPerGroup> unitNames;
    std::array<LocalPose, Groups> groupPoses;
    std::array<LocalPose, UnitsPerGroup> unitPoses;
    const MethodInfo* ping = nullptr;
};

// Builds parents before children, because CreateObject takes the parent, and returns the root so
// that the caller can queue it for DestroyCopies.
SceneObject& BuildSquad(World& world, const SquadRecipe& recipe) {
    SceneObject& root = world.CreateObject(recipe.rootName);
    root.GetTransform().SetLocalPosition(glm::vec3(1.0f, 0.0f, 2.0f));
    for (int g = 0; g < Groups; ++g) {
        SceneObject& group = world.CreateObject(recipe.groupNames[g], &root);
        group.GetTransform().SetLocalPosition(recipe.groupPoses[g].position);
        group.GetTransform().SetLocalRotation(recipe.groupPoses[g].rotation);
        // These arrays start uninitialised; the first unit loop fills every slot before the second
        // one reads them.
        std::array<SceneObject*, UnitsPerGroup> units;
        std::array<BenchNode*, UnitsPerGroup> nodes;
        std::array<BenchLink*, UnitsPerGroup> links;
        for (int u = 0; u < UnitsPerGroup; ++u) {
            SceneObject& unit = world.CreateObject(recipe.unitNames[u], &group);
            unit.GetTransform().SetLocalPosition(recipe.unitPoses[u].position);
            unit.GetTransform().SetLocalRotation(recipe.unitPoses[u].rotation);
            BenchNode& node = unit.AddComponent<BenchNode>();
            node.Speed = UnitSpeed(g, u);
            node.Count = u;
            BenchLink& link = unit.AddComponent<BenchLink>();
            link.Weight = 0.75f;
            link.Anchor = &group;
            units[u] = &unit;
            nodes[u] = &node;
            links[u] = &link;
        }
        // Wiring needs a second pass because references run forwards and wrap round: unit 0 pings
        // the link of unit 4, which does not exist while unit 0 is being created.
        for (int u = 0; u < UnitsPerGroup; ++u) {
            nodes[u]->Target = units[NextUnit(u)];
            nodes[u]->Link = links[FollowingUnit(u)];
            nodes[u]->Hit.AddWiredListener(
                WiredListener{Handle<Component>(links[PreviousUnit(u)]), recipe.ping, {}});
            links[u]->Node = nodes[u];
        }
    }
    return root;
}

// Checks that a squad, copied or built, is wired inside itself.
bool IsWiredInside(const SceneObject& root) {
    int components = 0;
    // Starts at one for the root, which the loops below do not visit.
    int objects = 1;
    for (const auto& group : root.Children()) {
        ++objects;
        for (const auto& unit : group->Children()) {
            ++objects;
            const auto* node = unit->GetComponent<BenchNode>();
            const auto* link = unit->GetComponent<BenchLink>();
            if (!node || !link) return false;
            components += static_cast<int>(unit->Components().size());
            // A handle still pointing at the template or at another squad would have a different
            // parent. This proves the target is in the same group, not that it is the intended
            // sibling.
            if (!node->Target || node->Target->GetParent() != group.get()) return false;
            if (!node->Link || node->Link->Object().GetParent() != group.get()) return false;
            if (node->Hit.Listeners().size() != 1) return false;
            const Component* pinged = node->Hit.Listeners()[0].target.Get();
            if (!pinged || pinged->Object().GetParent() != group.get()) return false;
            if (link->Anchor.Get() != group.get() || link->Node.Get() != node) return false;
        }
    }
    // The totals catch missing groups or units, which the checks inside the loops would never see.
    return objects == ObjectsPerSquad && components == ComponentsPerSquad;
}

struct SquadWorld {
    SquadWorld() {
        RegisterBenchClasses();
        std::map<std::string, std::string> files{
            {"build.json", R"({"scenes": ["scenes/main.json"]})"},
            {"scenes/main.json", R"({"objects": []})"},
            {"templates/Squad.json", SquadTemplateJson()},
        };
        content = std::make_unique<Content>(std::make_unique<MemorySource>(std::move(files)));
        squad = &content->GetTemplate("Squad");
        world = std::make_unique<World>(*content);
        world->LoadSceneNow(0);
        // The list never holds more than one batch and clear() keeps its capacity, so push_back
        // does not reallocate inside the timed loops.
        copies.reserve(CopiesPerIteration);
    }

    void DestroyCopies() {
        for (SceneObject* copy : copies) world->Destroy(*copy);
        // The pointers are dropped before the step that frees their objects, so none is left
        // dangling for the next batch.
        copies.clear();
        world->Step();
    }

    // Declared before the world so that it is destroyed after it: the world is built on this
    // content, and squad points at a template obtained from it.
    std::unique_ptr<Content> content;
    const Template* squad = nullptr;
    std::unique_ptr<World> world;
    SquadRecipe recipe;
    std::vector<SceneObject*> copies;
};

// Call it after the timing loop, when the iteration count is final.
void SetPerCopy(benchmark::State& state) {
    const double copies = static_cast<double>(state.iterations()) * CopiesPerIteration;
    state.SetItemsProcessed(static_cast<std::int64_t>(copies));
    // A rate divides the count by the measured time and kInvert flips it to time per copy: 1,000
    // iterations make 50,000 copies, and over 2 s that is 40 us per copy, or 1.6 us for each of
    // its 25 objects.
    state.counters["per_copy"] =
        benchmark::Counter(copies, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["per_object"] = benchmark::Counter(
        copies * ObjectsPerSquad, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Instantiate(benchmark::State& state) {
    SquadWorld squads;
    {
        SceneObject& probe = squads.world->Instantiate(*squads.squad);
        // After SkipWithError the loop below runs no iterations, so a wrongly wired copy yields an
        // error instead of a time.
        if (!IsWiredInside(probe)) state.SkipWithError("a copy is not wired inside itself");
        squads.copies.push_back(&probe);
        squads.DestroyCopies();
    }
    for (auto _ : state) {
        for (int i = 0; i < CopiesPerIteration; ++i)
            squads.copies.push_back(&squads.world->Instantiate(*squads.squad));
        // Pausing and resuming the timer has a cost of its own, which a batch of 50 copies spreads
        // thin.
        state.PauseTiming();
        squads.DestroyCopies();
        state.ResumeTiming();
    }
    SetPerCopy(state);
}

void BM_BuildInCode(benchmark::State& state) {
    SquadWorld squads;
    {
        // Passes the same check as the template's copy, so the two benchmarks compare squads of
        // equal shape and wiring.
        SceneObject& probe = BuildSquad(*squads.world, squads.recipe);
        if (!IsWiredInside(probe)) state.SkipWithError("a built squad is not wired inside itself");
        squads.copies.push_back(&probe);
        squads.DestroyCopies();
    }
    for (auto _ : state) {
        for (int i = 0; i < CopiesPerIteration; ++i)
            squads.copies.push_back(&BuildSquad(*squads.world, squads.recipe));
        state.PauseTiming();
        squads.DestroyCopies();
        state.ResumeTiming();
    }
    SetPerCopy(state);
}

// Takes its own clock readings around each half. The time the library reports also includes the
// destruction, since nothing pauses it here; the ratio is the figure to read. Alternating the
// halves lets a slow spell of the machine fall on both.
void BM_InstantiateVersusCode(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    SquadWorld squads;
    Clock::duration copyTime{};
    Clock::duration codeTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < CopiesPerIteration; ++i)
            squads.copies.push_back(&squads.world->Instantiate(*squads.squad));
        const auto t1 = Clock::now();
        // Falls between t1 and t2, so neither half pays for it and the code half also starts
        // without leftover copies.
        squads.DestroyCopies();
        const auto t2 = Clock::now();
        for (int i = 0; i < CopiesPerIteration; ++i)
            squads.copies.push_back(&BuildSquad(*squads.world, squads.recipe));
        const auto t3 = Clock::now();
        squads.DestroyCopies();
        copyTime += t1 - t0;
        codeTime += t3 - t2;
    }
    const double copies = static_cast<double>(state.iterations()) * CopiesPerIteration;
    const double ratio = bench::ReportPair(state, {"instantiate_ns_per_copy", copyTime, copies},
                                           {"code_ns_per_copy", codeTime, copies}, 2.0);
    // Copying at 30 us against 20 us in code gives 1.5, inside the bar of 2.
    bench::HoldBar("instantiate_over_code", ratio, 2.0, "x");
}

BENCHMARK(BM_Instantiate);
BENCHMARK(BM_BuildInCode);
BENCHMARK(BM_InstantiateVersusCode);

}  // namespace

BENCHMARK_BARS_MAIN();

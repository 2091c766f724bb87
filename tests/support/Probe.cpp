/*
 * Keeps one process-wide log of what probes experience, together with the reactions that tests
 * attach to it. Hooks and listener calls all arrive in Note, which first appends an entry and then
 * runs the reactions that match it. The query functions only filter that log and return copies, in
 * the order of recording. Because log and reactions are static, they outlive a world and have to
 * be reset between tests.
 */
#include "tests/support/Probe.h"

#include <stdexcept>
#include <utility>

#include "platform/core/World.h"

namespace holdout::test {

namespace {

struct Reaction {
    std::string object;
    std::string what;
    std::function<void(Probe&)> action;
};

// A static inside the function is built on first use, so it is ready whatever the order in which
// other static objects are initialised.
std::vector<Reaction>& Reactions() {
    static std::vector<Reaction> reactions;
    return reactions;
}

}  // namespace

std::vector<Probe::Entry>& Probe::Log() {
    static std::vector<Entry> log;
    return log;
}

void Probe::Reset() {
    Log().clear();
    Reactions().clear();
}

// A reaction is not used up: it runs at every matching note until Reset. Several for the same
// object and note run in the order they were added.
void Probe::On(std::string object, std::string what, std::function<void(Probe&)> action) {
    Reactions().push_back(Reaction{std::move(object), std::move(what), std::move(action)});
}

void Probe::Note(std::string what) {
    const std::string& name = Object().GetName();
    // The entry is written before any reaction runs, so a reaction finds its own trigger in the
    // log, and notes that it causes come after it. A probe that is not live is filed under frame
    // 0.
    Log().push_back(Entry{name, what, IsLive() ? GetTime().frameCount : 0});
    // Reactions may add reactions: run the matching ones from a copy.
    std::vector<std::function<void(Probe&)>> matching;
    // Adding to the vector during a loop over it could invalidate the iteration. A reaction added
    // now for this same note first runs at the next one.
    for (const Reaction& reaction : Reactions()) {
        if (reaction.object == name && reaction.what == what) matching.push_back(reaction.action);
    }
    for (const auto& action : matching) action(*this);
}

// An index at or past the end gives an empty list, so a test can pass an earlier log size to read
// only what came later.
std::vector<std::string> Probe::Lines(std::vector<std::string_view> only, std::size_t from) {
    std::vector<std::string> lines;
    const std::vector<Entry>& log = Log();
    for (std::size_t i = from; i < log.size(); ++i) {
        bool wanted = only.empty();
        // The flag is set at most once an entry, so repeated names in the filter do not repeat
        // lines.
        for (std::string_view what : only) wanted = wanted || log[i].what == what;
        if (wanted) lines.push_back(log[i].object + "." + log[i].what);
    }
    return lines;
}

std::vector<std::string> Probe::Of(std::string_view object) {
    std::vector<std::string> whats;
    for (const Entry& entry : Log()) {
        if (entry.object == object) whats.push_back(entry.what);
    }
    return whats;
}

std::vector<std::string> Probe::Of(std::string_view object, std::uint64_t frame) {
    std::vector<std::string> whats;
    for (const Entry& entry : Log()) {
        // Names are compared without their path, so objects that share a name are reported
        // together.
        if (entry.object == object && entry.frame == frame) whats.push_back(entry.what);
    }
    return whats;
}

std::vector<std::uint64_t> Probe::Frames(std::string_view object, std::string_view what) {
    std::vector<std::uint64_t> frames;
    for (const Entry& entry : Log()) {
        if (entry.object == object && entry.what == what) frames.push_back(entry.frame);
    }
    return frames;
}

int Probe::Count(std::string_view object, std::string_view what) {
    return static_cast<int>(Frames(object, what).size());
}

SceneObject& ObjectAt(World& world, std::string_view path) {
    SceneObject* object = world.FindObject(path);
    if (!object) throw std::runtime_error("no object at " + std::string(path));
    return *object;
}

Probe& ProbeAt(World& world, std::string_view path) {
    return ComponentAt<Probe>(world, path);
}

void RegisterProbe() {
    // The static's initialiser runs once in the process, so each fixture can call this without
    // adding the class twice.
    static const bool registered = [] {
        Registry::Get()
            .Add<Probe>("Probe")
            .Field<&Probe::Target>("Target")
            .Field<&Probe::Peer>("Peer")
            .Field<&Probe::Targets>("Targets")
            .Field<&Probe::Fired>("Fired")
            .Field<&Probe::Counted>("Counted")
            .Listener<&Probe::Ping>("Ping")
            .Listener<&Probe::TakeInt>("TakeInt")
            .Listener<&Probe::TakeString>("TakeString");
        return true;
    }();
    (void)registered;
}

}  // namespace holdout::test

#pragma once

// Runs the timed sequences and scheduled calls of every component of a world. Each task belongs to its
// component: stopping the component's tasks (when its object is made inactive or destroyed) drops them.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Sequence.h"
#include "platform/core/Time.h"

namespace holdout {

class TaskScheduler {
public:
    explicit TaskScheduler(const Time& time) : _time(time) {}
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    ~TaskScheduler();

    const Time& GetTime() const { return _time; }

    void Start(Component& owner, Sequence sequence);
    void StopSequences(Component& owner);
    void Schedule(Component& owner, double delay, double interval, bool repeating,
                  std::function<void()> call);
    void CancelCalls(Component& owner);
    // Both of the above.
    void StopAll(Component& owner);

    // Resumes the due sequences, then makes the due calls, each in the order they were started.
    void Run();

    std::size_t LiveSequenceCount() const;
    std::size_t LiveCallCount() const;

private:
    struct Call {
        Component* owner;
        std::function<void()> call;
        double due;
        std::uint64_t dueFrame;
        double interval;
        bool repeating;
        bool cancelled;
    };

    // A CancelCalls: the owner's first `count` unmarked calls from `firstCall` on. Outside the call pass
    // they are marked at the start of the next one; the list only grows until then, so they lie where
    // they were, and the owner's first ones come first.
    struct Cancel {
        const Component* owner;
        std::uint32_t firstCall;
        std::uint32_t count;
    };

    void RunSequences();
    void RunCalls();
    void Mark(const Cancel& cancel);
    void MarkCancelled();
    static void Finish(Sequence::promise_type& promise, Sequence::promise_type::State state);

    const Time& _time;
    std::vector<Sequence::HandleType> _sequences;
    std::vector<Call> _calls;
    std::vector<Cancel> _pendingCancels;
    bool _runningCalls = false;
};

}  // namespace holdout

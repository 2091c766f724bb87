#include "platform/core/TaskScheduler.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Component.h"

namespace holdout {

namespace {
// Game time is a sum of frame times; a wait that is due "now" must not miss its frame by rounding.
constexpr double Epsilon = 1e-9;
constexpr std::uint32_t NoCall = 0xFFFFFFFFu;
}  // namespace

void WaitFrame::await_suspend(Sequence::HandleType handle) const noexcept {
    Sequence::promise_type& promise = handle.promise();
    const Time& time = promise.scheduler->GetTime();
    promise.wakeFrame = time.frameCount + 1;
    // The current time is already reached, so the frame number alone decides.
    promise.wakeTime = time.time;
}

void WaitSeconds::await_suspend(Sequence::HandleType handle) const noexcept {
    Sequence::promise_type& promise = handle.promise();
    const Time& time = promise.scheduler->GetTime();
    // Even a wait of 0 seconds moves on a frame: begun in frame 10, it resumes in frame 11 at the
    // earliest.
    promise.wakeFrame = time.frameCount + 1;
    promise.wakeTime = time.time + seconds;
}

TaskScheduler::~TaskScheduler() {
    for (Sequence::HandleType handle : _sequences) {
        if (handle) handle.destroy();
    }
}

void TaskScheduler::Finish(Sequence::promise_type& promise, Sequence::promise_type::State state) {
    if (promise.state != Sequence::promise_type::State::Running) return;
    promise.state = state;
    --promise.owner->_sequenceCount;
}

void TaskScheduler::Start(Component& owner, Sequence sequence) {
    Sequence::HandleType handle = sequence.Release();
    assert(handle && "started an empty sequence");
    Sequence::promise_type& promise = handle.promise();
    promise.owner = &owner;
    promise.scheduler = this;
    ++owner._sequenceCount;
    _sequences.push_back(handle);
    handle.resume();
    if (handle.done()) Finish(promise, Sequence::promise_type::State::Finished);
}

void TaskScheduler::StopSequences(Component& owner) {
    if (owner._sequenceCount == 0) return;
    for (Sequence::HandleType handle : _sequences) {
        if (handle && handle.promise().owner == &owner) {
            Finish(handle.promise(), Sequence::promise_type::State::Cancelled);
        }
    }
}

void TaskScheduler::Schedule(Component& owner, double delay, double interval, bool repeating,
                             std::function<void()> call) {
    if (owner._callCount++ == 0) owner._firstCall = static_cast<std::uint32_t>(_calls.size());
    _calls.push_back(
        Call{&owner, std::move(call), _time.time + delay, _time.frameCount, interval, repeating, false});
}

void TaskScheduler::CancelCalls(Component& owner) {
    if (owner._callCount == 0) return;
    // Within the call pass the calls are marked at once. Outside it (a level's teardown cancels thousands
    // of calls that lie all over the list) marking them here would wait on each one's entry in turn; no
    // call runs before the next call pass, which marks them all in the list's order.
    if (_runningCalls)
        Mark(Cancel{&owner, owner._firstCall, owner._callCount});
    else
        _pendingCancels.push_back(Cancel{&owner, owner._firstCall, owner._callCount});
    owner._callCount = 0;
}

void TaskScheduler::Mark(const Cancel& cancel) {
    std::uint32_t left = cancel.count;
    for (std::size_t i = cancel.firstCall; left > 0 && i < _calls.size(); ++i) {
        Call& call = _calls[i];
        if (call.owner == cancel.owner && !call.cancelled) {
            call.cancelled = true;
            --left;
        }
    }
}

void TaskScheduler::StopAll(Component& owner) {
    StopSequences(owner);
    CancelCalls(owner);
}

void TaskScheduler::Run() {
    RunSequences();
    RunCalls();
}

void TaskScheduler::RunSequences() {
    using State = Sequence::promise_type::State;
    // Sequences started during this pass wait for the next one; the index loop tolerates appends.
    const std::size_t count = _sequences.size();
    bool removed = false;
    for (std::size_t i = 0; i < count; ++i) {
        Sequence::HandleType handle = _sequences[i];
        Sequence::promise_type& promise = handle.promise();
        if (promise.state == State::Running && !handle.done() && _time.frameCount >= promise.wakeFrame &&
            _time.time + Epsilon >= promise.wakeTime) {
            handle.resume();
            if (handle.done()) Finish(promise, State::Finished);
        }
        // Tested after the resume to catch a sequence that has just ended or cancelled itself. It
        // is suspended by now, so it can be destroyed.
        if (promise.state != State::Running) {
            handle.destroy();
            // Emptying the slot keeps the indices steady for the rest of the pass, and
            // StopSequences skips empty slots.
            _sequences[i] = nullptr;
            removed = true;
        }
    }
    if (removed) {
        _sequences.erase(std::remove(_sequences.begin(), _sequences.end(), nullptr), _sequences.end());
    }
}

void TaskScheduler::MarkCancelled() {
    if (_pendingCancels.empty()) return;
    // The owners may be gone by now: only their addresses are compared. Each one's calls are its first
    // `count` unmarked ones from `firstCall` on; a later owner at the same address scheduled after them.
    std::sort(_pendingCancels.begin(), _pendingCancels.end(),
              [](const Cancel& a, const Cancel& b) { return a.firstCall < b.firstCall; });
    constexpr std::size_t Ahead = 8;
    for (std::size_t k = 0; k < _pendingCancels.size(); ++k) {
        if (k + Ahead < _pendingCancels.size() && _pendingCancels[k + Ahead].firstCall < _calls.size())
            __builtin_prefetch(&_calls[_pendingCancels[k + Ahead].firstCall], 1);
        Mark(_pendingCancels[k]);
    }
    _pendingCancels.clear();
}

void TaskScheduler::RunCalls() {
    MarkCancelled();
    _runningCalls = true;
    const std::size_t count = _calls.size();
    bool removed = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!_calls[i].cancelled && _time.frameCount >= _calls[i].dueFrame &&
            _time.time + Epsilon >= _calls[i].due) {
            // The call may schedule more calls, which can move this vector: run it from a local.
            std::function<void()> call = std::move(_calls[i].call);
            Component* owner = _calls[i].owner;
            if (!_calls[i].repeating) {
                _calls[i].cancelled = true;
                --owner->_callCount;
            }
            call();
            Call& entry = _calls[i];
            if (entry.repeating && !entry.cancelled) {
                entry.call = std::move(call);
                // An interval of 0 or less means every frame: due again in the next frame, not this one.
                entry.due = entry.interval > 0.0 ? entry.due + entry.interval : _time.time;
                entry.dueFrame = _time.frameCount + 1;
            }
        }
        if (_calls[i].cancelled) removed = true;
    }
    _runningCalls = false;
    if (removed) {
        _calls.erase(std::remove_if(_calls.begin(), _calls.end(), [](const Call& c) { return c.cancelled; }),
                     _calls.end());
        // The live calls moved up: each owner's first one is found again.
        for (const Call& call : _calls) call.owner->_firstCall = NoCall;
        for (std::size_t i = 0; i < _calls.size(); ++i)
            if (_calls[i].owner->_firstCall == NoCall)
                _calls[i].owner->_firstCall = static_cast<std::uint32_t>(i);
    }
}

std::size_t TaskScheduler::LiveSequenceCount() const {
    std::size_t live = 0;
    for (Sequence::HandleType handle : _sequences) {
        if (handle.promise().state == Sequence::promise_type::State::Running) ++live;
    }
    return live;
}

std::size_t TaskScheduler::LiveCallCount() const {
    std::size_t live = 0;
    for (const Call& call : _calls) live += call.cancelled ? 0 : 1;
    for (const Cancel& cancel : _pendingCancels) live -= cancel.count;
    return live;
}

}  // namespace holdout

/*
 * Runs coroutines in step with the engine's clocks. An awaitable writes what it waits for into the
 * coroutine's promise; each later pass checks that record and resumes the entries that are due.
 * Stopping only marks an entry, and its frame is destroyed by a later sweep, because a routine may
 * stop itself or others while it is still executing. Waits are measured against the clock values
 * given to the last frame pass, so those have to be set before routines are checked.
 */
#include "platform/Routine.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "platform/Log.h"

namespace tx {

// Rethrows to learn the exception's type, then logs it and lets it go no further. The coroutine
// goes on to its final suspend, so it counts as finished and a parent awaiting it carries on.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::Error("Routine failed");
  }
}

bool Routine::Awaiter::await_suspend(Handle parent) {
  RoutineScheduler* scheduler = parent.promise().scheduler;
  // Runs the child up to its first wait, inside the parent's own resume. An empty routine gets id
  // 0, which is never running, so the parent carries on then too.
  child = scheduler->StartChild(std::move(routine), parent);
  if (!scheduler->IsRunning(child)) return false;  // finished at once: carry on
  parent.promise().wait = RoutineWait::Routine;
  parent.promise().awaited = child;
  return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = RoutineWait::Seconds;
  p.resumeAt = p.scheduler->time() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = RoutineWait::UnscaledSeconds;
  p.resumeAt = p.scheduler->unscaledTime() + seconds;
}

void WaitUntilDeadline::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wait = RoutineWait::Deadline;
  p.deadline = std::move(deadline);
}

void NextFrame::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = RoutineWait::Frame;
  // A wait begun in frame 7 ends in the first pass whose frame number is above 7, never in the
  // same pass.
  p.suspendedInFrame = p.scheduler->frame();
}

void NextFixedStep::await_suspend(Routine::Handle h) const {
  h.promise().wait = RoutineWait::FixedStep;
}

void WaitUntil::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wait = RoutineWait::Until;
  p.until = std::move(condition);
}

void WaitUntilWoken::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wait = RoutineWait::UntilWoken;
  p.until = std::move(condition);
}

bool WaitForRoutine::await_ready() const { return !id; }

void WaitForRoutine::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = RoutineWait::Routine;
  p.awaited = id;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e->handle) e->handle.destroy();
}

RoutineId RoutineScheduler::Start(Routine routine, const Object* owner) {
  // Takes the frame away from the Routine, whose destructor would otherwise destroy it on return.
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = RoutineId{++lastId_};
  entry->handle = handle;
  entry->owner = owner;
  auto& promise = handle.promise();
  promise.scheduler = this;
  if (owner) {
    promise.owner = owner->LifeToken();
    // Tells a routine without an owner from one whose owner is gone, since an empty weak pointer
    // also reads as expired.
    promise.hasOwner = true;
  }
  Entry* raw = entry.get();
  entries_.push_back(std::move(entry));
  // Copied before the sweep below, which frees the entry if the routine has already finished.
  const RoutineId id = raw->id;
  Resume(*raw);
  if (resuming_ == 0) Collect();
  return id;
}

RoutineId RoutineScheduler::StartChild(Routine routine, Routine::Handle parent) {
  const Object* owner = nullptr;
  // The child takes over the parent's owner, so stopping that owner's routines stops both.
  for (const auto& e : entries_)
    if (e->handle == parent) owner = e->owner;
  return Start(std::move(routine), owner);
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) {
  for (auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) const {
  for (const auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  const Entry* e = Find(id);
  return e && !e->stopped && e->handle && !e->handle.done();
}

std::size_t RoutineScheduler::RunningCount() const {
  return std::count_if(entries_.begin(), entries_.end(),
                       [](const auto& e) { return !e->stopped && e->handle && !e->handle.done(); });
}

double RoutineScheduler::SecondsUntilDue(double timeScale, double secondsToFixedStep) const {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  double due = kNever;
  for (const auto& e : entries_) {
    if (e->stopped || !e->handle || e->handle.done()) continue;
    const auto& p = e->handle.promise();
    switch (p.wait) {
      case RoutineWait::None:
      case RoutineWait::Frame:
      case RoutineWait::Until: return 0;
      case RoutineWait::FixedStep: due = std::min(due, secondsToFixedStep); break;
      case RoutineWait::Seconds:
        // With 2 scaled seconds left at scale 0.5 the wait lasts 4 unscaled seconds. At scale 0
        // scaled time stands still, so the wait sets no due time.
        if (timeScale > 0) due = std::min(due, (p.resumeAt - time_) / timeScale);
        break;
      case RoutineWait::UnscaledSeconds: due = std::min(due, p.resumeAt - unscaledTime_); break;
      case RoutineWait::Deadline:
        if (p.deadline) due = std::min(due, p.deadline() - unscaledTime_);
        break;
      case RoutineWait::UntilWoken:
      case RoutineWait::Routine: break;  // woken by something else; an awaited routine counts itself
    }
  }
  // An overdue wait gives a negative time, which counts as due now.
  return std::max(0.0, due);
}

// Marks just this routine; a child it was awaiting has its own entry and runs on. While something
// is being resumed the sweep is left to the outer call.
void RoutineScheduler::Stop(RoutineId id) {
  if (Entry* e = Find(id)) Finish(*e);
  if (resuming_ == 0) Collect();
}

void RoutineScheduler::StopAllOf(const Object* owner) {
  if (!owner) return;
  for (auto& e : entries_)
    if (e->owner == owner) Finish(*e);
  if (resuming_ == 0) Collect();
}

void RoutineScheduler::StopAll() {
  for (auto& e : entries_) Finish(*e);
  if (resuming_ == 0) Collect();
}

void RoutineScheduler::Finish(Entry& entry) { entry.stopped = true; }

bool RoutineScheduler::Ready(const Entry& entry, bool fixedPhase) const {
  const auto& p = entry.handle.promise();
  if (fixedPhase) return p.wait == RoutineWait::FixedStep;
  switch (p.wait) {
    case RoutineWait::None: return true;
    case RoutineWait::Seconds: return time_ >= p.resumeAt;
    case RoutineWait::UnscaledSeconds: return unscaledTime_ >= p.resumeAt;
    case RoutineWait::Deadline: return p.deadline && unscaledTime_ >= p.deadline();
    case RoutineWait::Frame: return frame_ > p.suspendedInFrame;
    case RoutineWait::FixedStep: return false;
    case RoutineWait::Until:
    case RoutineWait::UntilWoken: return p.until && p.until();
    // A stopped or already removed routine also counts as over. A child started by its parent
    // stands later in the list, so when it ends in a frame pass the parent resumes in the next
    // one.
    case RoutineWait::Routine: return !IsRunning(p.awaited);
  }
  return false;
}

void RoutineScheduler::Resume(Entry& entry) {
  auto& p = entry.handle.promise();
  // The owner died while the routine waited: end it without running it again, as its code may use
  // the owner.
  if (p.hasOwner && p.owner.expired()) {
    entry.stopped = true;
    return;
  }
  // Cleared before resuming, because the next co_await fills these in during the resume; clearing
  // afterwards would lose the new wait.
  p.wait = RoutineWait::None;
  p.until = nullptr;
  p.deadline = nullptr;
  // Keeps a sweep from destroying the frame, and a nested pass from resuming it again, while it
  // executes.
  entry.running = true;
  ++resuming_;
  entry.handle.resume();
  --resuming_;
  entry.running = false;
  if (entry.handle.done()) entry.stopped = true;
}

void RoutineScheduler::Collect() {
  // Keeps the live entries in starting order. The dead ones are moved out before their frames are
  // destroyed, so a destructor that calls back into the scheduler finds a consistent list.
  auto dead = std::stable_partition(entries_.begin(), entries_.end(),
                                    [](const auto& e) { return !(e->stopped && !e->running); });
  std::vector<std::unique_ptr<Entry>> doomed(std::make_move_iterator(dead),
                                             std::make_move_iterator(entries_.end()));
  entries_.erase(dead, entries_.end());
  // Destroying a frame runs destructors of its locals, which may stop other routines.
  for (auto& e : doomed) e->handle.destroy();
}

void RoutineScheduler::ResumeFrameRoutines(double time, double unscaledTime, std::uint64_t frame) {
  // Set first, so that both the readiness checks and waits begun in this pass use the new frame's
  // values.
  time_ = time;
  unscaledTime_ = unscaledTime;
  frame_ = frame;
  ResumeReady(false);
}

void RoutineScheduler::ResumeFixedStepRoutines() { ResumeReady(true); }

void RoutineScheduler::ResumeReady(bool fixedPhase) {
  // Held above zero for the whole pass, so a Stop inside a routine cannot sweep the list and shift
  // the indices.
  ++resuming_;
  // Taken before the loop: routines started during the pass are appended behind it. Entries live
  // on the heap, so the reference below survives a growing list.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (!e.stopped && !e.running && Ready(e, fixedPhase)) Resume(e);
  }
  --resuming_;
  Collect();
}

}  // namespace tx

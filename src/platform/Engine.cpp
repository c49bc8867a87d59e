#include "platform/Engine.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "platform/Log.h"
#include "platform/input/KeyInput.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiQuery.h"

namespace tx {

Engine::Engine() = default;

Engine::~Engine() {
  // Tear the scene down with its hooks, so that components can let go of their partners.
  while (!roots_.empty()) DestroyNow(roots_.back().get());
}

// ---------------------------------------------------------------- frame loop

void Engine::Tick(double unscaledDelta) {
  if (unscaledDelta < 0) unscaledDelta = 0;
  time_.unscaledDeltaTime_ = unscaledDelta;
  time_.deltaTime_ = unscaledDelta * time_.timeScale_;
  time_.unscaledTime_ += unscaledDelta;
  time_.time_ += time_.deltaTime_;
  ++time_.frameCount_;
  // A tick something asked a frame for (an animation's step, a change made between ticks)
  // draws at once.
  drawAtOnce_ = (changed_ && !frameDeferred_) || animating_;
  frameRequested_ = false;
  wakeAt_ = kNeverDue;

  ticking_ = true;
  DeliverMessages();
  StartPending();
  ForEachLiveComponent(Component::kPollsUpdate, [](Component& c) { c.Update(); });
  routines_.ResumeFrameRoutines(time_.time_, time_.unscaledTime_, time_.frameCount_);
  ForEachLiveComponent(Component::kPollsLateUpdate, [](Component& c) { c.LateUpdate(); });
  RunFixedSteps();
  DestroyPending();
  ticking_ = false;
  if (!sceneToLoad_.empty()) {
    const std::string name = std::exchange(sceneToLoad_, {});
    LoadSceneNow(name);
  }
  EndFrame();
}

// ---------------------------------------------------------------- drawing on demand

void Engine::MarkChanged(const Rect& area) {
  const Vector2 screen = ScreenSizeOf(*this);
  const Rect onScreen = area.Intersect({0, 0, screen.x, screen.y});
  if (onScreen.width <= 0 || onScreen.height <= 0) return;
  changed_ = true;
  // Once the whole frame is due, a smaller area adds nothing. Until then the areas grow into one
  // rectangle that covers them.
  if (!wholeFrame_) area_ = area_.Union(area);
}

void Engine::MarkChanged(const SceneObject& object) {
  // Counted even when the clip lies off the screen and no frame follows, since showing or hiding
  // an object can still move its neighbours.
  ++layoutVersion_;
  if (const std::optional<Rect> clip = DrawingClipOf(object)) MarkChanged(*clip);
  else MarkChanged();
}

std::optional<Engine::FrameArea> Engine::TakeFrame() {
  // When several ticks pass before a frame is taken, their areas stay joined in area_, so a
  // skipped frame loses no change.
  if (!std::exchange(frameDue_, false)) return std::nullopt;
  const FrameArea taken{wholeFrame_, area_};
  wholeFrame_ = false;
  area_ = {};
  return taken;
}

void Engine::WatchRect(SceneObject& object) { watchedRects_.emplace_back(&object); }

bool Engine::WatchedRectChanged() const {
  return std::any_of(watchedRects_.begin(), watchedRects_.end(), [](const Ref<SceneObject>& ref) {
    const SceneObject* o = ref.get();
    return o && o->transform().RectChangedSinceHandedOut();
  });
}

void Engine::CompareWatchedRects() {
  // A watch lasts for one comparison: the list is emptied here, and a rect handed out again has to
  // be listed again. TakeRectChange is asked before the active test, so an inactive object's
  // change is used up without drawing.
  auto watched = std::move(watchedRects_);
  watchedRects_.clear();
  for (const Ref<SceneObject>& ref : watched)
    if (SceneObject* o = ref.get(); o && o->transform().TakeRectChange() && o->activeInHierarchy()) MarkChanged();
}

bool Engine::TakeInputOfFrame() {
  // The frame takes its share of the input even where nothing reads it, so that input
  // waiting for a frame never keeps the engine ticking.
  bool input = false;
  if (auto* touches = services_.Get<TouchInput>())
    input = !touches->touches().empty() || !touches->wheelTurns().empty();
  if (auto* keys = services_.Get<KeyInput>()) input = !keys->keys().empty() || input;
  return input;
}

void Engine::EndFrame() {
  const bool input = TakeInputOfFrame();
  CompareWatchedRects();
  animating_ = SecondsUntilWanted() <= 0;
  if (!changed_) return;
  // What changed by itself (a live reading) waits for the next live frame; input and
  // animations draw at once.
  const double nextLiveFrame = lastDrawnAt_ + liveFrameInterval_;
  if (!input && !drawAtOnce_ && !animating_ && time_.unscaledTime_ < nextLiveFrame - 1e-9) {
    frameDeferred_ = true;
    wakeAt_ = std::min(wakeAt_, nextLiveFrame);
    return;
  }
  frameDeferred_ = false;
  changed_ = false;
  frameDue_ = true;
  lastDrawnAt_ = time_.unscaledTime_;
  ++drawnFrames_;
}

// ---------------------------------------------------------------- sleeping between ticks

void Engine::WakeIn(double seconds) {
  if (time_.timeScale_ <= 0) return;  // scaled time stands still
  // The earliest wake-up wins. At unscaled time 10 with a time scale of 0.5, WakeIn(2) gives 10 +
  // 2 / 0.5 = 14.
  wakeAt_ = std::min(wakeAt_, time_.unscaledTime_ + std::max(0.0, seconds) / time_.timeScale_);
}

void Engine::SetWakeHandler(std::function<void()> handler) {
  std::lock_guard lock(messagesMutex_);
  wakeHandler_ = std::move(handler);
}

double Engine::SecondsUntilDue() const {
  {
    std::lock_guard lock(messagesMutex_);
    if (!messages_.empty()) return 0;
  }
  if (changed_ && !frameDeferred_) return 0;
  return SecondsUntilWanted();
}

double Engine::SecondsUntilWanted() const {
  if (frameRequested_ || !pendingStart_.empty() || !sceneToLoad_.empty()) return 0;
  // A quick tap's release, or keys typed after it, wait for the next frame.
  if (const auto* touches = services_.Get<TouchInput>(); touches && touches->pending()) return 0;
  if (const auto* keys = services_.Get<KeyInput>(); keys && keys->pending()) return 0;
  for (const EnabledComponent& e : enabledComponents_)
    if (const Component* c = e.component.get(); c && c->keepsEngineAwake() && c->isActiveAndEnabled()) return 0;
  const double scale = time_.timeScale_;
  const double toFixedStep =
      scale > 0 ? std::max(0.0, EngineTime::kFixedDeltaTime - time_.fixedAccumulator_) / scale : kNeverDue;
  const double routines = routines_.SecondsUntilDue(scale, toFixedStep);
  return std::max(0.0, std::min(routines, wakeAt_ - time_.unscaledTime_));
}

void Engine::Advance(double seconds, double frameDelta) {
  if (frameDelta <= 0) frameDelta = 1.0 / 60.0;
  double left = seconds;
  // The small bound keeps the rounding left by repeated subtraction from causing one more tick of
  // almost no time.
  while (left > 1e-12) {
    const double dt = std::min(frameDelta, left);
    Tick(dt);
    left -= dt;
  }
}

std::uint64_t Engine::AdvanceWhenDue(double seconds, double frameDelta) {
  if (frameDelta <= 0) frameDelta = 1.0 / 60.0;
  std::uint64_t ticks = 0;
  double left = seconds;
  while (left > 1e-12) {
    // With 2 s left and the next tick due in 0.5 s, this tick lasts 0.5 s. When nothing is due the
    // wait is infinite, and a single tick takes all the time left.
    const double dt = std::min(left, std::max(frameDelta, SecondsUntilDue()));
    Tick(dt);
    ++ticks;
    left -= dt;
  }
  return ticks;
}

template <class Hook>
void Engine::ForEachLiveComponent(unsigned hookBit, Hook hook) {
  // Components enabled meanwhile are listed at their place; those made meanwhile have not
  // started yet.
  for (visiting_ = 0; visiting_ < enabledComponents_.size(); ++visiting_) {
    Component* c = enabledComponents_[visiting_].component.get();
    // A hook found not overridden is not called again: it does nothing.
    if (c && (c->framePolling_ & hookBit) && c->started_ && c->isActiveAndEnabled()) hook(*c);
  }
  visiting_ = kNotVisiting;
  // Entries go only after the visit, so indices stay valid while hooks run. Clearing
  // listedEnabled_ lets a dropped component be listed again when it is next enabled.
  std::erase_if(enabledComponents_, [](const EnabledComponent& e) {
    Component* c = e.component.get();
    if (c && c->enabledCalled_) return c->framePolling_ == 0;  // polls nothing: stays listed, never visited
    if (c) c->listedEnabled_ = false;
    return true;
  });
  if (componentsDirty_) CompactComponents();
}

void Engine::RunFixedSteps() {
  time_.fixedAccumulator_ += time_.deltaTime_;
  // The tolerance lets a sum that rounding left just short of a step still count. A tick of 0.05 s
  // from an empty accumulator runs two steps and keeps 0.01 s for later.
  while (time_.fixedAccumulator_ >= EngineTime::kFixedDeltaTime - 1e-9) {
    time_.fixedAccumulator_ -= EngineTime::kFixedDeltaTime;
    time_.fixedTime_ += EngineTime::kFixedDeltaTime;
    ForEachLiveComponent(Component::kPollsFixedUpdate, [](Component& c) { c.FixedUpdate(); });
    routines_.ResumeFixedStepRoutines();
  }
}

void Engine::RegisterComponent(Component* component) {
  component->order_ = componentsMade_++;
  components_.emplace_back(component);
}

void Engine::ListEnabled(Component* component) {
  // A component disabled and enabled again before the list is cleaned still has its entry, and a
  // second one would call its hooks twice.
  if (component->listedEnabled_) return;
  component->listedEnabled_ = true;
  const auto at = std::upper_bound(
      enabledComponents_.begin(), enabledComponents_.end(), component->order_,
      [](std::uint64_t order, const EnabledComponent& e) { return order < e.order; });
  const auto index = static_cast<std::size_t>(at - enabledComponents_.begin());
  enabledComponents_.insert(at, {component->order_, Ref<Component>(component)});
  // An insertion at or before the running entry shifts that entry up by one. If entry 3 is running
  // and one goes in at 1, the running one is now 4; without this step the loop would call it a
  // second time.
  if (visiting_ != kNotVisiting && index <= visiting_) ++visiting_;
}

void Engine::RequestStart(Component* component) {
  if (!component->started_) pendingStart_.emplace_back(component);
}

void Engine::StartPending() {
  // Components enabled during another's Start are started in the same pass.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].get();
    // The same component can be queued twice, and started_ lets only the first entry through. One
    // that is inactive now leaves the queue unstarted and is queued again by its next Activate.
    if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
  pendingStart_.clear();
}

void Engine::CompactComponents() {
  std::erase_if(components_, [](const Ref<Component>& r) { return !r; });
  componentsDirty_ = false;
}

void Engine::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  // The count is fixed before the hooks run, so components they create are not told of this
  // change.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Component* c = components_[i].get(); c && c->awoken_ && !c->destroying_)
      c->OnApplicationPause(paused);
}

void Engine::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Component* c = components_[i].get(); c && c->awoken_ && !c->destroying_)
      c->OnApplicationQuit();
}

// ---------------------------------------------------------------- objects

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject* raw = object.get();
  raw->parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(object));
    // A child of a rect gets its own rect transform from the start, before the object is marked as
    // changed.
    if (parent->transform().isRect()) raw->transform().rect();
  } else {
    roots_.push_back(std::move(object));
  }
  MarkChanged(*raw);
  return raw;
}

SceneObject* Engine::Instantiate(const Prefab& prefab, SceneObject* parent) {
  return prefab ? prefab(*this, parent) : nullptr;
}

void Engine::MarkDestroy(SceneObject* object) {
  object->destroyPending_ = true;
  for (auto& c : object->components_) c->destroying_ = true;
  for (auto& child : object->children_) MarkDestroy(child.get());
}

void Engine::Destroy(SceneObject* object) {
  if (!object || object->destroyPending_) return;
  MarkChanged(*object);
  // Hooks run now, the memory goes at the end of the tick.
  TearDown(*object);
  // Flags follow the hooks: TearDown passes over objects and components already flagged, so
  // marking first would skip their OnDisable and OnDestroy.
  MarkDestroy(object);
  pendingDestroyObjects_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroying_) return;
  MarkChanged(component->sceneObject());
  component->Deactivate();
  // Set after Deactivate, which does nothing for a component being destroyed, and before
  // OnDestroy, so that StartRoutine refuses new routines from that hook.
  component->destroying_ = true;
  component->StopAllRoutines();  // also those started while it was disabled
  if (component->awoken_) component->OnDestroy();
  pendingDestroyComponents_.emplace_back(component);
}

void Engine::DestroyImmediate(SceneObject* object) {
  if (object) DestroyNow(object);
}

void Engine::TearDown(SceneObject& object) {
  // A subtree destroyed earlier in the tick has had its hooks and only waits for its memory to go.
  if (object.destroyPending_) return;
  for (std::size_t i = 0; i < object.children_.size(); ++i) TearDown(*object.children_[i]);
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (c->destroying_) continue;
    c->Deactivate();
    c->StopAllRoutines();  // also those started while it was disabled
    if (c->awoken_) c->OnDestroy();
  }
}

void Engine::DestroyNow(SceneObject* object) {
  MarkChanged(*object);
  TearDown(*object);
  MarkDestroy(object);
  auto& list = object->parent_ ? object->parent_->children_ : roots_;
  auto it = std::find_if(list.begin(), list.end(), [object](const auto& o) { return o.get() == object; });
  if (it != list.end()) {
    // Ownership moves out before the entry is erased, so the object's destructor runs when the
    // list no longer holds it.
    std::unique_ptr<SceneObject> doomed = std::move(*it);
    list.erase(it);
  }
  componentsDirty_ = true;
}

void Engine::DestroyPending() {
  // The lists are taken over first, so a destruction requested while these are freed lands in a
  // fresh list for the next pass.
  auto components = std::move(pendingDestroyComponents_);
  for (auto& ref : components) {
    Component* c = ref.get();
    if (!c) continue;
    auto& list = c->object_->components_;
    std::erase_if(list, [c](const auto& owned) { return owned.get() == c; });
  }
  auto objects = std::move(pendingDestroyObjects_);
  // One sweep per parent takes all of its doomed children at once, so the cost stays in
  // proportion to the objects, however many siblings go in one tick.
  std::vector<Ref<SceneObject>> parents;
  // Compares addresses only, to list each parent once. The parents themselves are kept as Refs
  // because sweeping one may free another further down, which the loop below then skips.
  std::unordered_set<const SceneObject*> seen;
  bool sweepRoots = false;
  for (auto& ref : objects) {
    const SceneObject* o = ref.get();
    if (!o) continue;
    if (!o->parent_) sweepRoots = true;
    else if (seen.insert(o->parent_).second) parents.emplace_back(o->parent_);
  }
  for (auto& parent : parents)
    if (SceneObject* p = parent.get()) SweepDestroyed(p->children_);
  if (sweepRoots) SweepDestroyed(roots_);
  if (components.empty() && objects.empty()) return;
  CompactComponents();
  ++layoutVersion_;  // layouts close the gaps
}

void Engine::SweepDestroyed(std::vector<std::unique_ptr<SceneObject>>& list) {
  std::vector<std::unique_ptr<SceneObject>> kept, doomed;
  kept.reserve(list.size());
  // Moving leaves null entries behind, so the list is unusable until the swap.
  for (auto& object : list) (object->destroyPending_ ? doomed : kept).push_back(std::move(object));
  list.swap(kept);
  doomed.clear();  // freed once the list is whole again
}

bool Engine::Walk(bool activeOnly, const std::function<bool(SceneObject&)>& visit) const {
  std::function<bool(SceneObject&)> walk = [&](SceneObject& o) {
    // An inactive object ends the search of its whole subtree, so testing each object's own flag
    // on the way down is enough to find those active in the hierarchy.
    if (o.destroyPending() || (activeOnly && !o.activeSelf())) return false;
    if (visit(o)) return true;
    for (const auto& c : o.children())
      if (walk(*c)) return true;
    return false;
  };
  for (const auto& root : roots_)
    if (walk(*root)) return true;
  return false;
}

SceneObject* Engine::FindPath(std::string_view path) const {
  const std::size_t slash = path.find('/');
  // "Canvas/Menu/Start" splits into the root name "Canvas" and the rest "Menu/Start". Roots may
  // share a name, so each match is tried until one holds the rest.
  const std::string_view head = path.substr(0, slash);
  for (const auto& root : roots_)
    if (root->name() == head)
      if (SceneObject* f = root->Find(path.substr(slash + 1))) return f;
  return nullptr;
}

SceneObject* Engine::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    SceneObject* found = FindPath(nameOrPath);
    return found && found->activeInHierarchy() ? found : nullptr;
  }
  SceneObject* found = nullptr;
  // The assignment inside the condition yields a non-null pointer, which counts as true and stops
  // the walk at the first match.
  Walk(true, [&](SceneObject& o) { return o.name() == nameOrPath && (found = &o); });
  return found;
}

SceneObject* Engine::FindIncludingInactive(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) return FindPath(nameOrPath);
  SceneObject* found = nullptr;
  Walk(false, [&](SceneObject& o) { return o.name() == nameOrPath && (found = &o); });
  return found;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  Walk(true, [&](SceneObject& o) { return o.tag() == tag && (found = &o); });
  return found;
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> result;
  Walk(true, [&](SceneObject& o) {
    if (o.tag() == tag) result.push_back(&o);
    return false;
  });
  return result;
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  scenes_[std::move(name)] = std::move(builder);
}

void Engine::LoadScene(const std::string& name) { sceneToLoad_ = name; }

void Engine::LoadSceneNow(const std::string& name) {
  // Inside a tick the caller may be a component of the scene about to go: wait for the end.
  if (ticking_) {
    LoadScene(name);
    return;
  }
  auto it = scenes_.find(name);
  // An unknown name is turned down before anything is destroyed, so the current scene stays.
  if (it == scenes_.end()) {
    Log::Error("Scene '" + name + "' is not registered");
    return;
  }
  std::erase_if(survivors_, [](const Ref<SceneObject>& r) { return !r; });
  // Goes from the back, because DestroyNow erases the root from this list and would shift the ones
  // still to come.
  for (std::size_t i = roots_.size(); i-- > 0;) {
    SceneObject* root = roots_[i].get();
    const bool survives = std::any_of(survivors_.begin(), survivors_.end(),
                                      [root](const Ref<SceneObject>& r) { return r.get() == root; });
    if (!survives) DestroyNow(root);
  }
  CompactComponents();
  currentScene_ = name;
  // A copy, so that the builder may register its own scene name again without replacing the
  // function that is running.
  SceneBuilder builder = it->second;
  builder(*this);
}

// A load compares only roots, so keeping a child alive means keeping its root and everything under
// it.
void Engine::DontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  while (object->parent()) object = object->parent();
  survivors_.emplace_back(object);
}

// ---------------------------------------------------------------- messages

void Engine::PostMessage(std::string objectName, std::string method, std::string text) {
  std::function<void()> wake;
  {
    std::lock_guard lock(messagesMutex_);
    messages_.push_back({std::move(objectName), std::move(method), std::move(text)});
    // Copied under the lock but called after it is released, since a handler that posts a message
    // or asks SecondsUntilDue takes the same mutex.
    wake = wakeHandler_;
  }
  if (wake) wake();
}

void Engine::DeliverMessages() {
  std::vector<PostedMessage> batch;
  {
    std::lock_guard lock(messagesMutex_);
    // Taking the whole batch frees the lock before handlers run. Messages they post go into the
    // emptied queue and wait for the next tick.
    batch.swap(messages_);
  }
  for (const auto& m : batch) {
    // Looked up for each message in turn, so an earlier message in the batch can create, hide or
    // destroy the target of a later one.
    SceneObject* target = Find(m.objectName);
    if (!target) {
      Log::Warning("Message " + m.method + " to unknown object '" + m.objectName + "' dropped");
      continue;
    }
    if (!target->DeliverMessage(m.method, m.text))
      Log::Warning("Object '" + m.objectName + "' has no handler " + m.method + "; message dropped");
  }
}

}  // namespace tx

#pragma once
// The engine runtime: owns the scene, runs the frame loop, schedules routines, delivers
// messages posted to named objects, loads scenes and holds the platform services.
//
// One tick: deliver posted messages, start pending components, every-frame step,
// routines, after-every-frame step, the fixed steps of 0.02 s that are due (several after
// a long frame), then deferred destruction and a requested scene load.
//
// Drawing on demand: transforms, UI components and changes to the scene mark the scene as
// changed, and a frame is drawn only after a tick that changed something. Between ticks
// the front end may sleep until SecondsUntilDue says the next one is due (docs/drawing.md).
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/EngineTime.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace tx {

// A template: builds a fresh object tree under the given parent (null: the scene root)
// and returns its root.
using Prefab = std::function<SceneObject*(Engine&, SceneObject* parent)>;
using SceneBuilder = std::function<void(Engine&)>;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- frame loop
  void Tick(double unscaledDelta);
  // Ticks in frames of at most frameDelta until the given unscaled time has passed.
  void Advance(double seconds, double frameDelta = 1.0 / 60.0);
  // Lets the time pass like a front end that sleeps between ticks: a tick whenever one is
  // due, never more than one per frameDelta, and one at the end (as the next touch would
  // bring). Returns the number of ticks.
  std::uint64_t AdvanceWhenDue(double seconds, double frameDelta = 1.0 / 60.0);
  const EngineTime& time() const { return time_; }
  EngineTime& time() { return time_; }
  RoutineScheduler& routines() { return routines_; }

  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  // Tells components that the application quits; the front end ends its loop.
  void Quit();
  bool quitRequested() const { return quitRequested_; }

  // --- drawing on demand
  // Something visible changed; main thread only (other threads post a message).
  void MarkChanged() {
    changed_ = true;
    wholeFrame_ = true;
    ++sceneVersion_;
    ++layoutVersion_;
  }
  // Something visible changed inside that part of the screen only (pixels, y up); a part
  // off the screen changes nothing.
  void MarkChanged(const Rect& area);
  // The object or what is below it was shown, hidden, made or destroyed: marks where that
  // can show (inside the masks above it), or everything.
  void MarkChanged(const SceneObject& object);
  // A rect transform handed out its layout for writing: it is compared after the tick.
  void WatchRect(SceneObject& object);
  // Whether a layout handed out for writing in this tick differs already from what it was.
  bool WatchedRectChanged() const;
  // Counts what can move a UI layout: every change not limited to a part of the screen
  // (a layout found changed after a tick, a component enabled or disabled among them),
  // objects shown, hidden, made or destroyed, and MarkLayoutChanged. A canvas lays its tree
  // out again only when this or WatchedRectChanged says so.
  std::uint64_t layoutVersion() const { return layoutVersion_; }
  // A layout setting that draws nothing by itself changed (a layout group's spacing).
  void MarkLayoutChanged() { ++layoutVersion_; }
  // Frames drawn: one for every tick after which something visible had changed. The
  // window draws these (besides what its window system asks it to repaint); headless runs
  // and tests read the count.
  std::uint64_t drawnFrames() const { return drawnFrames_; }
  // Counts the changes not limited to a part of the screen (3-D objects, layout, objects
  // made or destroyed): a picture of the 3-D scene stays true while it stands.
  std::uint64_t sceneVersion() const { return sceneVersion_; }
  // The part of the screen a frame must draw: all of it, or only the rectangle (screen
  // pixels, y up) when every change since the last frame said where it was.
  struct FrameArea {
    bool whole = true;
    Rect rect;
  };
  // Whether the last ticks left a frame to draw, and where; taking it clears it.
  std::optional<FrameArea> TakeFrame();
  // Changes that come by themselves (live readings: no input in the tick, no animation
  // running) are drawn at most once per this many unscaled seconds, and never later than
  // that after the last frame; 0 draws every change at once.
  static constexpr double kDefaultLiveFrameInterval = 0.1;
  double liveFrameInterval() const { return liveFrameInterval_; }
  void SetLiveFrameInterval(double seconds) { liveFrameInterval_ = std::max(0.0, seconds); }

  // --- sleeping between ticks
  static constexpr double kNeverDue = std::numeric_limits<double>::infinity();
  // Unscaled seconds from now until the next tick is due: 0 when something wants the next
  // frame (a message waiting, touches or keys waiting, a component to start, a routine waiting for a frame, a fixed
  // step or a condition, a component that updates every frame, a frame asked for, a change
  // made between ticks); else the time to the earliest timed wait or wake-up; kNeverDue when
  // only a touch, a message or the window can wake the engine.
  double SecondsUntilDue() const;
  // Ask for a tick at the next frame, or after that many seconds of scaled time. A request
  // holds for the sleep after the current tick; components renew it in every tick.
  void RequestFrame() { frameRequested_ = true; }
  void WakeIn(double seconds);
  // Called, on the posting thread, whenever a message is posted, so that a sleeping front
  // end wakes up to deliver it.
  void SetWakeHandler(std::function<void()> handler);

  // --- scene objects
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  SceneObject* Instantiate(const Prefab& prefab, SceneObject* parent = nullptr);
  // Destroys at the end of the current tick; the object and its children first stop.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  void DestroyImmediate(SceneObject* object);
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

  // An active object by name, or by path ("Canvas/Menu/Start") from a root.
  SceneObject* Find(std::string_view nameOrPath) const;
  SceneObject* FindIncludingInactive(std::string_view nameOrPath) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& root : roots_)
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> result;
    for (const auto& root : roots_)
      for (T* t : root->GetComponentsInChildren<T>(includeInactive)) result.push_back(t);
    return result;
  }

  // --- scenes
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
  // Replaces the current scene at the end of this tick; objects kept alive survive.
  void LoadScene(const std::string& name);
  // Builds the scene at once between ticks (start-up, scripts, tests); called during a tick
  // it waits for the end of that tick, like LoadScene.
  void LoadSceneNow(const std::string& name);
  const std::string& currentScene() const { return currentScene_; }
  void DontDestroyOnLoad(SceneObject* object);

  // --- messages to a named object, from any thread; delivered on the next tick.
  void PostMessage(std::string objectName, std::string method, std::string text);

  Services& services() { return services_; }
  const Services& services() const { return services_; }

  // Internal: used by scene objects and components.
  void RegisterComponent(Component* component);
  // The component's OnEnable is about to run: its frame hooks are called from now on.
  void ListEnabled(Component* component);
  void RequestStart(Component* component);

 private:
  struct PostedMessage {
    std::string objectName, method, text;
  };
  struct EnabledComponent {
    std::uint64_t order;  // of creation
    Ref<Component> component;
  };
  static constexpr std::size_t kNotVisiting = std::numeric_limits<std::size_t>::max();

  // Visits objects depth first from the roots until visit returns true; true when it did.
  bool Walk(bool activeOnly, const std::function<bool(SceneObject&)>& visit) const;
  SceneObject* FindPath(std::string_view path) const;
  void DeliverMessages();
  void StartPending();
  // Calls a hook (one of Component::kPolls...) of the started, active and enabled
  // components that may override it.
  template <class Hook>
  void ForEachLiveComponent(unsigned hookBit, Hook hook);
  void RunFixedSteps();
  void DestroyPending();
  void DestroyNow(SceneObject* object);
  // Removes the objects marked for destruction from a list of children or roots.
  void SweepDestroyed(std::vector<std::unique_ptr<SceneObject>>& list);
  void MarkDestroy(SceneObject* object);
  void TearDown(SceneObject& object);
  void CompactComponents();
  void CompareWatchedRects();
  // Rolls this frame's touches and keys; true when it had any.
  bool TakeInputOfFrame();
  void EndFrame();
  // SecondsUntilDue without messages and changes: 0 while an animation runs or input waits.
  double SecondsUntilWanted() const;

  EngineTime time_;
  RoutineScheduler routines_;
  Services services_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Ref<Component>> components_;  // every live component, in creation order
  std::uint64_t componentsMade_ = 0;
  // The components enabled in an active object, in creation order (dropped lazily when
  // disabled, gone, or found to override no frame hook), and the one whose hook runs.
  std::vector<EnabledComponent> enabledComponents_;
  std::size_t visiting_ = kNotVisiting;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<SceneObject>> pendingDestroyObjects_;
  std::vector<Ref<Component>> pendingDestroyComponents_;
  std::map<std::string, SceneBuilder> scenes_;
  std::string currentScene_;
  std::string sceneToLoad_;
  std::vector<Ref<SceneObject>> survivors_;
  mutable std::mutex messagesMutex_;
  std::vector<PostedMessage> messages_;
  std::function<void()> wakeHandler_;
  std::vector<Ref<SceneObject>> watchedRects_;
  std::uint64_t drawnFrames_ = 0;
  std::uint64_t sceneVersion_ = 0;
  std::uint64_t layoutVersion_ = 0;
  double wakeAt_ = kNeverDue;  // unscaled time
  bool changed_ = true;        // the first frame is always drawn
  bool wholeFrame_ = true;     // since the last frame was taken; else area_ holds the changes
  Rect area_;
  bool frameDue_ = false;
  bool frameDeferred_ = false;  // changes wait for the next live frame
  bool drawAtOnce_ = false;     // this tick's changes are not held back
  bool animating_ = false;      // after the last tick, something wanted the next frame
  double lastDrawnAt_ = -kNeverDue;
  double liveFrameInterval_ = kDefaultLiveFrameInterval;
  bool frameRequested_ = false;
  bool ticking_ = false;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool componentsDirty_ = false;
};

}  // namespace tx

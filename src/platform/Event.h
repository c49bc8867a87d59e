#pragma once
// A multicast event: listeners are called in the order they subscribed. Listeners may be
// added or removed while the event is being raised: one added then waits for the next
// raise, one removed before its turn is not called. A listener that belongs to a scene
// object or component is skipped and dropped once that owner is destroyed. A listener may
// also destroy the event itself (with the object that holds it): the raise then ends
// after that listener, without touching the event again.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/Object.h"

namespace tx {

template <class... Args>
class Event {
 public:
  using Function = std::function<void(Args...)>;
  // Identifies a listener added as a function, for removal.
  using Handle = std::uint64_t;

  Event() = default;
  ~Event() { state_->destroyed = true; }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Adds a member function of an object; removal is by the same object and member.
  template <class T, class Method>
  void Add(T* target, Method method) {
    auto entry = std::make_shared<Entry>();
    entry->target = target;
    entry->method = MethodId::Of(method);
    entry->call = [target, method](Args... args) { (target->*method)(args...); };
    if constexpr (std::is_base_of_v<Object, T>) {
      entry->owner = target->LifeToken();
      entry->owned = true;
    }
    state_->entries.push_back(std::move(entry));
  }

  template <class T, class Method>
  void Remove(T* target, Method method) {
    const MethodId id = MethodId::Of(method);
    for (auto& entry : state_->entries) {
      if (!entry->removed && entry->target == target && entry->method == id) {
        entry->removed = true;
        break;
      }
    }
    CompactIfIdle();
  }

  // Adds a function; the handle removes it. With an owner it is dropped when the owner dies.
  Handle Add(Function function, const Object* owner = nullptr) {
    auto entry = std::make_shared<Entry>();
    entry->handle = ++state_->lastHandle;
    entry->call = std::move(function);
    if (owner) {
      entry->owner = owner->LifeToken();
      entry->owned = true;
    }
    state_->entries.push_back(std::move(entry));
    return state_->lastHandle;
  }

  void Remove(Handle handle) {
    for (auto& entry : state_->entries)
      if (!entry->removed && entry->handle == handle && handle != 0) {
        entry->removed = true;
        break;
      }
    CompactIfIdle();
  }

  void Clear() {
    for (auto& entry : state_->entries) entry->removed = true;
    CompactIfIdle();
  }

  bool HasListeners() const {
    for (const auto& entry : state_->entries)
      if (Live(*entry)) return true;
    return false;
  }

  std::size_t ListenerCount() const {
    std::size_t count = 0;
    for (const auto& entry : state_->entries)
      if (Live(*entry)) ++count;
    return count;
  }

  template <class... CallArgs>
  void Raise(CallArgs&&... args) {
    // Held here, so the listeners' list outlives an event destroyed by one of them.
    const std::shared_ptr<State> state = state_;
    ++state->raising;
    const std::size_t count = state->entries.size();
    for (std::size_t i = 0; i < count && !state->destroyed; ++i) {
      std::shared_ptr<Entry> entry = state->entries[i];
      if (!Live(*entry)) continue;
      entry->call(args...);
    }
    if (--state->raising == 0 && !state->destroyed) Compact(*state);
  }

 private:
  // Compares member function pointers of any class by their bytes.
  struct MethodId {
    unsigned char bytes[2 * sizeof(void*)] = {};
    std::size_t size = 0;
    template <class Method>
    static MethodId Of(Method method) {
      static_assert(sizeof(Method) <= sizeof(bytes));
      MethodId id;
      id.size = sizeof(Method);
      std::memcpy(id.bytes, &method, sizeof(Method));
      return id;
    }
    bool operator==(const MethodId& other) const {
      return size == other.size && std::memcmp(bytes, other.bytes, size) == 0;
    }
  };

  struct Entry {
    Function call;
    const void* target = nullptr;
    MethodId method;
    Handle handle = 0;
    std::weak_ptr<void> owner;
    bool owned = false;
    bool removed = false;
  };

  struct State {
    std::vector<std::shared_ptr<Entry>> entries;
    Handle lastHandle = 0;
    int raising = 0;
    bool destroyed = false;
  };

  static bool Live(const Entry& entry) {
    return !entry.removed && !(entry.owned && entry.owner.expired());
  }

  // While the event is being raised, removed entries stay until the raise has ended.
  void CompactIfIdle() {
    if (state_->raising == 0) Compact(*state_);
  }

  static void Compact(State& state) {
    std::erase_if(state.entries, [](const std::shared_ptr<Entry>& e) { return !Live(*e); });
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace tx

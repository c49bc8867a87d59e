/*
 * Checks how an event delivers its values, and what happens when its listeners, their objects or
 * the event itself change before or during a raise. Listeners are component members, members of a
 * plain object and lambdas; they write into local vectors and counters that each test then
 * compares. Where components are used, an Engine is built first, because they live on its objects
 * and are destroyed through it. The later tests change the event from inside a running callback,
 * so the record shows which listeners were still reached.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Event.h"

namespace tx {
namespace {

struct Listener : Component {
  std::vector<int>* calls = nullptr;
  int id = 0;
  // Packs listener and value into one number: id 2 raised with 5 records 205. Other records the
  // negated value instead, so its calls can be told apart.
  void OnValue(int v) { calls->push_back(id * 100 + v); }
  void Other(int v) { calls->push_back(-v); }
};

struct Plain {
  int sum = 0;
  void Add(int v) { sum += v; }
};

TEST(Event, RaisesInSubscriptionOrderAndRemovesByIdentity) {
  Engine engine;
  std::vector<int> calls;
  auto* a = engine.CreateObject("a")->AddComponent<Listener>();
  auto* b = engine.CreateObject("b")->AddComponent<Listener>();
  a->calls = b->calls = &calls;
  a->id = 1;
  b->id = 2;
  Event<int> event;
  // b subscribes before a although a was created first, so 205 ahead of 105 can only come from
  // subscription order.
  event.Add(b, &Listener::OnValue);
  event.Add(a, &Listener::OnValue);
  event.Add(a, &Listener::Other);
  event.Raise(5);
  EXPECT_EQ(calls, (std::vector<int>{205, 105, -5}));

  calls.clear();
  event.Remove(a, &Listener::OnValue);  // same object, other member stays
  event.Raise(1);
  EXPECT_EQ(calls, (std::vector<int>{201, -1}));
  event.Clear();
  EXPECT_FALSE(event.HasListeners());
}

TEST(Event, PlainObjectsAndFunctionHandles) {
  Event<int> event;
  Plain p;
  event.Add(&p, &Plain::Add);
  int seen = 0;
  auto handle = event.Add([&](int v) { seen = v; });
  event.Raise(3);
  EXPECT_EQ(p.sum, 3);
  EXPECT_EQ(seen, 3);
  event.Remove(handle);
  event.Raise(4);
  EXPECT_EQ(seen, 3);
  EXPECT_EQ(p.sum, 7);
  event.Remove(&p, &Plain::Add);
  EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST(Event, ChangesDuringARaise) {
  Event<> event;
  std::vector<std::string> calls;
  // Declared ahead of the first lambda, which captures it by reference and reads it only during
  // the raise, when the real handle has been stored.
  Event<>::Handle second = 0;
  event.Add([&] {
    calls.push_back("first");
    event.Remove(second);                                  // not yet called: skipped
    event.Add([&] { calls.push_back("added"); });          // waits for the next raise
  });
  second = event.Add([&] { calls.push_back("second"); });
  event.Add([&] { calls.push_back("third"); });
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
  calls.clear();
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "added"}));
}

TEST(Event, ListenerRemovingItselfAndClearingDuringRaise) {
  Event<int> event;
  int count = 0;
  Event<int>::Handle self = 0;
  self = event.Add([&](int) {
    ++count;
    event.Remove(self);
  });
  event.Add([&](int) { event.Clear(); });
  event.Add([&](int) { ++count; });  // cleared before its turn
  event.Raise(0);
  event.Raise(0);
  // The first raise counts once, removes that listener and then clears the list, so the second
  // raise finds nobody to call.
  EXPECT_EQ(count, 1);
}

TEST(Event, ListenerWhoseObjectWasDestroyedIsSkippedAndDropped) {
  Engine engine;
  std::vector<int> calls;
  auto* obj = engine.CreateObject("a");
  auto* l = obj->AddComponent<Listener>();
  l->calls = &calls;
  Event<int> event;
  event.Add(l, &Listener::OnValue);
  int lambdaCalls = 0;
  // Passing l ties the lambda's life to that component, although the lambda itself never uses it.
  event.Add([&](int) { ++lambdaCalls; }, l);
  engine.DestroyImmediate(obj);
  event.Raise(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(lambdaCalls, 0);
  EXPECT_EQ(event.ListenerCount(), 0u);
}

struct Owner : Component {
  Event<int> OnValue;
};

// A listener that destroys the event's owner at once ends the raise there; the sanitizers
// would report any later read of the freed event.
TEST(Event, ListenerDestroyingTheEventsOwnerEndsTheRaise) {
  Engine engine;
  std::vector<std::string> calls;
  auto* object = engine.CreateObject("owner");
  auto* owner = object->AddComponent<Owner>();
  owner->OnValue.Add([&](int) { calls.push_back("before"); });
  owner->OnValue.Add([&](int) {
    calls.push_back("destroys");
    engine.DestroyImmediate(object);
  });
  owner->OnValue.Add([&](int) { calls.push_back("after"); });
  owner->OnValue.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"before", "destroys"}));
  EXPECT_EQ(engine.roots().size(), 0u);
}

TEST(Event, NestedRaiseDestroyingTheEventUnwindsBothRaises) {
  auto event = std::make_unique<Event<int>>();
  std::vector<int> calls;
  event->Add([&](int depth) {
    calls.push_back(depth);
    // Depth 0 raises again from inside the callback, so at depth 1 the event is freed with two
    // raises still on the stack. Neither may go on to the second listener, which would have
    // recorded 11 or 10.
    if (depth == 0) event->Raise(1);  // the inner raise destroys the event
    else event.reset();
  });
  event->Add([&](int depth) { calls.push_back(10 + depth); });
  event->Raise(0);
  EXPECT_EQ(calls, (std::vector<int>{0, 1}));
  EXPECT_EQ(event, nullptr);
}

}  // namespace
}  // namespace tx

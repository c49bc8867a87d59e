/*
 * Drives an Engine tick by tick and checks when component hooks run, when destroyed objects and
 * replaced scenes really go, and how lookups, prefabs and reparenting behave. Recorder components
 * write each hook into the fixture's journal, and Take returns the entries and empties it, so each
 * comparison covers only what happened since the previous Take. Hooks for waking, enabling and
 * disabling run inside the call that causes them, while Start and the per-frame hooks need a Tick.
 * Removal of objects and scene loads are held back until the end of a tick, which is why many
 * tests check once before and once after it.
 */
#include "engine_fixture.h"

namespace tx::testing {
namespace {

using Strings = std::vector<std::string>;

TEST_F(EngineTest, HooksRunInFrameOrder) {
  auto* a = engine.CreateObject("a");
  a->AddComponent<Recorder>(&journal, "a");
  EXPECT_EQ(Take(), (Strings{"a.awake", "a.enable"}));
  // One tick of 0.02 covers exactly one fixed step, and that step runs last, after the late hook.
  engine.Tick(0.02);
  EXPECT_EQ(Take(), (Strings{"a.start", "a.update", "a.late", "a.fixed"}));
  engine.Tick(0.01);
  EXPECT_EQ(Take(), (Strings{"a.update", "a.late"}));  // no fixed step due yet
}

TEST_F(EngineTest, FixedStepsCatchUpAfterALongFrame) {
  engine.CreateObject("a")->AddComponent<Recorder>(&journal, "a");
  engine.Tick(0.105);
  const Strings log = Take();
  // With a step of 0.02, a frame of 0.105 holds five whole steps and leaves 0.005 for later
  // frames.
  EXPECT_EQ(std::count(log.begin(), log.end(), "a.fixed"), 5);
  engine.Tick(0.015);  // the carried 0.005 plus 0.015 makes one more
  const Strings next = Take();
  EXPECT_EQ(std::count(next.begin(), next.end(), "a.fixed"), 1);
  // Fixed time moves in whole steps only: six steps of 0.02 give 0.12. The tolerance absorbs
  // floating-point error in the sum.
  EXPECT_NEAR(engine.time().fixedTime(), 0.12, 1e-9);
}

TEST_F(EngineTest, TimeScaleScalesTimeButNotUnscaledTime) {
  engine.time().SetTimeScale(0.5);
  engine.Tick(1.0);
  EXPECT_DOUBLE_EQ(engine.time().time(), 0.5);
  EXPECT_DOUBLE_EQ(engine.time().deltaTime(), 0.5);
  EXPECT_DOUBLE_EQ(engine.time().unscaledTime(), 1.0);
  EXPECT_DOUBLE_EQ(engine.time().unscaledDeltaTime(), 1.0);
}

TEST_F(EngineTest, InactiveObjectsWakeWhenActivated) {
  auto* parent = engine.CreateObject("parent");
  // The parent is inactive before the child exists, so the child is inactive through its parent
  // alone and its component's Awake is put off until the parent is activated.
  parent->SetActive(false);
  auto* child = parent->CreateChild("child");
  child->AddComponent<Recorder>(&journal, "c");
  // Two ticks of 0.005 stay below one fixed step, which keeps fixed entries out of the expected
  // journal.
  engine.Tick(0.005);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Strings{"c.awake", "c.enable"}));
  engine.Tick(0.005);
  EXPECT_EQ(Take(), (Strings{"c.start", "c.update", "c.late"}));
  parent->SetActive(false);
  EXPECT_EQ(Take(), (Strings{"c.disable"}));
}

TEST_F(EngineTest, DisabledComponentIsNotStartedUntilEnabled) {
  auto* r = engine.CreateObject("a")->AddComponent<Recorder>(&journal, "a");
  // AddComponent has already run awake and enable, so this only adds a disable; Start is still
  // owed because no tick has passed. The Take below throws these entries away.
  r->SetEnabled(false);
  Take();
  engine.Tick(0.005);
  EXPECT_TRUE(Take().empty());
  r->SetEnabled(true);
  engine.Tick(0.005);
  // The enable entry comes from SetEnabled itself; the owed Start then runs in the tick, ahead of
  // the first Update.
  EXPECT_EQ(Take(), (Strings{"a.enable", "a.start", "a.update", "a.late"}));
}

// Destroys another object from its own Update.
class Destroyer : public Component {
 public:
  explicit Destroyer(SceneObject* victim) : victim_(victim) {}
  void Update() override { engine().Destroy(victim_.get()); }

 private:
  // A Ref turns false once its object is destroyed, where a raw pointer would dangle in a
  // component that outlives its victim.
  Ref<SceneObject> victim_;
};

TEST_F(EngineTest, ObjectDestroyedDuringAFrameGoesAtItsEnd) {
  auto* victim = engine.CreateObject("victim");
  victim->AddComponent<Recorder>(&journal, "v");
  Ref<SceneObject> handle(victim);
  Ref<Recorder> component(victim->GetComponent<Recorder>());
  // Nothing here depends on whether the victim or the killer updates first; the checks look only
  // at the destroy hook and the late hook that would follow it.
  engine.CreateObject("killer")->AddComponent<Destroyer>(victim);
  engine.Tick(0.016);
  const Strings log = Take();
  EXPECT_NE(std::find(log.begin(), log.end(), "v.destroy"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "v.late"), log.end()) << "no hooks after destroy";
  EXPECT_FALSE(handle);
  EXPECT_FALSE(component);
  EXPECT_EQ(engine.Find("victim"), nullptr);
}

TEST_F(EngineTest, DestroyRunsDisableThenDestroyForTheWholeTree) {
  auto* root = engine.CreateObject("root");
  root->AddComponent<Recorder>(&journal, "r");
  root->CreateChild("kid")->AddComponent<Recorder>(&journal, "k");
  engine.Tick(0.016);
  Take();
  engine.Destroy(root);
  // The hooks run inside Destroy, children before their parent, and each component gets its
  // disable directly before its destroy. The following tick removes the objects without calling
  // any hook again.
  EXPECT_EQ(Take(), (Strings{"k.disable", "k.destroy", "r.disable", "r.destroy"}));
  engine.Tick(0.016);
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(engine.roots().empty());
}

// Many siblings, a child together with its parent, and a root, all destroyed in one tick:
// exactly they go at its end and the rest keep their order.
TEST_F(EngineTest, ManyObjectsDestroyedInOneTickGoTogether) {
  auto* list = engine.CreateObject("list");
  for (int i = 0; i < 1000; ++i) list->CreateChild(std::to_string(i))->CreateChild("label");
  auto* lone = engine.CreateObject("lone");
  engine.CreateObject("kept");
  // Indexing while destroying works because destroyed children keep their places until the tick
  // ends; otherwise row i would shift after the first Destroy.
  for (int i = 0; i < 1000; i += 2) {
    SceneObject* row = list->child(static_cast<std::size_t>(i));
    engine.Destroy(row->child(0));  // the label first, then its row
    engine.Destroy(row);
  }
  engine.Destroy(lone);
  EXPECT_EQ(list->childCount(), 1000u);  // still there until the end of the tick
  engine.Tick(0.016);
  ASSERT_EQ(list->childCount(), 500u);
  for (std::size_t i = 0; i < 500; ++i) {
    // The even rows went, so survivor 0 is named "1" and survivor 499 is named "999", each with
    // its own label intact.
    EXPECT_EQ(list->child(i)->name(), std::to_string(2 * i + 1));
    EXPECT_EQ(list->child(i)->childCount(), 1u);
  }
  ASSERT_EQ(engine.roots().size(), 2u);
  // The roots were list, lone and kept; with lone gone, kept moves from index 2 to index 1.
  EXPECT_EQ(engine.roots()[1]->name(), "kept");
}

TEST_F(EngineTest, AComponentThatNeverWokeGetsNoDestroyHook) {
  auto* hidden = engine.CreateObject("hidden");
  hidden->SetActive(false);
  auto* alone = hidden->AddComponent<Recorder>(&journal, "alone");
  hidden->AddComponent<Recorder>(&journal, "withObject");
  // Covers both ways to go: one component destroyed by itself, the other along with its object.
  // Neither ran Awake, as the object was inactive when they were added.
  engine.Destroy(alone);
  engine.Destroy(hidden);
  engine.Tick(0.016);
  EXPECT_TRUE(Take().empty());
}

TEST_F(EngineTest, PauseResumeAndQuitReachComponents) {
  engine.CreateObject("a")->AddComponent<Recorder>(&journal, "a");
  Take();
  engine.SetPaused(true);
  // Repeating the current state sends nothing, so the journal holds a single pause entry.
  engine.SetPaused(true);
  engine.SetPaused(false);
  engine.Quit();
  EXPECT_EQ(Take(), (Strings{"a.pause", "a.resume", "a.quit"}));
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(EngineTest, LookupsByNamePathTagAndType) {
  auto* ui = engine.CreateObject("Canvas");
  auto* menu = ui->CreateChild("Menu");
  auto* start = menu->CreateChild("Start");
  start->SetTag("Button");
  start->AddComponent<Recorder>(&journal, "s");
  auto* hidden = menu->CreateChild("Hidden");
  hidden->AddComponent<Recorder>(&journal, "h");
  // Deactivated only after the component was added, so that component has woken but counts as
  // inactive in the searches below.
  hidden->SetActive(false);

  // A bare name matches at any depth, while a name with slashes is followed step by step from a
  // root.
  EXPECT_EQ(engine.Find("Start"), start);
  EXPECT_EQ(engine.Find("Canvas/Menu/Start"), start);
  EXPECT_EQ(engine.Find("Menu/Start"), nullptr) << "a path starts at a root";
  EXPECT_EQ(engine.Find("Hidden"), nullptr);
  EXPECT_EQ(engine.FindIncludingInactive("Hidden"), hidden);
  EXPECT_EQ(engine.FindWithTag("Button"), start);
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(ui->GetComponentInChildren<Recorder>(), start->GetComponent<Recorder>());
  // The upward search begins at the object itself and finds its component even though the object
  // is inactive.
  EXPECT_EQ(hidden->GetComponentInParent<Recorder>(), hidden->GetComponent<Recorder>());
  EXPECT_EQ(start->Path(), "Canvas/Menu/Start");
  // Child indexes count inactive children too.
  EXPECT_EQ(menu->child(1), hidden);
}

TEST_F(EngineTest, PrefabBuildsAFreshTreeUnderTheParent) {
  // A prefab is a plain callable that builds a tree under the given parent and returns its top
  // object, so every Instantiate yields separate objects.
  Prefab row = [](Engine& e, SceneObject* parent) {
    SceneObject* r = e.CreateObject("Row", parent);
    r->CreateChild("Label");
    return r;
  };
  auto* list = engine.CreateObject("List");
  SceneObject* a = engine.Instantiate(row, list);
  SceneObject* b = engine.Instantiate(row, list);
  EXPECT_NE(a, b);
  EXPECT_EQ(list->childCount(), 2u);
  EXPECT_NE(b->Find("Label"), nullptr);
  EXPECT_EQ(b->parent(), list);
}

TEST_F(EngineTest, SurvivorsOutliveASceneLoad) {
  int built = 0;
  engine.RegisterScene("Next", [&](Engine& e) {
    ++built;
    e.CreateObject("fresh");
  });
  auto* keep = engine.CreateObject("keep");
  keep->AddComponent<Recorder>(&journal, "keep");
  auto* lose = engine.CreateObject("lose");
  lose->AddComponent<Recorder>(&journal, "lose");
  engine.DontDestroyOnLoad(keep);
  // The object is freed during the tick, so its fate is read through a Ref and never through the
  // raw pointer.
  Ref<SceneObject> lost(lose);
  engine.LoadScene("Next");
  EXPECT_EQ(built, 0) << "the load waits for the end of the tick";
  engine.Tick(0.016);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(engine.currentScene(), "Next");
  EXPECT_FALSE(lost);
  EXPECT_NE(engine.Find("keep"), nullptr);
  EXPECT_NE(engine.Find("fresh"), nullptr);
  const Strings log = Take();
  EXPECT_NE(std::find(log.begin(), log.end(), "lose.destroy"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "keep.destroy"), log.end());
}

TEST_F(EngineTest, ReparentingKeepsWorldPositionWhenAsked) {
  auto* a = engine.CreateObject("a");
  a->transform().SetLocalPosition({10, 0, 0});
  auto* b = engine.CreateObject("b");
  b->transform().SetLocalPosition({1, 2, 3});
  // Passing true keeps the world position, so the local one is recomputed: 1 - 10 = -9.
  b->SetParent(a, true);
  EXPECT_NEAR(b->transform().position().x, 1, 1e-5);
  EXPECT_NEAR(b->transform().localPosition().x, -9, 1e-5);
  auto* c = engine.CreateObject("c");
  c->transform().SetLocalPosition({1, 0, 0});
  // Without the flag the local position is kept and the world position moves: 10 + 1 = 11.
  c->SetParent(a);
  EXPECT_NEAR(c->transform().position().x, 11, 1e-5);
  a->SetParent(c);  // would be a cycle: ignored
  EXPECT_EQ(a->parent(), nullptr);
}

}  // namespace
}  // namespace tx::testing

namespace tx::testing {
namespace {

// Replaces the scene from its own Update, as a "back to start" button would.
class SceneSwitcher : public Component {
 public:
  explicit SceneSwitcher(int* updates) : updates_(updates) {}
  void Update() override {
    // Called inside a tick, this only queues the load. The component can therefore still read its
    // own name on the next line; an immediate load would have destroyed it in the middle of its
    // Update.
    engine().LoadSceneNow("Fresh");
    *updates_ += name() == "old";  // still alive: the old scene goes only at the end of the tick
  }

 private:
  // Points to a counter in the test, because the component is already destroyed when the count is
  // checked.
  int* updates_;
};

TEST_F(EngineTest, ASceneLoadedFromInsideAFrameWaitsForItsEnd) {
  engine.RegisterScene("Fresh", [](Engine& e) { e.CreateObject("fresh"); });
  int updates = 0;
  engine.CreateObject("old")->AddComponent<SceneSwitcher>(&updates);
  engine.CreateObject("other")->AddComponent<Recorder>(&journal, "other");
  engine.Tick(0.016);
  EXPECT_EQ(updates, 1) << "the switcher finished its frame";
  const auto log = Take();
  EXPECT_NE(std::find(log.begin(), log.end(), "other.late"), log.end()) << "the old scene finished its frame";
  EXPECT_EQ(engine.Find("old"), nullptr);
  EXPECT_NE(engine.Find("fresh"), nullptr);
}

}  // namespace
}  // namespace tx::testing

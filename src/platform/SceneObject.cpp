/*
 * Keeps the scene tree: each object owns its children and components, while the engine owns the
 * objects without a parent. An object is active only if it and all its ancestors are switched on.
 * Operations that can change this compare the state before and after, and pass a real change down
 * to components and children. Moving an object hands its owning pointer from one list to another,
 * so the object itself stays at the same address.
 */
#include "platform/SceneObject.h"

#include <algorithm>

#include "platform/Engine.h"

namespace tx {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
  // Children go first, then components, so that handles to children expire before ours.
  children_.clear();
  components_.clear();
}

std::string SceneObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Asked of the parent, not of this object: below an inactive parent the switch has no effect on
  // the scene yet.
  if (!parent_ || parent_->activeInHierarchy()) engine_.MarkChanged(*this);
  const bool before = activeInHierarchy();
  activeSelf_ = active;
  const bool after = activeInHierarchy();
  // Under an inactive parent both values are false, so the components hear nothing until the
  // parent is switched on.
  if (before != after) PropagateActivity(after);
}

void SceneObject::PropagateActivity(bool nowActive) {
  // Goes by index because a component may attach another one as it is activated, which could
  // invalidate iterators.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (nowActive) c->Activate();
    else c->Deactivate();
  }
  // A child switched off itself was inactive before and stays so, with its whole subtree.
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->activeSelf_) children_[i]->PropagateActivity(nowActive);
}

SceneObject* SceneObject::child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

std::size_t SceneObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : engine_.roots();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

// The index is the final position: moving A to 2 in A, B, C, D gives B, C, A, D. Too large an
// index means last place, and an object without a parent is left where it is.
void SceneObject::SetSiblingIndex(std::size_t index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  const std::size_t from = siblingIndex();
  index = std::min(index, list.size() - 1);
  if (index == from) return;
  engine_.MarkChanged();
  auto self = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

// A null parent moves the object to the engine's roots. It lands last in its new list.
void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (SceneObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  engine_.MarkChanged();
  const bool before = activeInHierarchy();
  // Read while the old parent still applies; after the move the same local values could mean
  // another place.
  const Vector3 worldPos = transform_.position();
  const Quaternion worldRot = transform_.rotation();
  auto& from = parent_ ? parent_->children_ : const_cast<std::vector<std::unique_ptr<SceneObject>>&>(engine_.roots());
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& o) { return o.get() == this; });
  if (it == from.end()) return;
  // Ownership is taken out before the slot is erased, otherwise erasing would destroy this object.
  std::unique_ptr<SceneObject> self = std::move(*it);
  from.erase(it);
  parent_ = newParent;
  auto& to = parent_ ? parent_->children_ : const_cast<std::vector<std::unique_ptr<SceneObject>>&>(engine_.roots());
  to.push_back(std::move(self));
  // Position and rotation are put back, scale is not.
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
  }
  const bool after = activeInHierarchy();
  if (before != after) PropagateActivity(after);
}

SceneObject* SceneObject::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& c : children_) {
    if (c->name_ != head) continue;
    if (slash == std::string_view::npos) return c.get();
    // Siblings may share a name: for "arm/hand", a first "arm" without a "hand" does not end the
    // search, and the next "arm" is tried.
    if (SceneObject* found = c->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

SceneObject* SceneObject::CreateChild(std::string name) {
  return engine_.CreateObject(std::move(name), this);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Owner, list and engine registration are in place before activation, so the component can use
  // them there. Under an inactive object it waits for PropagateActivity.
  c->object_ = this;
  engine_.MarkChanged(*this);
  components_.push_back(std::move(component));
  engine_.RegisterComponent(c);
  if (activeInHierarchy()) c->Activate();
}

void SceneObject::SetMessageHandler(const std::string& method,
                                    std::function<void(const std::string&)> handler) {
  // One handler per method name: a later one replaces the earlier.
  messageHandlers_[method] = std::move(handler);
}

bool SceneObject::DeliverMessage(const std::string& method, const std::string& text) {
  auto it = messageHandlers_.find(method);
  if (it == messageHandlers_.end()) return false;
  auto handler = it->second;  // the handler may replace itself
  handler(text);
  return true;
}

}  // namespace tx

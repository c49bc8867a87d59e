#pragma once
// Stacks the active children of its object from the top down, with padding and spacing;
// it can stretch the children to its width and fit its own height to them (the content
// of a scroll view). The canvas applies layouts, children first, in every tick in which
// something they depend on may have changed.
#include "platform/Component.h"

namespace tx {

class SceneObject;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class VerticalLayoutGroup : public Component {
 public:
  Padding padding() const { return padding_; }
  void SetPadding(Padding padding) { Set(padding_, padding); }
  float spacing() const { return spacing_; }
  void SetSpacing(float spacing) { Set(spacing_, spacing); }
  bool controlChildWidth() const { return controlChildWidth_; }
  void SetControlChildWidth(bool control) { Set(controlChildWidth_, control); }
  bool fitHeight() const { return fitHeight_; }
  void SetFitHeight(bool fit) { Set(fitHeight_, fit); }

  // Places the children now.
  void Apply();

 private:
  // A setting changes: the canvas lays its tree out again.
  template <class T>
  void Set(T& field, T value) {
    field = value;
    MarkLayoutChanged();
  }
  void MarkLayoutChanged();

  Padding padding_;
  float spacing_ = 0;
  bool controlChildWidth_ = true;
  bool fitHeight_ = false;
};

// Applies every enabled layout group under root (root included), deepest first.
void UpdateLayouts(SceneObject& root);

}  // namespace tx

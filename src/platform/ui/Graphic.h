#pragma once
// Base of the UI components that draw something in their object's rectangle (text,
// image). The colour's alpha is its opacity; a selectable control that owns the graphic
// multiplies a tint into it for its pressed and disabled looks. A graphic that is a
// raycast target catches touches in its rectangle. Setters of what is drawn mark the
// scene as changed when the value really changes.
#include "platform/Component.h"
#include "platform/Math.h"

namespace tx {

class Canvas;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { SetDrawn(color_, color); }
  // The colour as drawn: the colour times the owner's tint.
  Color drawColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
  }
  Color tint() const { return tint_; }
  void SetTint(Color tint) { SetDrawn(tint_, tint); }

  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

 protected:
  explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}
  // Where it draws on the canvas above it (DrawnAreaOn); none outside a canvas.
  std::optional<Rect> DrawnArea() const final;
  // Its rectangle on the canvas, with a pixel or two for the smoothed edges.
  virtual std::optional<Rect> DrawnAreaOn(const Canvas& canvas) const;

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_;
};

}  // namespace tx

#pragma once
// A picture in its object's rectangle: a named sprite (an SVG or PNG asset, loaded by
// name when first drawn), or a plain rectangle when there is none, tinted by the colour.
// A filled image shows only a part of itself, given by the fill amount (0 to 1).
#include <algorithm>
#include <string>

#include "platform/ui/Graphic.h"

namespace tx {

// A sprite named by this prefix and a full path shows that picture file (a photo, a logo).
inline constexpr const char* kFileSpritePrefix = "file:";
// The same for a thumbnail: the picture file read reduced to kThumbnailPixels on its longer
// side, so a folder of large photos stays light.
inline constexpr const char* kThumbnailSpritePrefix = "thumb:";
inline constexpr int kThumbnailPixels = 256;

enum class ImageType { Simple, Filled };
// Filled images grow from the left, from the bottom, or clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  Image() : Graphic(true) {}
  explicit Image(Color color, std::string sprite = {}) : Graphic(true), sprite_(std::move(sprite)) {
    SetColor(color);
  }

  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string name) { SetDrawn(sprite_, std::move(name)); }
  ImageType type() const { return type_; }
  void SetType(ImageType type) { SetDrawn(type_, type); }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { SetDrawn(fillMethod_, method); }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { SetDrawn(fillAmount_, std::clamp(amount, 0.0f, 1.0f)); }
  // Keeps the sprite's width to height ratio inside the rectangle.
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { SetDrawn(preserveAspect_, preserve); }
  // Rounds the corners of a plain rectangle (canvas units); sprites bring their own shape.
  float cornerRadius() const { return cornerRadius_; }
  // A line of the given colour and width (canvas units) along a plain rectangle's edge.
  Color outlineColor() const { return outlineColor_; }
  float outlineWidth() const { return outlineWidth_; }
  void SetOutline(Color color, float width) {
    SetDrawn(outlineColor_, color);
    SetDrawn(outlineWidth_, width);
  }
  void SetCornerRadius(float radius) { SetDrawn(cornerRadius_, radius); }

 private:
  std::string sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  float fillAmount_ = 1;
  bool preserveAspect_ = false;
  float cornerRadius_ = 0;
  Color outlineColor_ = Color::Black().WithAlpha(0);
  float outlineWidth_ = 0;
};

}  // namespace tx

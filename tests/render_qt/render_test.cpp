#include "render_qt/qt_fixture.h"

#include "platform/Camera.h"
#include "platform/MeshRenderer.h"
#include "platform/input/OnScreenKeyboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "qt/Fonts.h"
#include "qt/LargeTextCache.h"
#include "qt/SpriteLibrary.h"

namespace tx::testing {
namespace {

const QColor kAccent(0xE6, 0x57, 0x41);
const QColor kBackground(0x3A, 0x3F, 0x47);  // nothing drawn, no camera

UiPlace Place(float x, float y, float w, float h) { return {{0, 0}, {x, y}, {w, h}, {0, 0}}; }

class CanvasRender : public RenderTest {
 protected:
  CanvasRender() { canvas = CreateCanvas(engine); }
  SceneObject* canvas;
};

TEST_F(CanvasRender, ButtonFaceAndCaptionWhereTheyAreLaidOut) {
  Button* b = CreateButton(*canvas, "Save", Place(100, 100, 300, 80), "Save");
  const QImage image = Render();
  ASSERT_EQ(image.size(), QSize(1280, 720));
  // Face: accent inside (away from the rounded corners and the caption), nothing outside.
  EXPECT_TRUE(Near(At(image, 110, 140), kAccent));
  EXPECT_TRUE(Near(At(image, 390, 120), kAccent));
  EXPECT_TRUE(Near(At(image, 95, 140), kBackground));
  EXPECT_TRUE(Near(At(image, 410, 140), kBackground));
  // Caption: white letters in the middle of the face, about as wide as "Save".
  auto white = [](const QColor& c) { return c.red() > 240 && c.green() > 240 && c.blue() > 240; };
  const int letters = Count(image, 180, 110, 140, 60, white);
  EXPECT_GT(letters, 150);
  EXPECT_EQ(Count(image, 105, 105, 60, 70, white), 0);

  // Pressed, the face is darker by the tint.
  b->SetPressed(true);
  const QImage pressed = RenderScene(engine, QSize(1280, 720));
  const QColor p = At(pressed, 110, 140);
  EXPECT_NEAR(p.red(), 0xE6 * 0.78, 3);
  EXPECT_NEAR(p.green(), 0x57 * 0.78, 3);
}

TEST_F(CanvasRender, TextIsDrawnCrispWithinItsRectangle) {
  CreateImage(*canvas, "Paper", Place(0, 0, 1280, 720), Color::White());
  Text* t = CreateText(*canvas, "Value", Place(200, 300, 400, 80), "+0.125 mm", 48);
  auto dark = [](const QColor& c) { return c.value() < 80; };
  auto grey = [](const QColor& c) { return c.value() >= 80 && c.value() < 200; };
  QImage image = Render();
  const int ink = Count(image, 200, 300, 400, 80, dark);
  EXPECT_GT(ink, 800);
  // Sharp: far more solid ink than smoothed edge pixels.
  EXPECT_LT(Count(image, 200, 300, 400, 80, grey), ink);
  EXPECT_EQ(Count(image, 0, 0, 1280, 290, dark), 0);
  // Centred text moves right; an empty text draws nothing.
  t->SetAlignment(TextAnchor::MiddleRight);
  image = Render();
  EXPECT_EQ(Count(image, 200, 300, 100, 80, dark), 0);
  t->SetText("");
  image = Render();
  EXPECT_EQ(Count(image, 0, 0, 1280, 720, dark), 0);
}

TEST_F(CanvasRender, ScrollViewClipsItsRows) {
  const QColor green(0, 200, 0);
  ScrollRect* view = CreateScrollView(*canvas, "List", Place(800, 200, 300, 300));
  for (int i = 0; i < 20; ++i)
    CreateImage(*view->content(), "Row" + std::to_string(i), {{0.5f, 1}, {}, {0, 50}}, Color::FromRgb(0x00C800));
  const QImage image = Render();
  auto isGreen = [&](const QColor& c) { return Near(c, green); };
  EXPECT_EQ(Count(image, 800, 200, 300, 300, isGreen), 300 * 300);
  // 1000 units of rows, the 700 below the view are not drawn.
  EXPECT_EQ(Count(image, 800, 0, 300, 199, isGreen), 0);
  EXPECT_EQ(Count(image, 800, 501, 300, 219, isGreen), 0);
}

TEST_F(CanvasRender, CanvasScalesWithTheImageHeight) {
  CreateImage(*canvas, "Block", Place(100, 100, 100, 50), Color::FromRgb(kAccentRgb));
  screen.width = 2560;
  screen.height = 1440;
  const QImage image = Render();
  ASSERT_EQ(image.size(), QSize(2560, 1440));
  EXPECT_TRUE(Near(At(image, 201, 201), kAccent));
  EXPECT_TRUE(Near(At(image, 398, 298), kAccent));
  EXPECT_TRUE(Near(At(image, 402, 250), kBackground));
  // A picture of another size is laid out for itself; the screen's layout stays.
  const QImage small = RenderScene(engine, QSize(640, 360));
  EXPECT_TRUE(Near(At(small, 52, 52), kAccent));
  EXPECT_TRUE(Near(At(small, 102, 52), kBackground));
  EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 2);
}

TEST_F(CanvasRender, FilledImagesAndTintedSprites) {
  Image* bar = CreateImage(*canvas, "Battery", Place(100, 100, 200, 40), Color::FromRgb(kAccentRgb));
  bar->SetType(ImageType::Filled);
  bar->SetFillAmount(0.25f);
  Image* mark = CreateImage(*canvas, "Check", Place(400, 100, 40, 40), Color::FromRgb(0x00C800), "ui/check");
  Image* missing = CreateImage(*canvas, "Missing", Place(500, 100, 40, 40), Color::White(), "no/such");
  QImage image = Render();
  auto accent = [](const QColor& c) { return Near(c, kAccent); };
  EXPECT_EQ(Count(image, 100, 100, 50, 40, accent), 50 * 40);
  EXPECT_EQ(Count(image, 151, 100, 149, 40, accent), 0);
  auto green = [](const QColor& c) { return c.green() > 150 && c.red() < 60; };
  EXPECT_GT(Count(image, 400, 100, 40, 40, green), 60);
  EXPECT_EQ(Count(image, 500, 100, 40, 40, [](const QColor& c) { return !Near(c, kBackground); }), 0);
  mark->SetColor(Color::FromRgb(0x00C800, 0));
  bar->SetFillAmount(0);
  image = Render();
  EXPECT_EQ(Count(image, 100, 100, 400, 40, [](const QColor& c) { return !Near(c, kBackground); }), 0);
  (void)missing;
}

TEST_F(CanvasRender, KeyboardPanelShowsWhileTyping) {
  auto& keyboard = OnScreenKeyboard::Of(engine);
  auto session = keyboard.Open("Pump");
  QImage image = Render();
  EXPECT_TRUE(Near(At(image, 5, 5), QColor(0x2B, 0x2B, 0x2B)));
  EXPECT_TRUE(Near(At(image, 1100, 30), kAccent));  // the done button
  auto dark = [](const QColor& c) { return c.value() < 80; };
  EXPECT_GT(Count(image, 40, 25, 200, 62, dark), 200);  // "Pump" in the field
  (void)keyboard.Submit();
  image = Render();
  EXPECT_TRUE(Near(At(image, 5, 5), kBackground));
}

TEST_F(RenderTest, SolidsThroughTheCamera) {
  SceneObject* cam = engine.CreateObject("Camera");
  cam->transform().SetPosition({0, 0, -5});
  auto* camera = cam->AddComponent<Camera>();
  camera->SetBackgroundColor(Color::FromRgb(0x000080));
  SceneObject* box = engine.CreateObject("Box");
  box->AddComponent<MeshRenderer>(MeshShape::Box, Color::FromRgb(0xFF0000));
  // A white sphere behind the box: hidden where the box is, seen beside it.
  SceneObject* ball = engine.CreateObject("Ball");
  ball->transform().SetPosition({1.5f, 0, 3});
  ball->transform().SetLocalScale({2, 2, 2});
  ball->AddComponent<MeshRenderer>(MeshShape::Sphere, Color::White());
  const QImage image = Render();
  const QColor centre = At(image, 640, 360);
  EXPECT_GT(centre.red(), 100);
  EXPECT_LT(centre.green(), 10);
  EXPECT_LT(centre.blue(), 10);
  EXPECT_TRUE(Near(At(image, 5, 5), QColor(0, 0, 0x80)));
  // The box front face spans 1 unit at 4.5 units: about 1/4.5 / 1.155 of the height.
  const int half = static_cast<int>(360 / std::tan(30 * kDeg2Rad) * 0.5 / 4.5);
  const QColor inside = At(image, 640 + half - 4, 360), beside = At(image, 640 + half + 4, 360);
  EXPECT_GT(inside.red(), 100);
  EXPECT_LT(inside.green(), 10);
  EXPECT_GT(beside.green(), 100);  // just past the box's edge: the sphere, lit grey-white
  EXPECT_TRUE(Near(At(image, 640 - half - 4, 360), QColor(0, 0, 0x80)));
}

TEST(SpriteLibrary, NamesStayInsideTheAssetsFolder) {
  struct Case {
    const char* name;
    bool ok;
  };
  const Case cases[] = {{"ui/check", true},     {"logo", true},     {"a.b/c_d-e", true}, {"", false},
                        {"../secret", false},   {"ui/../x", false}, {"/etc/passwd", false},
                        {"ui//check", false},   {"ui/", false},     {"ui\\check", false}, {"ui/./x", false},
                        {"name with space", false}};
  for (const Case& c : cases) EXPECT_EQ(SpriteLibrary::IsValidName(c.name), c.ok) << c.name;
}

// The largest difference of one colour channel between two pictures of the same size.
int LargestDifference(const QImage& a, const QImage& b) {
  int most = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                       std::abs(qBlue(p) - qBlue(q))});
    }
  return most;
}

TEST(LargeTextCache, KeptWordsCoverThePixelsOfWordsDrawnDirectly) {
  QtApp();
  LoadAppFonts();
  struct Case {
    int pixels;
    QPointF at;
    QColor color;
    const char* text;
  };
  const QColor ink(0x2B, 0x2B, 0x2B), seeThrough(0xE6, 0x57, 0x41, 0x80);
  const Case cases[] = {
      {40, {10, 60}, ink, "+0.231"},       // Qt keeps these letters itself
      {144, {10, 150}, ink, "+0.231"},
      {144, {10.4, 150}, ink, "+0.231"},   // the same word a part of a pixel further
      {144, {10.4, 150}, kAccent, "+0.231"},
      {144, {30.75, 170}, seeThrough, "-0.331"},
      {288, {-20.5, 260}, ink, "0.230"},   // beyond the picture's left edge
  };
  QImage blank(640, 300, QImage::Format_RGB32);
  blank.fill(Qt::white);
  LargeTextCache cache;
  for (int round = 0; round < 2; ++round) {  // drawn anew, then from what was kept
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(round) + ": " + std::to_string(c.pixels) + " px at " + std::to_string(c.at.x()) +
                   " in " + c.color.name(QColor::HexArgb).toStdString());
      const QFont font = AppFont(c.pixels, true, false);
      QImage direct = blank.copy(), kept = blank.copy();
      {
        QPainter p(&direct);
        p.setFont(font);
        p.setPen(c.color);
        p.drawText(c.at, c.text);
      }
      {
        QPainter p(&kept);
        cache.Draw(p, font, c.color, c.at, c.text);
      }
      // Smoothed edges may round a few steps apart; a letter missing or out of place differs by far more.
      EXPECT_LE(LargestDifference(direct, kept), 4);
      EXPECT_GT(LargestDifference(blank, kept), 60);  // the word is there
    }
  }
  // Many readings in a row keep a bounded number of pictures.
  QImage screen(640, 300, QImage::Format_RGB32);
  QPainter p(&screen);
  for (int i = 0; i < 60; ++i)
    cache.Draw(p, AppFont(250, true, false), Qt::black, {0, 250}, QString::number(i / 1000.0, 'f', 3));
  EXPECT_LE(cache.bytes(), LargeTextCache::kMostBytes);
  EXPECT_GT(cache.bytes(), LargeTextCache::kMostBytes / 2);
}

}  // namespace
}  // namespace tx::testing

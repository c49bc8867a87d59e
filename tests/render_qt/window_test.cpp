#include "render_qt/qt_fixture.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <functional>

#include "platform/input/OnScreenKeyboard.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiQuery.h"
#include "qt/MainWindow.h"
#include "qt/QtServices.h"
#include "scene/Scenes.h"

namespace tx::testing {
namespace {

// The real window on the offscreen platform, driven by Qt events and its own frame timer.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest() {
    QtApp();
    AppOptions options;
    options.dataDir = dir.filePath("data").toStdString();
    options.assetsDir = TRAMMELUX_SOURCE_DIR "/assets";
    EXPECT_TRUE(RegisterPlatformServices(engine, options));
    RegisterScenes(engine);
    engine.LoadSceneNow("Demo");
    window = std::make_unique<MainWindow>(engine, *engine.services().Get<SceneRenderer>());
    window->resize(1280, 720);
    window->show();
    EXPECT_TRUE(RunUntil([&] { return engine.time().frameCount() > 2; }));
  }
  // The window is built on the engine and its renderer, so it goes before them.
  ~WindowTest() override { window.reset(); }

  bool RunUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }
  // Clicks the centre of an object, in window coordinates (y down); a quick click sends the
  // press and the release together.
  void Click(const std::string& path, bool quick = false) {
    const auto r = VisibleRect(*engine.Find(path));
    ASSERT_TRUE(r);
    const QPointF at(r->x + r->width / 2, 720 - (r->y + r->height / 2));
    QMouseEvent press(QEvent::MouseButtonPress, at, window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window.get(), &press);
    const auto pressedAt = engine.time().frameCount();
    if (!quick) RunUntil([&] { return engine.time().frameCount() > pressedAt + 1; });
    QMouseEvent release(QEvent::MouseButtonRelease, at, window->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(window.get(), &release);
  }
  void Key(int key, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(window.get(), &event);
  }
  std::string TextAt(const std::string& path) { return *UiDriver(engine).TextAt(path); }

  QTemporaryDir dir;
  Engine engine;
  std::unique_ptr<MainWindow> window;
};

TEST_F(WindowTest, MouseAndKeysReachTheScene) {
  Click("Canvas/Controls/CountButton");
  EXPECT_TRUE(RunUntil([&] { return TextAt("Canvas/Controls/CountLabel") == "Pressed 1 time"; }));

  Click("Canvas/Controls/NameInput");
  EXPECT_TRUE(RunUntil([&] { return engine.services().Get<OnScreenKeyboard>()->active() != nullptr; }));
  // The x is typed only for Backspace to take away, which leaves "Fan 7".
  for (QChar c : QString("Fan 7x")) Key(c.unicode(), QString(c));
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Return);
  EXPECT_TRUE(RunUntil([&] { return TextAt("Canvas/Controls/Greeting") == "Hello, Fan 7!"; }));

  Click("Canvas/Controls/NameInput");
  RunUntil([&] { return engine.services().Get<OnScreenKeyboard>()->active() != nullptr; });
  Key('Z', "Z");
  Key(Qt::Key_Escape);
  EXPECT_TRUE(RunUntil([&] { return engine.services().Get<OnScreenKeyboard>()->active() == nullptr; }));
  // Escape drops the Z, so the field keeps what Return confirmed before.
  EXPECT_EQ(TextAt("Canvas/Controls/NameInput"), "Fan 7");
}

TEST_F(WindowTest, KeysTypedRightAfterAQuickClickOnAFieldReachTheField) {
  Click("Canvas/Controls/NameInput", true);
  for (QChar c : QString("Fan")) Key(c.unicode(), QString(c));
  Key(Qt::Key_Return);
  EXPECT_TRUE(RunUntil([&] { return TextAt("Canvas/Controls/Greeting") == "Hello, Fan!"; }));
}

TEST_F(WindowTest, ResizingChangesTheScreenAndClosingQuits) {
  window->resize(800, 600);
  EXPECT_TRUE(RunUntil([&] { return engine.services().Get<Screen>()->width == 800; }));
  EXPECT_EQ(engine.services().Get<Screen>()->height, 600);
  window->close();
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace tx::testing

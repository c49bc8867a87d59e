#pragma once
// The application window: ticks the engine on real time whenever a tick is due (at most at
// the display rate), draws a frame only when a tick changed something visible, and sleeps
// in between until the next timer, touch, key or posted message (docs/drawing.md). It turns
// the mouse and touch screen into engine touches and the physical keyboard into engine keys. Closing the window, or the engine
// asking to quit, ends the run.
#include <QElapsedTimer>
#include <QRasterWindow>
#include <QTimer>

#include <optional>

#include "platform/Math.h"
#include "platform/input/KeyInput.h"

namespace tx {

class Engine;
class SceneRenderer;

class MainWindow : public QRasterWindow {
  Q_OBJECT

 public:
  static constexpr double kFrameInterval = 1.0 / 60.0;

  MainWindow(Engine& engine, SceneRenderer& renderer);
  ~MainWindow() override;

  // Ticks as soon as the display rate allows: input arrived or the scene was changed from
  // outside a tick. Main thread only.
  void Wake();

 signals:
  // After every tick of the engine.
  void ticked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void touchEvent(QTouchEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void Frame();
  // Plans the next tick `seconds` after now, but not before the display rate allows.
  void TickIn(double seconds);
  double SecondsSinceLastTick() const;
  Vector2 ToEngine(QPointF position) const;
  // The engine's key for a key of the physical keyboard; none for keys it has no use for.
  static std::optional<KeyPress> ToKey(const QKeyEvent& event);

  Engine& engine_;
  SceneRenderer& renderer_;
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 lastTickNs_ = 0;
  qint64 plannedNs_ = 0;  // when the next tick was planned for
  bool mouseDown_ = false;
};

}  // namespace tx

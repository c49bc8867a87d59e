#pragma once
// The application window: runs the engine's frame loop on a 60 Hz timer with real time,
// draws each frame through the scene renderer, turns the mouse and touch screen into
// engine touches and the physical keyboard into typing on the on-screen keyboard (Enter
// is done, Escape cancels). Closing the window, or the engine asking to quit, ends the run.
#include <QElapsedTimer>
#include <QRasterWindow>
#include <QTimer>

#include "platform/Math.h"

namespace tx {

class Engine;
class SceneRenderer;

class MainWindow : public QRasterWindow {
  Q_OBJECT

 public:
  MainWindow(Engine& engine, SceneRenderer& renderer);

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
  Vector2 ToEngine(QPointF position) const;

  Engine& engine_;
  SceneRenderer& renderer_;
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 lastFrameNs_ = 0;
  bool mouseDown_ = false;
};

}  // namespace tx
